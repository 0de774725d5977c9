// Whole start-ups of the real game with something other than a regular file in a data file's
// place: each ends promptly and cleanly, naming the file, instead of aborting, reading for ever
// or waiting for ever.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/game_session.h"

namespace {

namespace fs = std::filesystem;

TEST(SpecialFiles, EachEndsTheStartUpNamingTheFile) {
    const struct {
        const char* what;
        const char* file;
        const char* named;  // as the game names it
        void (*make)(const fs::path&);
    } cases[] = {
        {"a symbolic link loop", "country.dat", "country.dat",
         [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
        {"a link to /dev/zero", "wabun.dat", "wabun.dat",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a FIFO", "op.dat", "op.dat", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", "condex/condex.jan", "condex\\condex.jan",
         [](const fs::path& p) { fs::create_directories(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession session("special");
        fs::create_directories((session.dir() / "data" / c.file).parent_path());
        c.make(session.dir() / "data" / c.file);
        EXPECT_EQ(session.run("until screen \"OP:\" timeout 60\nend\n", "2026-01-15 12:00:00"), 1);
        const std::string output = session.read("output.txt");
        EXPECT_NE(output.find(std::string("velk: ") + c.named), std::string::npos) << output;
    }
}

}  // namespace
