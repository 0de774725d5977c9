// Figures are printed in fixed columns; the histograms are drawn in screen pixels under them,
// each scaled to its own highest bar, with the decoder's thresholds as vertical marks.
#include "ui/fist_page.h"
#include "screen/main_screen_layout.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "logbook/contact_texts.h"
#include "morse/fist_figures.h"
#include "morse/over_record.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "screen/full_screen_page.h"
#include "screen/page_reading.h"
#include "screen/texts.h"
#include "state/core_state.h"

namespace {

constexpr int promptRow = 30;
constexpr int verdictColumn = 44;
constexpr int textWidth = 70;  // columns of a line of "what was sent"
constexpr int firstSentRow = 3;
constexpr int lastSentRow = 28;
constexpr int binWidth = 5;  // [pixels]

std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A figure the over gave nothing for shows as a dash.
std::string figure(const char* format, double value) {
    // Zero is how the figures mark a missing value; the dash is padded to five columns to line up
    // with the "%5" formats.
    return value > 0 ? formatted(format, value) : "    -";
}

void printAt(int row, int column, const std::string& text) {
    platform::locate(row, column);
    platform::printText(text);
}

// Nothing for a figure the over gave nothing for.
std::string verdict(double value, double low, double high, Text below, Text above) {
    // Both limits count as standard: with 2.7 and 3.3, a ratio of 2.7 passes and 2.69 gets the
    // text for too low.
    if (value <= 0) return "";
    if (value < low) return text(below);
    if (value > high) return text(above);
    return text(Text::fistStandard);
}

void printFigureRow(int row, Text label, const std::string& value, const std::string& standard,
                    const std::string& judged = "") {
    printAt(row, 1, text(label));
    printAt(row, 19, value);
    printAt(row, 35, standard);
    printAt(row, verdictColumn, judged);
}

// A spread needs at least two lengths, so with fewer a dash is shown rather than a 0 % that would
// look like perfect keying.
std::string spreadText(Text word, const LengthSpread& l) {
    return text(word) + (l.count < 2 ? std::string("  -  ") : formatted("%5.1f%%", l.spreadPercent));
}

void printFigures(const FistFigures& f, const OverRecord& over) {
    printAt(3, 1, text(Text::fistHeadings));
    printFigureRow(4, Text::fistSpeed, figure("%5.1f WPM", f.wpm),
                   figure("(%4.0f ", f.cpm) + text(Text::fistCpm) + ")");
    printFigureRow(5, Text::fistRatio, figure("%5.2f", f.dashDotRatio), " 3.00",
                   verdict(f.dashDotRatio, 2.7, 3.3, Text::fistShortDashes, Text::fistLongDashes));
    printFigureRow(6, Text::fistWeight, figure("%5.1f %%", f.weightPercent), "50 %",
                   verdict(f.weightPercent, 45, 55, Text::fistLight, Text::fistHeavy));
    printFigureRow(7, Text::fistLetterGap, figure("%5.2f ", f.letterGapDots) + text(Text::fistDotLengths),
                   " 3 " + text(Text::fistDotLengths),
                   verdict(f.letterGapDots, 2.5, 4, Text::fistTightLetters, Text::fistWideLetters));
    printFigureRow(8, Text::fistWordGap, figure("%5.2f ", f.wordGapDots) + text(Text::fistDotLengths),
                   " 7 " + text(Text::fistDotLengths),
                   verdict(f.wordGapDots, 6, 9, Text::fistTightWords, Text::fistWideWords));
    // The more uneven of dots and dashes decides the verdict; gaps are shown but not judged. Dots
    // at 8 % and dashes at 14 % give 14, which is uneven; exactly 20 is already very uneven.
    const double worst = std::max(f.dots.spreadPercent, f.dashes.spreadPercent);
    printAt(9, 1, text(Text::fistSpread));
    printAt(9, 12,
            spreadText(Text::fistDots, f.dots) + "  " + spreadText(Text::fistDashes, f.dashes) + "  " +
                spreadText(Text::fistElementGaps, f.elementGaps) + "  " +
                spreadText(Text::fistLetterGaps, f.letterGaps) + "  " +
                spreadText(Text::fistWordGaps, f.wordGaps));
    if (f.dots.count + f.dashes.count > 1)
        printAt(10, verdictColumn,
                text(worst < 10   ? Text::fistEven
                     : worst < 20 ? Text::fistUneven
                                  : Text::fistVeryUneven));
    std::string unread;
    // The test leaves out the blank added with each code, so the list ends at 40 characters at
    // most. A code that does not fit is skipped, and a shorter one after it may still be added.
    for (const std::string& code : f.unread)
        if (unread.size() + code.size() < 40) unread += " " + code;
    printAt(11, 1,
            text(Text::fistRead, {std::to_string(f.charactersRead), std::to_string(f.charactersUnread)}) +
                (unread.empty() ? "" : ":" + unread));
    printAt(12, 1, text(Text::fistDecoded) + over.decodedText.substr(0, textWidth));
}

// Draws bars, then marks, then axes, so that thresholds stay visible over the bars. The box must
// be at least one bin wide, because the highest count is taken from the bins.
void drawHistogram(const PlotBox& box, const std::vector<double>& lengthsMs, double rangeMs,
                   const std::vector<std::pair<double, int>>& marks) {
    // The box edges are both inclusive, hence the + 1; a box 300 pixels wide holds 60 bins, and
    // pixels short of a whole bin stay empty at the right.
    const int bins = (box.right - box.left + 1) / binWidth;
    const std::vector<int> counts = histogramOf(lengthsMs, rangeMs, bins);
    // At least 1, so that the bar heights never divide by zero.
    const int highest = std::max(1, *std::max_element(counts.begin(), counts.end()));
    const int height = box.bottom - box.top - 4;
    for (int i = 0; i < bins; ++i) {
        if (counts[i] == 0) continue;
        const int x = box.left + i * binWidth;
        // Multiplying before dividing keeps the integer scale fine: with height 96 and a highest
        // count of 8, a count of 2 rises 24 pixels. A count too small for one step still shows, as
        // a line one pixel high.
        const int top = box.bottom - 1 - counts[i] * height / highest;
        // The bar covers four of its five pixels, which leaves a gap before the next one.
        platform::drawLine(x, top, x + binWidth - 2, box.bottom - 1, barColour, platform::Shape::filledBox);
    }
    for (const auto& [ms, colour] : marks) {
        // A threshold of 0 was not set, and one at or past the range would fall outside the box.
        // With a range of 0 each mark is skipped here, before the division below.
        if (ms <= 0 || ms >= rangeMs) continue;
        const int x = box.left + static_cast<int>(ms / rangeMs * (box.right - box.left + 1));
        platform::drawLine(x, box.top, x, box.bottom - 1, colour);
    }
    platform::drawLine(box.left, box.bottom, box.right, box.bottom, 15);
    platform::drawLine(box.left, box.top, box.left, box.bottom, 15);
    // The scale under the axis: 0, the middle and the end, in text cells.
    const int row = box.bottom / 16 + 2;
    // Text cells are 8 pixels wide and counted from 1: a left edge at pixel 40 is column 6, and a
    // right edge at pixel 319 is column 40.
    const int leftColumn = box.left / 8 + 1;
    const int rightColumn = (box.right + 1) / 8;
    const std::string end = formatted("%.0f", rangeMs);
    const std::string middle = formatted("%.0f", rangeMs / 2);
    printAt(row, leftColumn, "0");
    printAt(row, (leftColumn + rightColumn) / 2 - static_cast<int>(middle.size()) / 2, middle);
    // Right-aligned, so "300" with its last digit in column 40 starts in column 38.
    printAt(row, rightColumn - static_cast<int>(end.size()) + 1, end);
}

void drawHistograms(const OverRecord& over) {
    // In screen pixels, whatever system the main screen left; its rebuild selects its own.
    platform::resetViewport();
    platform::resetWindow();
    // Text rows are 16 pixels high and counted from 1, so for a box top at pixel 208 this is row
    // 13, pixels 192 to 207, directly above the box.
    printAt(pressPlot.top / 16, pressPlot.left / 8 + 1, text(Text::fistPressTitle));
    printAt(gapPlot.top / 16, gapPlot.left / 8 + 1, text(Text::fistGapTitle));
    const double longestPress =
        over.pressMs.empty() ? 0 : *std::max_element(over.pressMs.begin(), over.pressMs.end());
    // The range leaves a tenth free beyond the longest press and reaches at least half as far
    // again as the threshold, so the mark stays inside even when only dots were keyed. A longest
    // press of 180 ms with a threshold of 100 gives max(198, 150) = 198 before rounding up.
    drawHistogram(pressPlot, over.pressMs, roundedUp(std::max(longestPress * 1.1, over.dotDashMs * 1.5)),
                  {{over.dotDashMs, letterMarkColour}});
    // A long pause inside the over would squeeze the rest: beyond twice the word gap all
    // gaps share the last bin.
    const double longestGap =
        over.gapMs.empty() ? 0 : *std::max_element(over.gapMs.begin(), over.gapMs.end());
    // With a word gap of 400 ms, a longest gap of 350 gives max(385, 520) = 520, which keeps the
    // word mark in view, and one of 3000 is held to 800.
    const double gapRange = std::min(std::max(longestGap * 1.1, over.wordGapMs * 1.3), 2 * over.wordGapMs);
    drawHistogram(gapPlot, over.gapMs, roundedUp(gapRange),
                  {{over.letterGapMs, letterMarkColour}, {over.wordGapMs, wordMarkColour}});
    printAt(29, 1, text(Text::fistLegend));
}

void newScreen(Text title, const std::string& pageNumber) {
    platform::setTextViewport(pageTopRow, pageBottomRow);
    platform::clearScreen(2);
    printAt(1, 1, text(title));
    printAt(1, 80 - static_cast<int>(pageNumber.size()), pageNumber);
}

// The stations' pauses are blanks: one between words is enough to read.
std::string singleBlanks(const std::string& text) {
    // Leading blanks go too, because a blank is kept only after a character that is not one; at
    // most one is then left to trim at the end.
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The words of a text with single blanks between them, a character at a time, so that no
// double-byte character is parted.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = platform::characterLength(text, i);
        if (n == 1 && text[i] == ' ')
            words.emplace_back();
        else
            words.back() += text.substr(i, n);
        i += n;
    }
    return words;
}

// The lines of the texts, wrapped to the page between words; a word longer than a line is
// parted between its characters.
std::vector<std::string> sentRows(const std::vector<SentText>& texts) {
    constexpr std::size_t room = textWidth - 12;  // columns for the text beside its sender
    std::vector<std::string> rows;
    for (const SentText& t : texts) {
        const std::string who = t.byOperator ? text(Text::fistOperator)
                                             : text(Text::fistStation) + std::to_string(t.pitchHz) + "Hz";
        std::string head = "  " + who + std::string(who.size() < 10 ? 10 - who.size() : 1, ' ');
        std::string line;
        const auto endRow = [&] {
            rows.push_back(head + line);
            head.assign(head.size(), ' ');
            line.clear();
        };
        for (const std::string& word : wordsOf(singleBlanks(t.byOperator ? t.text : shownSigns(t.text)))) {
            if (!line.empty() && line.size() + 1 + word.size() > room) endRow();
            if (!line.empty()) line += ' ';
            for (std::size_t i = 0; i < word.size();) {
                const std::size_t n = platform::characterLength(word, i);
                if (line.size() + n > room) endRow();
                line += word.substr(i, n);
                i += n;
            }
        }
        endRow();
    }
    return rows;
}

// A read-out says the page's title and its prompt at once, its rows as the arrows reach them.
void readPageRows() {
    std::vector<std::string> rows = screenRows(pageTopRow, pageBottomRow);
    PageReader reader(rows, 1);
    if (!rows.empty()) platform::readOut(rows.back());
    waitForKeyReading(reader);
}

}  // namespace

void showFistPage(CoreState& s) {
    openFullScreenPage(s);
    const std::vector<std::string> rows = sentRows(s.lastContactTexts);
    const int perScreen = lastSentRow - firstSentRow + 1;
    const int sentScreens = std::max(1, (static_cast<int>(rows.size()) + perScreen - 1) / perScreen);
    const int screens = 1 + sentScreens;

    newScreen(Text::fistTitle, "1/" + std::to_string(screens));
    if (s.lastOver.pressMs.empty()) {
        printAt(3, 1, text(Text::fistNoOver));
    } else {
        printFigures(lastOverFigures(s), s.lastOver);
        drawHistograms(s.lastOver);
    }
    printAt(promptRow, 1, text(Text::fistNextPrompt));
    readPageRows();

    for (int screen = 0; screen < sentScreens; ++screen) {
        newScreen(Text::fistSentTitle, std::to_string(screen + 2) + "/" + std::to_string(screens));
        if (rows.empty()) printAt(firstSentRow, 1, text(Text::fistNoContact));
        for (int i = 0; i < perScreen; ++i) {
            const std::size_t at = static_cast<std::size_t>(screen * perScreen + i);
            if (at < rows.size()) printAt(firstSentRow + i, 1, rows[at]);
        }
        printAt(promptRow, 1, text(screen + 1 < sentScreens ? Text::fistNextPrompt : Text::fistLastPrompt));
        readPageRows();
    }
    // The main screen is rebuilt on rows 1-25 only: the prompt's row would stay.
    platform::setTextViewport(pageTopRow, pageBottomRow);
    platform::clearScreen(2);
    closeFullScreenPage(s);
}
