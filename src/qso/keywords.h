// What the operator's over asks the station for, in an English and in a wabun contact: the
// first rule that applies gives the keyword (none when no rule does).
#pragma once

#include <string>

#include "state/over_keyword.h"

struct CoreState;

// Keywords of an over already in capitals; every test is a plain substring test.
OverKeyword englishKeyword(const std::string& over);
OverKeyword wabunKeyword(const std::string& over);

// Put operatorText in capitals (Latin letters only) and set overKeyword from it.
void parseEnglishKeyword(CoreState& s);
void parseWabunKeyword(CoreState& s);
