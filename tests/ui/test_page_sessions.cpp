// Whole runs of the game through its full-screen pages: each gives back the main screen
// exactly as it was, pixel for pixel.
#include <gtest/gtest.h>

#include <string>

#include "support/game_session.h"

// Takes a screenshot of the main screen, then opens and leaves six pages in turn within one run,
// with another screenshot after each return. Each must equal the first byte for byte.
TEST(PageSessions, EveryPageGivesBackTheMainScreenAsItWas) {
    GameSession game("ui-pages");
    game.write("data/op.dat", "JA1ABC\r\nc\r\n 3 \r\n");
    const std::string shot = (game.dir() / "shot").string();
    std::string script = acceptDate + R"script(
until screen "OP: JA1ABC"
press RIGHT
wait 0.5
press F5
wait 0.5
# F4 twice: English again with nobody on the frequency, so no needle swings between shots.
press F4
wait 0.2
press F4
wait 1
)script";
    script += "screenshot " + shot + "-main.png\n";
    const char* const pages[] = {"F6", "F7", "F8", "F10", "F9", "UP"};
    // Paired with pages by index: F10, the fourth, takes three key presses to leave, and UP takes
    // two.
    const char* const leave[] = {"press E\n", "press x\n",         "press E\n", "press x\npress x\npress x\n",
                                 "press 0\n", "press x\npress x\n"};
    for (int i = 0; i < 6; ++i) {
        script += std::string("press ") + pages[i] + "\nwait 0.5\n" + leave[i] +
                  "until screen \"OP: JA1ABC\" timeout 2\nwait 0.5\n";
        script += "screenshot " + shot + "-" + pages[i] + ".png\n";
    }
    ASSERT_EQ(game.run(script + "end\n"), 0) << game.read("transcript.txt");
    const std::string main = game.read("shot-main.png");
    // Without this check, empty reads on both sides would compare equal and pass.
    ASSERT_FALSE(main.empty());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the PNG bytes; the page's key is
    // printed instead.
    for (const char* page : pages)
        EXPECT_TRUE(game.read(std::string("shot-") + page + ".png") == main) << page;
}
