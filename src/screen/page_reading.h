// Pages read out for a player who cannot see them: the texts a page is said in, and the
// arrow keys that step through them. With read-outs off nothing is said and no key is taken.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The rows from..to of the text screen as paragraphs: rows that follow each other without a
// blank row between them make one.
std::vector<std::string> screenParagraphs(int fromRow, int toRow);
// Each row from..to that is not blank.
std::vector<std::string> screenRows(int fromRow, int toRow);

inline constexpr std::size_t sayAll = static_cast<std::size_t>(-1);

// A page's texts: the first ones said when it opens, then the Up and Down arrows say the one
// before or after the last said (the last or the first when none was).
class PageReader {
public:
    // Says texts[0 .. sayAtOnce) in turn.
    PageReader(std::vector<std::string> texts, std::size_t sayAtOnce);
    // True when the key was an arrow that stepped through the texts, which the page then
    // takes no further.
    bool step(const std::string& key);

private:
    std::vector<std::string> texts_;
    std::size_t at_;  // the text last said; texts_.size() for none
};

// Waits for a key as waitForAnyKey does, letting the reader step through its texts meanwhile.
std::string waitForKeyReading(PageReader& reader);
