// The DECODE lines of scripted sessions in which the operator keys real Morse: what the game
// decoded, blank by blank, as the transcript records it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Plays scripted sessions through the real program and compares the texts it decoded with the
// expected ones. runScenario starts a session through the shell, waits for it to end, then
// collects the decoded texts in order along with the whole transcript. The tests assert a zero
// exit status first, so a failed session shows its transcript before any text is compared.
struct Decoded {
    int status = -1;
    std::vector<std::string> texts;
    std::string transcript;
};

// Runs tests/scenarios/NAME.velk as the scenario tests do and reads its transcript.
Decoded runScenario(const std::string& name) {
    const fs::path tests = VELK_TEST_DATA;
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    const fs::path work = fs::temp_directory_path() / ("velk-morse-" + name + "-" + std::to_string(getpid()));
    const std::string command = (tests / "run_scenario.sh").string() + " " + VELK_BINARY + " " +
                                (tests / "scenarios" / (name + ".velk")).string() + " " + work.string() +
                                " > /dev/null 2>&1";
    Decoded result;
    const int status = std::system(command.c_str());
    // A shell ended by a signal has no exit code; the -1 then fails the tests' check for 0.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(work / "transcript.txt");
    // The greedy group runs to the last quote of the line, so a quote within the decoded text is
    // kept.
    const std::regex decode(R"re(^[0-9.]+ DECODE "(.*)"$)re");
    for (std::string line; std::getline(in, line);) {
        result.transcript += line + "\n";
        std::smatch m;
        if (std::regex_match(line, m, decode)) result.texts.push_back(m[1]);
    }
    fs::remove_all(work);
    return result;
}

std::string joined(const std::vector<std::string>& texts, std::size_t from = 0) {
    std::string all;
    for (std::size_t i = from; i < texts.size(); ++i) all += texts[i];
    return all;
}

TEST(DecodeTranscripts, CqAt18WpmSpellsTheOverBlanksIncluded) {
    const Decoded d = runScenario("morse_cq");
    ASSERT_EQ(d.status, 0) << d.transcript;
    // The over is 15 texts long; taking fewer when fewer came keeps the range inside the vector,
    // and the comparison then fails.
    const std::vector<std::string> over(d.texts.begin(),
                                        d.texts.begin() + std::min<std::size_t>(15, d.texts.size()));
    EXPECT_EQ(over, (std::vector<std::string>{"C", "Q", " ", "D", "E", " ", "J", "A", "1", "Z", "Z", "Z", " ",
                                              "K", " "}))
        << d.transcript;
}

TEST(DecodeTranscripts, CqAt25WpmWithJitterAfterTheDotLengthHasAdapted) {
    const Decoded d = runScenario("morse_cq_25wpm_jitter");
    ASSERT_EQ(d.status, 0) << d.transcript;
    // The warm-up over ends at its " K "; everything after it is the CQ.
    const std::string all = joined(d.texts);
    const std::size_t warmUpEnd = all.find(" K ");
    ASSERT_NE(warmUpEnd, std::string::npos) << d.transcript;
    EXPECT_EQ(all.substr(warmUpEnd + 3), "CQ DE JA1ZZZ K ") << d.transcript;
}

TEST(DecodeTranscripts, SignsAreNamedAsTheScriptKeysThem) {
    const Decoded ends = runScenario("morse_end_signs");
    ASSERT_EQ(ends.status, 0) << ends.transcript;
    EXPECT_EQ(joined(ends.texts), "TNX E E R TNX <AR>R ") << ends.transcript;

    const Decoded wabun = runScenario("morse_wabun");
    ASSERT_EQ(wabun.status, 0) << wabun.transcript;
    EXPECT_EQ(joined(wabun.texts), "<HO> ﾝ ﾅ <RA> R ") << wabun.transcript;

    const Decoded hh = runScenario("morse_hh");
    ASSERT_EQ(hh.status, 0) << hh.transcript;
    // The transcript keeps the word before <HH>, although the sign deletes that word from the
    // operator's text.
    EXPECT_EQ(joined(hh.texts), "CQ DE JA1ZZZ<HH> <HH> ") << hh.transcript;
}

}  // namespace
