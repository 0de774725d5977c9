// Element paths of the decode tree for the tests that key characters without a key.
#pragma once

#include <string>

// Tree index of a pattern of "." and "-".
inline int pathOf(const std::string& pattern) {
    int index = 0;
    for (char c : pattern) index = 2 * index + (c == '.' ? 1 : 2);
    return index;
}

// The patterns of the few characters the tests key.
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
