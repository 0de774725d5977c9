// Whole start-ups of the real game, two sessions on one data directory: what the first one
// writes is what the second one starts with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Session {
    fs::path dir;

    explicit Session(const std::string& name)
        : dir(fs::temp_directory_path() / ("velk-core-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Session() { fs::remove_all(dir); }

    // Runs one scripted session in this data directory; returns the exit status.
    int run(const std::string& script) {
        const fs::path file = dir / "session.velk";
        std::ofstream(file) << script;
        const std::string command = std::string(VELK_BINARY) + " --headless --start \"2026-12-20 10:15:00\"" +
                                    " --data-dir " + (dir / "data").string() + " --script " + file.string() +
                                    " --transcript " + (dir / "transcript.txt").string() + " > " +
                                    (dir / "output.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string read(const fs::path& relative) const {
        std::ifstream in(dir / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

const char* const giveCallSign = R"script(
until screen "現在の月日時間で設定しますか (Y/N)"
press Y
until screen "あなたのコールサインを入力してください"
type "ja1abc\n"
until screen "OP: JA1ABC"
end
)script";

}  // namespace

TEST(OperatorSessions, CallSignGivenAtFirstStartIsStoredAndUsedNextTime) {
    Session session("call");
    ASSERT_EQ(session.run(giveCallSign), 0) << session.read("transcript.txt");
    // Stored as typed, with the drive and sound mode it had.
    EXPECT_EQ(session.read("data/op.dat"), "ja1abc\r\nc\r\n 3 \r\n");

    const int second = session.run(R"script(
until screen "現在の月日時間で設定しますか (Y/N)"
press Y
until screen "OP: JA1ABC"
wait 5
expect-not screen "あなたのコールサインを入力してください"
end
)script");
    EXPECT_EQ(second, 0) << session.read("transcript.txt");
}

TEST(OperatorSessions, ShortOperatorFileEndsStartUpWithAReport) {
    Session session("short");
    ASSERT_EQ(session.run(giveCallSign), 0) << session.read("transcript.txt");
    std::ofstream(session.dir / "data" / "op.dat", std::ios::trunc) << "JA1ABC\r\n";
    EXPECT_NE(session.run("wait 20\n"), 0);
    EXPECT_NE(session.read("output.txt").find("op.dat"), std::string::npos) << session.read("output.txt");
}
