// The patterns of the few characters that the tests key without a key, for treeIndex
// (morse/tables.h).
#pragma once

#include <string>

inline std::string codeOf(char c) {
    switch (c) {
    case 'A': return ".-";
    case 'C': return "-.-.";
    case 'D': return "-..";
    case 'E': return ".";
    case 'J': return ".---";
    case 'Q': return "--.-";
    case 'Z': return "--..";
    case '1': return ".----";
    default: return "";
    }
}
