// The patterns and decode-tree paths (morse/tables.h) of the few characters that the tests
// key without a key.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "morse/tables.h"

// The patterns of the few characters the decoder's tests key.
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

// The International letters and digits by their patterns, for tests that read codes as text.
inline const std::map<std::string, std::string>& englishCodeTexts() {
    static const std::map<std::string, std::string> table = {
        {".-", "A"},    {"-...", "B"},  {"-.-.", "C"},  {"-..", "D"},   {".", "E"},     {"..-.", "F"},
        {"--.", "G"},   {"....", "H"},  {"..", "I"},    {".---", "J"},  {"-.-", "K"},   {".-..", "L"},
        {"--", "M"},    {"-.", "N"},    {"---", "O"},   {".--.", "P"},  {"--.-", "Q"},  {".-.", "R"},
        {"...", "S"},   {"-", "T"},     {"..-", "U"},   {"...-", "V"},  {".--", "W"},   {"-..-", "X"},
        {"-.--", "Y"},  {"--..", "Z"},  {".----", "1"}, {"..---", "2"}, {"...--", "3"}, {"....-", "4"},
        {".....", "5"}, {"-....", "6"}, {"--...", "7"}, {"---..", "8"}, {"----.", "9"}, {"-----", "0"}};
    return table;
}

// A code as its letter or digit, "-" for any other.
inline std::string readEnglish(const std::string& code) {
    const auto found = englishCodeTexts().find(code);
    return found == englishCodeTexts().end() ? "-" : found->second;
}

// The paths of a word's characters, then 0 for the blank of a word gap unless `gap` is false.
inline std::vector<int> wordPaths(const std::string& text, bool gap = true) {
    std::vector<int> paths;
    for (char c : text) paths.push_back(treeIndex(codeOf(c)));
    if (gap) paths.push_back(0);
    return paths;
}
