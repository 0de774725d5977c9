// Figures are printed in fixed columns; the histograms are drawn in screen pixels under them,
// each scaled to its own highest bar, with the decoder's thresholds as vertical marks.
#include "ui/fist_page.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "morse/fist_figures.h"
#include "morse/over_record.h"
#include "platform/platform.h"
#include "qso/contact_texts.h"
#include "ui/full_screen_page.h"

namespace {

using platform::sjis;

// The page's texts, together.
const char* const figuresTitle = "  送信の分析（最後のオーバー）";
const char* const sentTitle = "  交信の内容（最後の交信：局の送信と、あなたの送信の解読）";
const char* const headings = "  項目            あなた          標準";
const char* const speedLabel = "  速度";
const char* const ratioLabel = "  長短比";
const char* const weightLabel = "  ウェイト";
const char* const letterGapLabel = "  字間";
const char* const wordGapLabel = "  語間";
const char* const spreadLabel = "  ばらつき";
const char* const dotsWord = "短点";
const char* const dashesWord = "長点";
const char* const elementGapsWord = "符号間";
const char* const cpmUnit = "文字/分";
const char* const dotLengthsUnit = "短点";
const char* const readLabel = "  読めた文字";
const char* const unreadLabel = "読めなかった符号";
const char* const decodedLabel = "  解読: ";
const char* const pressTitle = "押した長さ (ms)";
const char* const gapTitle = "間の長さ (ms)";
const char* const legend = "  黄の線: 短点と長点、符号間と字間の境   赤の線: 字間と語間の境";
const char* const noOver = "  まだ送信していません。電鍵で送信すると、その送信を分析します。";
const char* const noContact = "  まだ交信していません。";
const char* const operatorName = "あなた";
const char* const stationName = "局";
const char* const nextPrompt = "  何かキーを押してください（次のページ）";
const char* const lastPrompt = "  何かキーを押してください（メイン画面に戻ります）";
const char* const standardWord = "標準的";
const char* const longDashes = "長点が長い";
const char* const shortDashes = "長点が短い";
const char* const heavyHand = "重い";
const char* const lightHand = "軽い";
const char* const tightLetters = "字間が詰まっている";
const char* const wideLetters = "字間が広い";
const char* const tightWords = "語間が狭い";
const char* const wideWords = "語間が広い";
const char* const evenHand = "そろっている";
const char* const unevenHand = "ややばらつく";
const char* const veryUnevenHand = "ばらつきが大きい";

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
    return value > 0 ? formatted(format, value) : "    -";
}

void printAt(int row, int column, const std::string& text) {
    platform::locate(row, column);
    platform::printText(text);
}

const char* verdict(double value, double low, double high, const char* below, const char* above) {
    if (value <= 0) return "";
    if (value < low) return below;
    if (value > high) return above;
    return standardWord;
}

void printFigureRow(int row, const char* label, const std::string& value, const std::string& standard,
                    const char* judged) {
    printAt(row, 1, sjis(label));
    printAt(row, 19, value);
    printAt(row, 35, standard);
    printAt(row, verdictColumn, sjis(judged));
}

std::string spreadText(const char* word, const LengthSpread& l) {
    return sjis(word) + (l.count < 2 ? std::string("  -  ") : formatted("%4.1f%%", l.spreadPercent));
}

void printFigures(const FistFigures& f, const OverRecord& over) {
    printAt(3, 1, sjis(headings));
    printFigureRow(4, speedLabel, figure("%5.1f WPM", f.wpm), figure("(%4.0f ", f.cpm) + sjis(cpmUnit) + ")",
                   "");
    printFigureRow(5, ratioLabel, figure("%5.2f", f.dashDotRatio), " 3.00",
                   verdict(f.dashDotRatio, 2.7, 3.3, shortDashes, longDashes));
    printFigureRow(6, weightLabel, figure("%5.1f %%", f.weightPercent), "50 %",
                   verdict(f.weightPercent, 45, 55, lightHand, heavyHand));
    printFigureRow(7, letterGapLabel, figure("%5.2f ", f.letterGapDots) + sjis(dotLengthsUnit),
                   " 3 " + sjis(dotLengthsUnit), verdict(f.letterGapDots, 2.5, 4, tightLetters, wideLetters));
    printFigureRow(8, wordGapLabel, figure("%5.2f ", f.wordGapDots) + sjis(dotLengthsUnit),
                   " 7 " + sjis(dotLengthsUnit), verdict(f.wordGapDots, 6, 9, tightWords, wideWords));
    const double worst = std::max(f.dots.spreadPercent, f.dashes.spreadPercent);
    printAt(9, 1, sjis(spreadLabel));
    printAt(9, 13,
            spreadText(dotsWord, f.dots) + "  " + spreadText(dashesWord, f.dashes) + "  " +
                spreadText(elementGapsWord, f.elementGaps) + "  " + spreadText("字間", f.letterGaps) + "  " +
                spreadText("語間", f.wordGaps));
    if (f.dots.count + f.dashes.count > 1)
        printAt(10, verdictColumn, sjis(worst < 10 ? evenHand : worst < 20 ? unevenHand : veryUnevenHand));
    std::string unread;
    for (const std::string& code : f.unread)
        if (unread.size() + code.size() < 40) unread += " " + code;
    printAt(11, 1,
            sjis(readLabel) + " " + std::to_string(f.charactersRead) + "   " + sjis(unreadLabel) + " " +
                std::to_string(f.unread.size()) + (unread.empty() ? "" : ":" + unread));
    printAt(12, 1, sjis(decodedLabel) + over.decodedText.substr(0, textWidth));
}

void drawHistogram(const PlotBox& box, const std::vector<double>& lengthsMs, double rangeMs,
                   const std::vector<std::pair<double, int>>& marks) {
    const int bins = (box.right - box.left + 1) / binWidth;
    const std::vector<int> counts = histogramOf(lengthsMs, rangeMs, bins);
    const int highest = std::max(1, *std::max_element(counts.begin(), counts.end()));
    const int height = box.bottom - box.top - 4;
    for (int i = 0; i < bins; ++i) {
        if (counts[i] == 0) continue;
        const int x = box.left + i * binWidth;
        const int top = box.bottom - 1 - counts[i] * height / highest;
        platform::drawLine(x, top, x + binWidth - 2, box.bottom - 1, barColour, platform::Shape::filledBox);
    }
    for (const auto& [ms, colour] : marks) {
        if (ms <= 0 || ms >= rangeMs) continue;
        const int x = box.left + static_cast<int>(ms / rangeMs * (box.right - box.left + 1));
        platform::drawLine(x, box.top, x, box.bottom - 1, colour);
    }
    platform::drawLine(box.left, box.bottom, box.right, box.bottom, 15);
    platform::drawLine(box.left, box.top, box.left, box.bottom, 15);
    // The scale under the axis: 0, the middle and the end, in text cells.
    const int row = box.bottom / 16 + 2;
    const int leftColumn = box.left / 8 + 1;
    const int rightColumn = (box.right + 1) / 8;
    const std::string end = formatted("%.0f", rangeMs);
    const std::string middle = formatted("%.0f", rangeMs / 2);
    printAt(row, leftColumn, "0");
    printAt(row, (leftColumn + rightColumn) / 2 - static_cast<int>(middle.size()) / 2, middle);
    printAt(row, rightColumn - static_cast<int>(end.size()) + 1, end);
}

void drawHistograms(const OverRecord& over) {
    // In screen pixels, whatever system the main screen left; its rebuild selects its own.
    platform::resetViewport();
    platform::resetWindow();
    printAt(pressPlot.top / 16, pressPlot.left / 8 + 1, sjis(pressTitle));
    printAt(gapPlot.top / 16, gapPlot.left / 8 + 1, sjis(gapTitle));
    const double longestPress =
        over.pressMs.empty() ? 0 : *std::max_element(over.pressMs.begin(), over.pressMs.end());
    drawHistogram(pressPlot, over.pressMs, roundedUp(std::max(longestPress * 1.1, over.dotDashMs * 1.5)),
                  {{over.dotDashMs, letterMarkColour}});
    // A long pause inside the over would squeeze the rest: beyond twice the word gap all
    // gaps share the last bin.
    const double longestGap =
        over.gapMs.empty() ? 0 : *std::max_element(over.gapMs.begin(), over.gapMs.end());
    const double gapRange = std::min(std::max(longestGap * 1.1, over.wordGapMs * 1.3), 2 * over.wordGapMs);
    drawHistogram(gapPlot, over.gapMs, roundedUp(gapRange),
                  {{over.letterGapMs, letterMarkColour}, {over.wordGapMs, wordMarkColour}});
    printAt(29, 1, sjis(legend));
}

void newScreen(const char* title, const std::string& pageNumber) {
    platform::setTextViewport(1, 30);
    platform::clearScreen(2);
    printAt(1, 1, sjis(title));
    printAt(1, 80 - static_cast<int>(pageNumber.size()), pageNumber);
}

// The stations' pauses are blanks: one between words is enough to read.
std::string singleBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The lines of the texts, wrapped to the page without parting a double-byte character.
std::vector<std::string> sentRows(const std::vector<SentText>& texts) {
    std::vector<std::string> rows;
    for (const SentText& t : texts) {
        const std::string who =
            t.byOperator ? sjis(operatorName) : sjis(stationName) + std::to_string(t.pitchHz) + "Hz";
        std::string head = "  " + who + std::string(who.size() < 10 ? 10 - who.size() : 1, ' ');
        const std::string text = singleBlanks(t.byOperator ? t.text : shownSigns(t.text));
        std::string row = head;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = platform::characterLength(text, i);
            if (row.size() - head.size() + n > static_cast<std::size_t>(textWidth) - 12) {
                rows.push_back(row);
                row = std::string(head.size(), ' ');
            }
            row += text.substr(i, n);
            i += n;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

void showFistPage(CoreState& s) {
    openFullScreenPage(s);
    const std::vector<std::string> rows = sentRows(s.lastContactTexts);
    const int perScreen = lastSentRow - firstSentRow + 1;
    const int sentScreens = std::max(1, (static_cast<int>(rows.size()) + perScreen - 1) / perScreen);
    const int screens = 1 + sentScreens;

    newScreen(figuresTitle, "1/" + std::to_string(screens));
    if (s.lastOver.pressMs.empty()) {
        printAt(3, 1, sjis(noOver));
    } else {
        printFigures(lastOverFigures(s), s.lastOver);
        drawHistograms(s.lastOver);
    }
    printAt(promptRow, 1, sjis(nextPrompt));
    waitForAnyKey();

    for (int screen = 0; screen < sentScreens; ++screen) {
        newScreen(sentTitle, std::to_string(screen + 2) + "/" + std::to_string(screens));
        if (rows.empty()) printAt(firstSentRow, 1, sjis(noContact));
        for (int i = 0; i < perScreen; ++i) {
            const std::size_t at = static_cast<std::size_t>(screen * perScreen + i);
            if (at < rows.size()) printAt(firstSentRow + i, 1, rows[at]);
        }
        printAt(promptRow, 1, sjis(screen + 1 < sentScreens ? nextPrompt : lastPrompt));
        waitForAnyKey();
    }
    // The main screen is rebuilt on rows 1-25 only: the prompt's row would stay.
    platform::setTextViewport(1, 30);
    platform::clearScreen(2);
    closeFullScreenPage(s);
}
