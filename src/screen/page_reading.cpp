/*
 * Collects the text on the screen as strings and speaks a page's texts one at a time at the arrow
 * keys. PageReader keeps a single position, where texts_.size() stands for nothing said yet; the
 * constructor moves it while speaking and step carries on from there. waitForKeyReading offers
 * each key to the reader and returns the first one it does not take.
 */
#include "screen/page_reading.h"

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "screen/full_screen_page.h"

namespace {

// The arrows as the keyboard buffer holds them.
const std::string upKey{'\0', platform::scanUp};
const std::string downKey{'\0', platform::scanDown};

}  // namespace

std::vector<std::string> screenParagraphs(int fromRow, int toRow) {
    std::vector<std::string> paragraphs;
    // Tells whether the row before had text. Rows "A", "B", blank, "C" give the paragraphs "A B"
    // and "C".
    bool open = false;
    for (int row = fromRow; row <= toRow; ++row) {
        const std::string text = platform::textRow(row);
        if (text.empty()) {
            open = false;
        } else if (open) {
            paragraphs.back() += " " + text;
        } else {
            paragraphs.push_back(text);
            open = true;
        }
    }
    return paragraphs;
}

std::vector<std::string> screenRows(int fromRow, int toRow) {
    std::vector<std::string> rows;
    for (int row = fromRow; row <= toRow; ++row)
        if (std::string text = platform::textRow(row); !text.empty()) rows.push_back(std::move(text));
    return rows;
}

PageReader::PageReader(std::vector<std::string> texts, std::size_t sayAtOnce)
    : texts_(std::move(texts)), at_(texts_.size()) {
    if (platform::readOutMode() == platform::ReadOutMode::off) return;
    for (std::size_t i = 0; i < sayAtOnce && i < texts_.size(); ++i) {
        platform::readOut(texts_[i]);
        at_ = i;
    }
}

bool PageReader::step(const std::string& key) {
    if (platform::readOutMode() == platform::ReadOutMode::off || texts_.empty()) return false;
    const bool noneSaid = at_ == texts_.size();
    if (key == upKey) {
        if (noneSaid)
            at_ = texts_.size() - 1;
        else if (at_ > 0)
            --at_;
    } else if (key == downKey) {
        if (noneSaid)
            at_ = 0;
        else if (at_ + 1 < texts_.size())
            ++at_;
    } else {
        return false;
    }
    // At either end the position stays put, so the arrow says the first or last text again.
    platform::readOut(texts_[at_]);
    return true;
}

std::string waitForKeyReading(PageReader& reader) {
    for (;;) {
        std::string key = waitForAnyKey();
        if (!reader.step(key)) return key;
    }
}
