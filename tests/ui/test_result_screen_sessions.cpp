// Whole runs of the game through the country results page, read back from its screenshots:
// which rows are drawn in the station's red as the station on the frequency comes and goes.
#include <gtest/gtest.h>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "screen/main_screen_layout.h"
#include "support/game_session.h"

namespace {

// The text rows (1..30) of a screenshot that hold a pixel of `colour`, read from its
// palette indices; empty when the file is no screenshot of the screen.
std::set<int> rowsPaintedIn(const std::string& file, int colour) {
    std::set<int> rows;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) return rows;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return rows;
    }
    std::vector<png_byte> line(machine::screenWidth);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_init_io(png, in.get());
    png_read_info(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
        png_get_image_width(png, info) == static_cast<png_uint_32>(machine::screenWidth) &&
        png_get_image_height(png, info) == static_cast<png_uint_32>(machine::screenHeight)) {
        png_set_packing(png);
        for (int y = 0; y < machine::screenHeight; ++y) {
            png_read_row(png, line.data(), nullptr);
            for (png_byte index : line)
                if (index == colour) rows.insert(y / 16 + 1);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return rows;
}

// F6 on the main screen, a screenshot of the results page's first page, and back.
std::string firstCountryPage(const std::string& shot) {
    return "press F6\nuntil screen \"Argentina\" timeout 2\nscreenshot " + shot +
           "\npress E\nuntil screen \"OP: JA1ABC\" timeout 2\n";
}

}  // namespace

// The first station of this start is LU5DBP, whose Argentina is on the first page. Turned
// right, after the station's CQ or cutting it short, the dial takes the station off and here
// draws nobody in its place: its country stays the game's, so its row stays red until the
// dial is turned left.
TEST(ResultScreenSessions, TheDepartedStationsRowStaysRedWhenTheDialDrawsNobody) {
    const struct {
        const char* when;
        const char* untilTheTurn;
    } turns[] = {
        {"after its CQ", "until sent \"LU5DBP !\"\nuntil quiet\n"},
        {"during its CQ", "until sent \"CQ \"\nwait 0.5\n"},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.when);
        GameSession game("ui-results-red");
        const std::string shot = (game.dir() / "shot").string();
        const std::string script =
            standardOpening() + firstCountryPage(shot + "-on.png") + turn.untilTheTurn +
            "press RIGHT\nwait 5\nexpect-not sent \"CQ\"\n" + firstCountryPage(shot + "-right.png") +
            "press LEFT\nwait 5\nexpect-not sent \"CQ\"\n" + firstCountryPage(shot + "-left.png") + "end\n";
        ASSERT_EQ(game.run(script), 0) << game.read("transcript.txt");
        const std::set<int> onTheAir = rowsPaintedIn(shot + "-on.png", meterNeedleColour);
        ASSERT_EQ(onTheAir.size(), 1u);
        EXPECT_EQ(rowsPaintedIn(shot + "-right.png", meterNeedleColour), onTheAir);
        EXPECT_EQ(rowsPaintedIn(shot + "-left.png", meterNeedleColour), std::set<int>{});
        EXPECT_EQ(rowsPaintedIn(shot + "-left.png", normalTextColour).count(*onTheAir.begin()), 1u);
    }
}
