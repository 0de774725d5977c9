// The operator's call sign and the record file it names: the checks a typed call sign passes
// before it becomes a file name.
#pragma once

#include <optional>
#include <string>

struct CoreState;

// Why a call sign cannot name a file ("" when it can): only letters, digits and "/".
std::string callSignProblem(const std::string& call);
// "temp" in any letter case: the name of temp.qso, so no call sign of an operator.
bool isTemplateCall(const std::string& call);
// Why a call sign cannot be the operator's ("" when it can): callSignProblem, or the
// template's name.
std::string operatorCallProblem(const std::string& call);
// The rule for the operator's call sign wherever one is given: 4 to 8 characters and no
// operatorCallProblem.
bool isOperatorCall(const std::string& call);
// Whether the record file of operatorCall is there. Only a file that is certainly missing
// says no; any other failure is left to readRecord, which reports it.
bool hasRecordFile(CoreState& s);
// Why operatorCall and recordDrive cannot name the record file ("" when they can).
std::string recordNameProblem(const CoreState& s);
// The record file of operatorCall on recordDrive, or nothing when the call sign or the drive
// cannot be used for a file name. "/" of a portable call becomes "-".
std::optional<std::string> recordFileName(const CoreState& s);
// A file beside the record: recordFileName with ending in place of ".QSO".
std::optional<std::string> besideRecordFileName(const CoreState& s, const std::string& ending);
