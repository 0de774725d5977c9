// The patterns and decode-tree paths (morse/tables.h) of the few characters that the tests
// key without a key.
#pragma once

#include <string>
#include <vector>

#include "morse/tables.h"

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

// The paths of a word's characters, then 0 for the blank of a word gap unless `gap` is false.
inline std::vector<int> wordPaths(const std::string& text, bool gap = true) {
    std::vector<int> paths;
    for (char c : text) paths.push_back(treeIndex(codeOf(c)));
    if (gap) paths.push_back(0);
    return paths;
}
