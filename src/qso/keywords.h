// What the operator's over asks the station for, in an English and in a wabun contact: the
// first rule that applies gives the keyword ("" when none does).
#pragma once

#include <string>

struct CoreState;

// Keywords of an over already in capitals; every test is a plain substring test.
std::string englishKeyword(const std::string& over);
std::string wabunKeyword(const std::string& over);

// Put operatorText in capitals (Latin letters only) and set overKeyword from it.
void parseEnglishKeyword(CoreState& s);
void parseWabunKeyword(CoreState& s);
