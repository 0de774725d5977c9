// Scripted sessions from the command line's point of view: a small stand-in game runs on the
// machine under a script, and the exit status and the transcript are checked.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "app/run.h"
#include "platform/input.h"
#include "platform/machine/machine.h"
#include "platform/run.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/player_settings.h"

namespace {

namespace fs = std::filesystem;

// Runs toy games under short scripts and checks what app::runProgram leaves behind: the exit
// status, the transcript file and the game's own log. standInGame works through the platform calls
// and records into a GameLog, while ScriptedRun writes the script into a temporary directory,
// starts a game on it and reads the transcript back from there. The log is reset when
// ScriptedRun::run starts and the directory is deleted with the object, so results have to be read
// before either happens. The tests for a busy close and for quiet bring games of their own.
struct GameLog {
    bool started = false;
    bool closed = false;
    std::vector<std::pair<double, bool>> keyChanges;  // (time, down) as the game sampled it
};

// Prints READY, calls CQ, answers F1 with QRZ?, echoes typed keys, samples the key every
// 0.8 ms (Enter decodes a Shift-JIS text); "q" quits through the menu, "!" stops on a fault.
void standInGame(GameLog& log) {
    log.started = true;
    platform::selectScreen();
    platform::printText("READY", true);
    platform::onClose([&log] {
        log.closed = true;
        platform::printText("SAVED", true);
    });
    platform::onFunctionKey(platform::GameKey::f1, [] {
        platform::traceSent(750, "QRZ?");
        platform::printText("F1", true);
    });
    platform::enableFunctionKey(platform::GameKey::f1);
    platform::traceSent(600, "CQ CQ DE JA1ZZZ ");
    // The reading with the key up is the reference that keyIsDown is given later, so it has to be
    // taken before the script can press anything.
    const int idle = platform::readKeyPort();
    bool down = false;
    // The loop has no break or return: a run ends from inside a platform call, be it the close,
    // endProgram or fatal.
    for (;;) {
        platform::countedLoop(4);
        const std::string key = platform::pollKey();
        if (key == "q") platform::endProgram();
        if (key == "!") platform::fatal("op.dat: broken");
        // The size test comes first because pollKey gives an empty string when no key waits, and
        // key[0] is then no character to print.
        if (key.size() == 1 && key[0] >= ' ') platform::printText(key);
        if (key == "\r") {
            platform::printText("", true);
            platform::traceDecoded(platform::sjis("ﾎﾚ TU"));
        }
        // Logs changes, not samples. Since down starts false, even entries of keyChanges are
        // presses and odd ones releases, which the keying tests rely on.
        if (platform::keyIsDown(idle) != down) {
            down = !down;
            log.keyChanges.push_back({machine::now(), down});
        }
    }
}

// Owns one temporary directory that holds the script, the game's data and the transcript. A second
// run on the same object finds the data directory as the first left it.
struct ScriptedRun {
    fs::path dir;
    int status = -1;
    GameLog log;

    ScriptedRun() {
        // mkdtemp overwrites the six X's in place with the name it picks, so the pattern must be a
        // writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "velk-session-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~ScriptedRun() { fs::remove_all(dir); }

    int operator()(const std::string& script) {
        return run(script, [this] { standInGame(log); });
    }

    int run(const std::string& script, const std::function<void()>& game) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before runProgram opens it.
        std::ofstream(dir / "s.velk") << script;
        app::Options o;
        o.headless = true;
        o.script = dir / "s.velk";
        // Counted in UTC. A fixed start keeps the game's date independent of the day the test is
        // run.
        o.start = 1797761700;  // 2026-12-20 10:15:00
        o.dataDir = dir / "data";
        o.transcript = dir / "transcript.txt";
        log = GameLog{};
        status = app::runProgram(o, [&game](const PlayerSettings&) { game(); });
        return status;
    }

    // A transcript that was never written gives an empty list, not an error, so callers must check
    // the size before they index.
    std::vector<std::string> transcript() const {
        std::ifstream in(dir / "transcript.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Puts a newline after the last line too, so a search may end in "\n" wherever the text
    // stands.
    std::string text() const {
        std::string all;
        for (const auto& line : transcript()) all += line + "\n";
        return all;
    }
};

TEST(Session, PassingScriptExitsZeroWithEveryEventInTheTranscript) {
    ScriptedRun run;
    // The CQ was sent, yet `expect-not sent "CQ"` passes: the `until` before it moved past all
    // texts up to and including QRZ?. In this raw string "\n" reaches the script as a backslash
    // and an n, which the script turns into Enter.
    ASSERT_EQ(run(R"(
until screen "READY"
expect sent "JA1ZZZ"
press F1
until sent "QRZ?" timeout 1
expect-not sent "CQ"
type "ab\n"
wait 0.5
expect screen "ab"
)"),
              0)
        << run.text();
    EXPECT_TRUE(run.log.closed);
    const auto lines = run.transcript();
    const std::regex event(R"(^\d+\.\d{3} (SEND \d+Hz ".*"|DECODE ".*"|KEY \S+|SCREEN)$)");
    std::size_t screenAt = 0;
    // Checks the event lines up to the first SCREEN line and stops there, because the rows of the
    // screen dump below it have no time stamp.
    for (std::size_t i = 0; i < lines.size() && !screenAt; ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], event)) << lines[i];
        if (lines[i].ends_with(" SCREEN")) screenAt = i;
    }
    ASSERT_GT(screenAt, 0u);
    EXPECT_EQ(lines.size() - screenAt - 1, 30u);
    // The time is 0.000 because the game traces its CQ before its first countedLoop.
    EXPECT_EQ(lines[0], "0.000 SEND 600Hz \"CQ CQ DE JA1ZZZ \"");
    const std::string all = run.text();
    // SAVED is printed by the close handler, so finding it shows that the screen is dumped after
    // the close.
    for (const char* expected : {" KEY F1\n", " SEND 750Hz \"QRZ?\"\n", " KEY a\n", " KEY b\n",
                                 " KEY ENTER\n", " DECODE \"ﾎﾚ TU\"\n", "\nREADY\n", "\nSAVED"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected;
}

// A pattern matches one text as a whole; an `until` that found one leaves the texts after it
// to the next line.
TEST(Session, SentTextsMatchAPatternOneByOne) {
    ScriptedRun run;
    // Two presses of F1 send QRZ? twice. The first `until` for it takes one and leaves the other
    // for the two checks, where "QRZ" fails to match since it covers three of the four characters;
    // the last `until` takes the second, and ".*" then finds nothing left. The doubled backslash
    // becomes a single one when the script is read.
    ASSERT_EQ(run(R"(
until sent matching "CQ CQ DE JA[0-9]Z+ " timeout 1
press F1
press F1
wait 0.5
until sent matching "QRZ\\?" timeout 1
expect sent matching "QRZ.$"
expect-not sent matching "QRZ"
until sent "QRZ?"
expect-not sent matching ".*"
)"),
              0)
        << run.text();
    ScriptedRun failing;
    EXPECT_EQ(failing(
                  "until screen \"READY\"\nexpect sent matching \"CQ\"\nexpect-not sent matching \"CQ.*\"\n"
                  "until sent matching \"QRZ.*\" timeout 1\n"),
              1);
    const std::string all = failing.text();
    EXPECT_NE(all.find(" FAIL 2 nothing sent matches \"CQ\""), std::string::npos) << all;
    EXPECT_NE(all.find(" FAIL 3 the stations sent \"CQ CQ DE JA1ZZZ \", which matches \"CQ.*\""),
              std::string::npos)
        << all;
    EXPECT_NE(all.find(" FAIL 4 timed out after 1 s: nothing sent matches \"QRZ.*\""), std::string::npos)
        << all;
}

TEST(Session, FailedCheckExitsOneAndNamesItsLine) {
    ScriptedRun run;
    EXPECT_EQ(run("until screen \"READY\"\n# two\nexpect screen \"GONE\"\nexpect sent \"JA1ZZZ\"\n"), 1);
    const std::string all = run.text();
    EXPECT_NE(all.find(" FAIL 3 the screen does not show \"GONE\""), std::string::npos) << all;
    EXPECT_EQ(all.find("FAIL 4"), std::string::npos) << all;
}

TEST(Session, AFailedCheckOfAnIncludedFileNamesThatFileAndLine) {
    ScriptedRun run;
    // Written beside s.velk, where the include finds it by its bare name. Failures in the main
    // script carry a number alone, those of the included one its name as well.
    std::ofstream(run.dir / "opening.velk") << "until screen \"READY\"\nexpect screen \"GONE\"\n";
    EXPECT_EQ(run("wait 1\ninclude \"opening.velk\"\nexpect screen \"ALSO GONE\"\n"), 1);
    const std::string all = run.text();
    EXPECT_NE(all.find(" FAIL opening.velk:2 the screen does not show \"GONE\""), std::string::npos) << all;
    EXPECT_NE(all.find(" FAIL 3 the screen does not show \"ALSO GONE\""), std::string::npos) << all;
}

TEST(Session, UntilTimeoutFailsAndEndsTheRun) {
    ScriptedRun run;
    EXPECT_EQ(run("until sent \"NEVER\" timeout 2.5\nwait 100\nexpect screen \"READY\"\n"), 1);
    const auto lines = run.transcript();
    bool found = false;
    // rfind from position 0 tests for a prefix: the wait begins at 0 and gives up after 2.5 s,
    // hence the stamp 2.500.
    for (const auto& line : lines)
        if (line.rfind("2.500 FAIL 1 ", 0) == 0) found = true;
    EXPECT_TRUE(found) << run.text();
    EXPECT_TRUE(run.log.closed);
    EXPECT_EQ(run.text().find("FAIL 3"), std::string::npos);
}

TEST(Session, ScriptErrorExitsTwoBeforeTheGameStarts) {
    ScriptedRun run;
    EXPECT_EQ(run("wait 1\npress F99\n"), 2);
    EXPECT_FALSE(run.log.started);
}

TEST(Session, GameFaultExitsOneWithTheMessage) {
    ScriptedRun run;
    EXPECT_EQ(run("wait 1\ntype \"!\"\nwait 1\n"), 1);
    EXPECT_NE(run.text().find("FAIL 3 the game stopped: op.dat: broken"), std::string::npos) << run.text();
}

TEST(Session, GameEndingBeforeTheChecksFails) {
    ScriptedRun run;
    EXPECT_EQ(run("type \"q\"\nwait 1\nexpect screen \"READY\"\n"), 1);
    EXPECT_NE(run.text().find("FAIL 3 the game ended before this line"), std::string::npos);
    ScriptedRun quiet;
    // Neither `wait` nor `end` needs a living game, so the same early quit passes when no check
    // follows it.
    EXPECT_EQ(quiet("type \"q\"\nwait 1\nend\n"), 0);
}

TEST(Session, MorseIsKeyedAtItsTimesOnTheStraightKey) {
    ScriptedRun run;
    ASSERT_EQ(run("wait 1\nmorse 20 \"EA\"\nwait 0.5\nkeydown\nwait 0.25\nkeyup\nwait 0.1\n"), 0)
        << run.text();
    const auto& k = run.log.keyChanges;
    ASSERT_EQ(k.size(), 8u);
    // A dot at 20 words a minute lasts 1.2 / 20 = 0.06 s. E is down for 1 unit, the letter gap
    // takes 3, and A is 1 down, 1 up, 3 down, so the last release falls at 1 + 9 units = 1.54 s.
    // The 0.5 s wait counts from there, with no gap added after the last letter.
    const double dot = 0.06;
    const std::vector<double> expected = {1,           1 + dot,     1 + 4 * dot,       1 + 5 * dot,
                                          1 + 6 * dot, 1 + 9 * dot, 1 + 9 * dot + 0.5, 1 + 9 * dot + 0.75};
    for (std::size_t i = 0; i < k.size(); ++i) {
        EXPECT_NEAR(k[i].first, expected[i], 0.001) << i;  // one sampling tick
        EXPECT_EQ(k[i].second, i % 2 == 0) << i;
    }
}

TEST(Session, KeypadZeroAndTheDownArrowAreHeldLongEnoughToBeSampled) {
    for (const std::string key : {"KP0", "DOWN"}) {
        ScriptedRun run;
        // The 0.2 s wait outlasts the 60 ms hold, so the release is sampled before the script ends
        // and the log has both changes.
        ASSERT_EQ(run("wait 1\npress " + key + "\nwait 0.2\n"), 0) << run.text();
        const auto& k = run.log.keyChanges;
        ASSERT_EQ(k.size(), 2u) << key;
        EXPECT_NEAR(k[1].first - k[0].first, 0.060, 0.001);
        EXPECT_NE(run.text().find("1.000 KEY " + key), std::string::npos);
    }
}

TEST(Session, ScreenshotIsAPngOfTheScreen) {
    ScriptedRun run;
    const fs::path shot = run.dir / "shot.png";
    ASSERT_EQ(run("until screen \"READY\"\nscreenshot \"" + shot.string() + "\"\n"), 0) << run.text();
    std::ifstream in(shot, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file starts with one non-text byte and then the letters, so the comparison skips
    // magic[0]. The zeroed buffer makes a missing file fail here.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_EQ(run("screenshot /nonexistent/dir/x.png\n"), 1);
}

}  // namespace

// A close that waits for a key (a disk-error message during the save) is closed again, as a
// user would close the window once more, so a scripted run cannot hang at its end.
TEST(Session, GameBusyClosingIsAskedAgain) {
    ScriptedRun run;
    int closes = 0;
    const int status = run.run("wait 1\nend\n", [&closes] {
        platform::onClose([&closes] {
            ++closes;
            // No key is ever scripted, so this loop ends only when the second close makes pollKey
            // leave it. The handler is not entered again, hence a count of 1.
            while (platform::pollKey().empty()) {
            }
        });
        for (;;) platform::countedLoop(4);
    });
    EXPECT_EQ(status, 0) << run.text();
    EXPECT_EQ(closes, 1);
}

namespace {

// Says once, at 3 s of game time, that it waits for the operator.
void gameWaitingAt3Seconds() {
    platform::selectScreen();
    platform::traceSent(600, "CQ CQ DE JA1ZZZ ");
    bool said = false;
    for (;;) {
        platform::countedLoop(4);
        // Uses >= because the clock moves in steps that need not land on 3 exactly; `said` keeps
        // the turn from being reported again on later passes.
        if (!said && machine::now() >= 3) {
            said = true;
            platform::printText("TURN", true);
            platform::traceOperatorTurn();
        }
    }
}

TEST(Session, UntilQuietWaitsForTheOperatorsTurnAfterTheLineStarts) {
    ScriptedRun run;
    EXPECT_EQ(run.run("until quiet timeout 5\nexpect screen \"TURN\"\n", gameWaitingAt3Seconds), 0)
        << run.text();
    ScriptedRun late;
    EXPECT_EQ(late.run("wait 4\nuntil quiet timeout 2\n", gameWaitingAt3Seconds), 1);
    EXPECT_NE(late.text().find("6.000 FAIL 2 timed out after 2 s: the game never came to wait"),
              std::string::npos)
        << late.text();
}

TEST(Session, NamesArePutInWhenTheLineRuns) {
    ScriptedRun run;
    const auto names = [] { return app::ScriptNames{"JA1ZZZ", "JH1XYZ"}; };
    std::ofstream(run.dir / "s.velk") << "until sent \"DE {DX} \" timeout 1\ntype \"{OP}\"\nwait 0.5\n"
                                         "expect screen \"JH1XYZ\"\n";
    // The options are filled in by hand because ScriptedRun::run has no way to pass the names
    // callback. The first name replaces {DX}, the second {OP}.
    app::Options o;
    o.headless = true;
    o.script = run.dir / "s.velk";
    o.start = 1797761700;
    o.dataDir = run.dir / "data";
    o.transcript = run.dir / "transcript.txt";
    EXPECT_EQ(app::runProgram(
                  o, [&run](const PlayerSettings&) { standInGame(run.log); }, names),
              0)
        << run.text();
    // Without a station {DX} cannot be put in: the line fails and the run ends.
    ScriptedRun nobody;
    EXPECT_EQ(nobody("wait 1\nexpect sent \"{DX}\"\nwait 5\nexpect screen \"NEVER\"\n"), 1);
    EXPECT_NE(nobody.text().find("FAIL 2 {DX}: nobody is on the frequency"), std::string::npos)
        << nobody.text();
    EXPECT_EQ(nobody.text().find("FAIL 4"), std::string::npos) << nobody.text();
}

}  // namespace
