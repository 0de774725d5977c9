// Temporary files that killed saves left in the data directory are removed at start-up; only
// those, and none a save still running may be writing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "logbook/record_text.h"
#include "support/game_session.h"

namespace {

namespace fs = std::filesystem;

// Plants old and fresh files in a session's data directory, plays the game through a script and
// looks at which files are left. The name's shape, the age and being a plain file must all fit
// before a file is removed, so the kept files each miss on one point. The folder has a fitting
// name and age and still stays.
TEST(LeftoverTemporaries, StartUpRemovesOnlyOldTemporariesOfSaves) {
    GameSession session("leftovers");
    const fs::path data = session.dir() / "data";
    session.write("data/op.dat", "JA1ABC\r\nc\r\n 3 \r\n");
    const std::string record = " 60 \r\n 50 \r\n 1 \r\nN\r\n";
    // The names to remove are a dot, a file name, a dot and six letters or digits. The kept ones
    // have seven characters at the end, no leading dot, no file name before the ending, or a
    // hyphen in it.
    const char* const leftovers[] = {".JA1ABC.QSO.Ab12Cd", ".op.dat.x9Y8z7", ".JA1ABC.QSO.bak.000000"};
    const char* const kept[] = {".JA1ABC.QSO.young1", ".JA1ABC.QSO.seven77", "JA1ABC.QSO.Ab12Cd", ".hidden",
                                ".JA1ABC.QSO.ab-12c"};
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : leftovers) {
        session.write(fs::path("data") / name, record + "half");
        fs::last_write_time(data / name, hourAgo);
    }
    for (const char* name : kept) {
        session.write(fs::path("data") / name, "x");
        // This one keeps the time of its writing, so its youth alone saves it.
        if (std::string(name) != ".JA1ABC.QSO.young1") fs::last_write_time(data / name, hourAgo);
    }
    fs::create_directories(data / ".folder.Ab12Cd");
    fs::last_write_time(data / ".folder.Ab12Cd", hourAgo);

    ASSERT_EQ(session.run("until screen \"(Y/N)\"\npress Y\nuntil screen \"OP: JA1ABC\"\nend\n"), 0)
        << session.read("output.txt");
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_TRUE(fs::is_directory(data / ".folder.Ab12Cd"));
    // The record saved at the end leaves no temporary of its own behind.
    EXPECT_EQ(linesOf(session.read("data/JA1ABC.QSO")).size(), 6u);
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        const bool listed = std::find(std::begin(kept), std::end(kept), name) != std::end(kept);
        EXPECT_TRUE(listed || !name.starts_with(".JA1ABC.QSO.")) << name;
    }
}

}  // namespace
