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
        const char* why;
        void (*make)(const fs::path&);
    } cases[] = {
        {"a symbolic link loop", "country.dat", "Too many levels of symbolic links",
         [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
        {"a link to /dev/zero", "wabun.dat", "not a regular file",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a FIFO", "op.dat", "not a regular file",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", "condex/condex.jan", "Is a directory",
         [](const fs::path& p) { fs::create_directories(p); }},
        {"a folder of entity codes", "dxcc.dat", "Is a directory",
         [](const fs::path& p) { fs::create_directories(p); }},
        {"a FIFO of settings", "keyer.conf", "not a regular file",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"settings linked to /dev/zero", "keyer.conf", "not a regular file",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession session("special");
        fs::create_directories((session.dir() / "data" / c.file).parent_path());
        c.make(session.dir() / "data" / c.file);
        EXPECT_EQ(session.run("until screen \"OP:\" timeout 60\nend\n", "2026-01-15 12:00:00"), 1);
        const std::string output = session.read("output.txt");
        // The file by its full path, as the system names it.
        const std::string named = "velk: " + (session.dir() / "data" / c.file).string() + ": " + c.why;
        EXPECT_NE(output.find(named), std::string::npos) << output;
    }
}

}  // namespace
