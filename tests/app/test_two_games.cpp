// Two games on one data directory: the second one says which game holds it and ends, before it
// reads or writes anything, so neither loses the other's contacts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "support/game_session.h"

namespace {

TEST(TwoGames, TheSecondGameOnADataDirectoryInUseSaysWhoHoldsItAndEnds) {
    GameSession game("app-two-games");
    ASSERT_EQ(game.run("wait 1\n"), 0);
    const std::string before = game.read("data/op.dat");
    // This test stands for the game that holds the directory.
    const int held = ::open((game.dir() / "data").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(game.run("wait 1\n"), 1);
    const std::string said = game.read("output.txt");
    EXPECT_NE(said.find("another game (process " + std::to_string(getpid()) + ")"), std::string::npos)
        << said;
    EXPECT_NE(said.find((game.dir() / "data").string()), std::string::npos) << said;
    EXPECT_EQ(game.read("data/op.dat"), before);
    ::close(held);
    EXPECT_EQ(game.run("wait 1\n"), 0) << game.read("output.txt");
}

}  // namespace
