// The coach's page after scripted overs of known timing: the histograms' bars where the keyed
// lengths put them. Its words, both sides of the contact and its shut doors are scenarios
// (coach_page_*).
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "qso/contact_session.h"
#include "ui/fist_page.h"

namespace {

using namespace qso_test;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    bool has(int x, int y, int colour) const {
        const std::uint32_t c = machine::palette()[colour];
        const std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
        return rgb[at] == (c >> 16 & 0xff) && rgb[at + 1] == (c >> 8 & 0xff) && rgb[at + 2] == (c & 0xff);
    }
};

Picture readPng(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture p;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return p;
    image.format = PNG_FORMAT_RGB;
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) return p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    return p;
}

// The columns of the plot that hold some of the colour, as runs [first, last] of pixels from
// the plot's left edge.
std::vector<std::pair<int, int>> columnRuns(const Picture& p, const PlotBox& box, int colour) {
    std::vector<std::pair<int, int>> runs;
    for (int x = box.left + 1; x <= box.right; ++x) {
        bool found = false;
        for (int y = box.top; y < box.bottom && !found; ++y) found = p.has(x, y, colour);
        if (!found) continue;
        const int at = x - box.left;
        // Bars of neighbouring bins have a one-pixel gap between them, and a press the over's
        // start cut short may lie a bin or two off: still one hump.
        if (!runs.empty() && at - runs.back().second <= 10)
            runs.back().second = at;
        else
            runs.push_back({at, at});
    }
    return runs;
}

double middle(const std::pair<int, int>& run) { return (run.first + run.second) / 2.0; }

// A whole contact, its last over keyed clean at 20 WPM.
const char* const pageScript = R"script(
until sent "{DX} !"
until quiet
morse 20 "{DX} DE {OP} K" wordgap 12
until quiet
morse 20 "R R UR 599 K" wordgap 12
until quiet
morse 20 "TNX 73 E E" wordgap 12
until quiet
morse 20 "73 TU E E" wordgap 12
until screen "DXCC   1 CQ  1 ITU  1"
press UP
)script";

TEST(FistPageSessions, TheHistogramsShowTheOversHumpsWhereTheDecoderPartedThem) {
    GameSession game("fist-page");
    const std::string shot = (game.dir() / "fist.png").string();
    ASSERT_EQ(game.run(std::string(opening) + pageScript +
                       "until screen \"送信の分析\" timeout 2\nscreenshot " + shot + R"script(
expect screen "20.0 WPM"
expect screen " 3.00"
press x
end
)script"),
              0)
        << game.read("transcript.txt");
    const Picture p = readPng(shot);
    ASSERT_EQ(p.width, 640);

    // Presses at 60 and 180 ms: two humps, the dashes three times as far from 0 as the dots,
    // and the decoder's mark between them.
    const auto presses = columnRuns(p, pressPlot, barColour);
    ASSERT_EQ(presses.size(), 2u) << testing::PrintToString(presses);
    EXPECT_NEAR(middle(presses[1]) / middle(presses[0]), 3, 0.3);
    const auto pressMarks = columnRuns(p, pressPlot, letterMarkColour);
    ASSERT_EQ(pressMarks.size(), 1u);
    EXPECT_GT(pressMarks[0].first, presses[0].second);
    EXPECT_LT(pressMarks[0].first, presses[1].first);

    // Gaps of 1, 3 and 12 dots: three humps, parted by the letter mark and the word mark.
    const auto gaps = columnRuns(p, gapPlot, barColour);
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_NEAR(middle(gaps[1]) / middle(gaps[0]), 3, 0.6);
    EXPECT_NEAR(middle(gaps[2]) / middle(gaps[0]), 12, 2);
    const auto letterMark = columnRuns(p, gapPlot, letterMarkColour);
    const auto wordMark = columnRuns(p, gapPlot, wordMarkColour);
    ASSERT_EQ(letterMark.size(), 1u);
    ASSERT_EQ(wordMark.size(), 1u);
    EXPECT_GT(letterMark[0].first, gaps[0].second);
    EXPECT_LT(letterMark[0].first, gaps[1].first);
    EXPECT_GT(wordMark[0].first, gaps[1].second);
    EXPECT_LT(wordMark[0].first, gaps[2].first);
}

}  // namespace
