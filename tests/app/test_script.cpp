// Parsing scripts: what each line becomes and which lines are refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/script.h"
#include "platform/machine/machine.h"

namespace {

using app::Op;

// One script goes through the parser and the commands are checked by index. Comments, the "#!"
// line and blank lines give no command, so nineteen script lines become sixteen commands. Adding
// or moving a command in the text shifts the indices checked after it.
TEST(Script, LinesBecomeTheirCommands) {
    const auto commands = app::parseScript(
        "# a comment\n"
        "#! --start \"2026-01-15 12:00:00\"\n"
        "\n"
        "wait 2.5   # trailing comment\n"
        "press F12\n"
        "press kp0\n"
        "press y\n"
        "press \"#\"\n"
        "type \"JA1ABC\\n\"\n"
        "keydown\r\n"
        "keyup\n"
        "morse 25 \"CQ\" wordgap 9 jitter 10 seed 3 weight 60 ratio 3.5\n"
        "until sent \"QRZ?\"\n"
        "until screen \"OP: \\\"X\\\"\" timeout 30\n"
        "expect screen \"a # b\"\n"
        "expect-not screen \"x\"\n"
        "expect sent \"5NN\"\n"
        "screenshot shots/main.png\n"
        "end\n");
    // ASSERT rather than EXPECT: with fewer commands the indexing below would read past the end,
    // so the test has to stop here.
    ASSERT_EQ(commands.size(), 16u);
    EXPECT_EQ(commands[0].op, Op::wait);
    EXPECT_EQ(commands[0].seconds, 2.5);
    EXPECT_EQ(commands[0].line, 4);
    EXPECT_EQ(commands[1].key.scan, machine::scanF12);
    EXPECT_EQ(commands[2].key.kind, app::ScriptKey::Kind::straightKey);
    EXPECT_EQ(commands[3].key.character, 'y');
    // Inside double quotes "#" is a character and not the start of a comment, which is why this
    // press has to quote it. The "a # b" text further down checks the same rule for a longer
    // string.
    EXPECT_EQ(commands[4].key.character, '#');
    // The parser has already turned the script's two characters \n into a newline, and typedKeys
    // then makes one key of each character: six for JA1ABC and a seventh for the newline, which
    // comes out as ENTER with the character '\r'.
    const auto typed = app::typedKeys(commands[5].text);
    ASSERT_EQ(typed.size(), 7u);
    EXPECT_EQ(typed[6].character, '\r');
    EXPECT_EQ(typed[6].name, "ENTER");
    // This line ends in "\r\n" in the script, so it also checks that a carriage return before the
    // newline is not taken for an extra word, which keydown would refuse.
    EXPECT_EQ(commands[6].op, Op::keyDown);
    EXPECT_EQ(commands[7].op, Op::keyUp);
    EXPECT_EQ(commands[8].op, Op::morse);
    EXPECT_EQ(commands[8].text, "CQ");
    EXPECT_EQ(commands[8].style.wpm, 25);
    EXPECT_EQ(commands[8].style.wordGapDots, 9);
    EXPECT_EQ(commands[8].style.jitterPercent, 10);
    EXPECT_EQ(commands[8].style.seed, 3u);
    EXPECT_EQ(commands[8].style.weightPercent, 60);
    EXPECT_EQ(commands[8].style.dashDots, 3.5);
    EXPECT_EQ(commands[9].op, Op::untilSent);
    // An until line without a timeout gets the default; the next one says "timeout 30" and keeps
    // its own value.
    EXPECT_EQ(commands[9].seconds, app::defaultUntilTimeout);
    EXPECT_EQ(commands[10].text, "OP: \"X\"");
    EXPECT_EQ(commands[10].seconds, 30);
    EXPECT_EQ(commands[11].text, "a # b");
    EXPECT_EQ(commands[12].op, Op::expectNotScreen);
    EXPECT_EQ(commands[13].op, Op::expectSent);
    EXPECT_EQ(commands[14].text, "shots/main.png");
    EXPECT_EQ(commands[15].op, Op::end);
}

// "matching" makes the text of a sent line a pattern; quoted, it is a text like any other.
TEST(Script, SentLinesMatchingAPattern) {
    const auto commands = app::parseScript(
        "until sent matching \" MY NAME IS ([A-Z]+) \\\\1\" timeout 5\n"
        "expect sent matching \"{DX} DE {OP} .*\"\n"
        "expect-not sent matching \".*PSE.*\"\n"
        "expect sent \"matching\"\n");
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].op, Op::untilSent);
    // The backslashes are unescaped twice: four in the C++ literal are two in the script, and the
    // script's own quoting leaves one, so the pattern holds the back reference \1. The blank at
    // the start of the quoted text is kept.
    EXPECT_EQ(commands[0].text, " MY NAME IS ([A-Z]+) \\1");
    EXPECT_EQ(commands[0].seconds, 5);
    EXPECT_EQ(commands[1].op, Op::expectSent);
    EXPECT_EQ(commands[2].op, Op::expectNotSent);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(commands[i].matching) << i;
    EXPECT_FALSE(commands[3].matching);
    EXPECT_EQ(commands[3].text, "matching");
}

// The two words become two flags: dah is false for "dit", and down is false for "up". Three of the
// four combinations are tried, so that swapped or stuck flags would show.
TEST(Script, PaddleLinesNameTheLogicalPaddleAndItsState) {
    const auto commands = app::parseScript("paddle dit down\npaddle dah up\npaddle dah down\n");
    ASSERT_EQ(commands.size(), 3u);
    for (const auto& c : commands) EXPECT_EQ(c.op, app::Op::paddle);
    EXPECT_FALSE(commands[0].dah);
    EXPECT_TRUE(commands[0].down);
    EXPECT_TRUE(commands[1].dah);
    EXPECT_FALSE(commands[1].down);
    EXPECT_TRUE(commands[2].dah && commands[2].down);
}

// The row list is optional, and an empty list means that no row is left out. The last line checks
// that "narrow" in quotes after "screen" is a text to look for and not the narrow check.
TEST(Script, ExpectNarrowNamesTheRowsItLeavesOut) {
    const auto commands =
        app::parseScript("expect narrow\nexpect narrow except 17 18\nexpect screen \"narrow\"\n");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].op, Op::expectNarrow);
    EXPECT_TRUE(commands[0].exceptRows.empty());
    EXPECT_EQ(commands[1].exceptRows, (std::vector<int>{17, 18}));
    EXPECT_EQ(commands[2].op, Op::expectScreen);
}

TEST(Script, BadLinesAreRefusedWithTheirLineNumbers) {
    struct Case {
        std::string line;
        std::string message;
    };
    // Each message is a fragment that must occur in the error, so the wording around it may
    // change. Several cases sit just past a limit or mix two rules: in "{DX} DE {OP} #" the names
    // pass and the "#" is still refused, and "matching" is taken after "sent" but not after
    // "screen", where a quoted text is expected.
    const std::vector<Case> cases = {
        {"jump 3", "unknown command"},
        {"wait", "missing"},
        {"wait -1", "seconds"},
        {"wait soon", "seconds"},
        {"press F13", "unknown key"},
        {"press ab", "unknown key"},
        {"press", "missing"},
        {"type JA1ABC", "double-quoted"},
        {"paddle", "missing dit or dah"},
        {"paddle dot down", "dit or dah"},
        {"paddle dit", "missing down or up"},
        {"paddle dah pressed", "down or up"},
        {"paddle dit down now", "unexpected"},
        {"type \"open", "closing quote"},
        {"type \"bad \\t\"", "escape"},
        {"type \"ｱ\"", "printable"},
        {"keydown now", "unexpected"},
        {"morse 0 \"E\"", "words a minute"},
        {"morse 20 \"E#\"", "no Morse code"},
        {"morse 20 \"E\" jitter 100", "jitter"},
        {"morse 20 \"E\" wordgap 0", "wordgap"},
        {"morse 20 \"E\" seed 1.5", "seed"},
        {"morse 20 \"E\" weight 80", "weight"},
        {"morse 20 \"E\" ratio 1.5", "ratio"},
        {"morse 20 \"E\" speed 3", "unknown morse option"},
        {"until \"x\"", "sent, screen or quiet"},
        {"until quiet \"x\"", "timeout"},
        {"morse 20 \"{DX} DE {OP} #\"", "no Morse code"},
        {"until sent \"x\" timeout", "missing"},
        {"until sent \"x\" later 3", "timeout"},
        {"expect page \"x\"", "sent or screen"},
        {"expect screen", "missing"},
        {"expect screen \"a\"\"b\"", "blank must follow"},
        {"expect narrow except", "missing the rows"},
        {"expect narrow except 0", "rows from 1 to 30"},
        {"expect narrow except 1.5", "rows from 1 to 30"},
        {"expect narrow 17", "except"},
        {"expect-not narrow", "sent or screen"},
        {"until sent matching \"(QRZ\"", "regular expression"},
        {"expect sent matching \"{DX} [A-\"", "regular expression"},
        {"expect-not sent matching", "missing"},
        {"expect screen matching \"x\"", "double-quoted"},
        {"until screen matching \"x\"", "double-quoted"},
        {"screenshot", "missing"},
        {"end now", "unexpected"},
    };
    for (const Case& c : cases) {
        try {
            // The bad line is put third, after a command and a comment, so the expected line is 3
            // in every case. That tells a count of source lines from a count of commands, which
            // would give 2. The good line after it checks that the error is not reported at the
            // end of the script.
            app::parseScript("wait 1\n# fine\n" + c.line + "\nwait 1\n");
            // Reached when parseScript returns without throwing; without it an accepted bad line
            // would pass the test unnoticed.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(e.line, 3) << c.line;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.line << " gave: " << e.what();
        }
    }
}

// {DX} and {OP} are put in when a line runs; a line that needs a name nobody has fails.
TEST(Script, NamesArePutIntoTexts) {
    const auto commands = app::parseScript(
        "morse 20 \"{DX} DE {OP} K\"\nuntil quiet timeout 9\n"
        "until sent \"{OP} DE {DX}\"\n");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1].op, Op::untilQuiet);
    EXPECT_EQ(commands[1].seconds, 9);
    struct Case {
        std::string text;
        app::ScriptNames names;
        std::optional<std::string> result;
        std::string error;
    };
    // The names are given as DX and then OP. An empty name is an error just where the text uses
    // it: "no names" passes with both empty, while "{DX} K" fails without a DX. Names are matched
    // exactly, so "{dx}" and the unclosed "{DX" stay as they are.
    const std::vector<Case> cases = {
        {"{DX} DE {OP} K", {"JA1ABC", "W1AW"}, "JA1ABC DE W1AW K", ""},
        {"{OP} {OP}{DX}", {"K1A", "JH1XYZ/1"}, "JH1XYZ/1 JH1XYZ/1K1A", ""},
        {"no names", {"", ""}, "no names", ""},
        {"{DX} K", {"", "W1AW"}, std::nullopt, "nobody is on the frequency"},
        {"DE {OP}", {"JA1ABC", ""}, std::nullopt, "no call sign"},
        {"{dx} {DX", {"", ""}, "{dx} {DX", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        // withNames reports failure by an empty optional and puts the reason into the error
        // argument; a fresh string for each case keeps an earlier reason from satisfying a later
        // check.
        EXPECT_EQ(app::withNames(c.text, c.names, error), c.result) << c.text;
        if (!c.error.empty()) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        }
    }
}

// Each line holds a word of 100,000 letters, in a different place of the grammar each time, so
// that each path that quotes a word in its message has to shorten it.
TEST(Script, ABadWordIsQuotedAtMostALineLong) {
    const std::string huge(100000, 'x');
    for (const std::string& line : {"jump" + huge, "wait " + huge, "press F" + huge, "keydown " + huge,
                                    "morse " + huge + " \"E\"", "until " + huge + " \"x\""}) {
        try {
            app::parseScript(line + "\n");
            ADD_FAILURE() << "accepted: " << line.substr(0, 20);
        } catch (const app::ScriptError& e) {
            const std::string message = e.what();
            // The count takes in an x from the message's own words too, such as the one in
            // "unexpected", so the limit leaves room beyond the quoted part. The three checks
            // together ask for a short message that still shows the start of the word, followed by
            // dots.
            EXPECT_LE(std::count(message.begin(), message.end(), 'x'), 80) << message.substr(0, 200);
            EXPECT_LE(message.size(), 120u) << message.substr(0, 200);
            EXPECT_NE(message.find("xxxxxxxxxx..."), std::string::npos) << message.substr(0, 200);
        }
    }
}

// A folder of script files for the include tests, removed at the end.
struct ScriptTree {
    // The script folder lies one level below the temporary folder, so a test can put files beside
    // it that are outside the script's tree yet still removed with it.
    std::filesystem::path dir;
    ScriptTree() {
        // Not const, because mkdtemp writes the name it chose over the six X characters in this
        // buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "velk-include-XXXXXX").string();
        dir = std::filesystem::path(mkdtemp(pattern.data())) / "scenarios";
        std::filesystem::create_directories(dir / "common");
    }
    // Removes the parent, which is the folder mkdtemp made, and with it the files that tests put
    // next to the script folder.
    ~ScriptTree() { std::filesystem::remove_all(dir.parent_path()); }
    // Writing a name again replaces the old contents, which the tests use to change top.velk from
    // case to case. The stream is a temporary, so the file is flushed and closed before the path
    // is returned. The folder in the name must exist already; the constructor makes "common".
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
};

// Included lines take the place of the include line, each keeping its own file and line; a
// name is relative to the file that holds it, and one file may be included more than once.
TEST(Script, IncludedLinesComeInPlaceWithTheirFilesAndLines) {
    const ScriptTree tree;
    // "pause.velk" is looked up beside opening.velk, in common, whereas the top script has to
    // write "common/pause.velk" for the same file.
    tree.write("common/opening.velk", "press Y\n# the shared wait\ninclude \"pause.velk\"\n");
    tree.write("common/pause.velk", "wait 2\n");
    const auto top =
        tree.write("top.velk", "wait 1\ninclude \"common/opening.velk\"\ninclude common/pause.velk\nend\n");
    const auto commands = app::loadScript(top);
    struct Expected {
        Op op;
        int line;
        std::string file;
    };
    const std::vector<Expected> expected = {{Op::wait, 1, ""},
                                            {Op::press, 1, "common/opening.velk"},
                                            {Op::wait, 1, "common/pause.velk"},
                                            {Op::wait, 1, "common/pause.velk"},
                                            {Op::end, 4, ""}};
    ASSERT_EQ(commands.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(commands[i].op, expected[i].op) << i;
        EXPECT_EQ(commands[i].line, expected[i].line) << i;
        EXPECT_EQ(commands[i].file, expected[i].file) << i;
    }
    EXPECT_EQ(commands[2].seconds, 2);
}

// An include that leaves the top script's folder tree, loops or names nothing readable is
// refused at its own line, in the file that holds it, before anything runs.
TEST(Script, BadIncludesAreRefusedWithTheirFileAndLine) {
    const ScriptTree tree;
    std::ofstream(tree.dir.parent_path() / "outside.velk") << "wait 1\n";
    // The link's own path is inside the tree and its target is not, so checking the written path
    // alone would let it through.
    std::filesystem::create_symlink(tree.dir.parent_path() / "outside.velk", tree.dir / "common/link.velk");
    tree.write("common/self.velk", "wait 1\ninclude \"self.velk\"\n");
    tree.write("common/ping.velk", "include \"pong.velk\"\n");
    tree.write("common/pong.velk", "wait 1\n\ninclude \"ping.velk\"\n");
    tree.write("common/bad.velk", "wait 1\npress F99\n");
    tree.write("common/up.velk", "include \"../../outside.velk\"\n");
    tree.write("common/named.velk", "wait 1\ntype \"{CALL}\\n\"\n");
    struct Case {
        std::string include;
        std::string file;  // where the error is, relative to the tree
        int line;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"../outside.velk", "top.velk", 2, "leaves the script's folder"},
        {"common/up.velk", "common/up.velk", 1, "leaves the script's folder"},
        {"common/link.velk", "top.velk", 2, "leaves the script's folder"},
        {"/etc/hostname", "top.velk", 2, "relative"},
        {"top.velk", "top.velk", 2, "loop"},
        {"common/self.velk", "common/self.velk", 2, "loop"},
        {"common/ping.velk", "common/pong.velk", 3, "loop"},
        {"common/bad.velk", "common/bad.velk", 2, "unknown key"},
        {"common/missing.velk", "top.velk", 2, "cannot read \"common/missing.velk\""},
        {"common", "top.velk", 2, "\"common\" is not a regular file"},
        {"\"\"", "top.velk", 2, "needs a file name"},
        {"common/bad.velk now", "top.velk", 2, "unexpected \"now\""},
        {"common/named.velk", "common/named.velk", 2, "{CALL} has no value"},
        {"common/named.velk CALL=JH1XYZ \"X=Y\"", "top.velk", 2, "unexpected \"X=Y\""},
        {"common/named.velk call=JH1XYZ", "top.velk", 2, "NAME of capitals"},
        {"common/named.velk OP=JH1XYZ", "top.velk", 2, "other than DX and OP"},
        {"common/named.velk CALL=", "top.velk", 2, "VALUE of CALL"},
        {"common/named.velk CALL={OP}", "top.velk", 2, "without braces"},
    };
    for (const Case& c : cases) {
        const auto top = tree.write("top.velk", "wait 1\ninclude " + c.include + "\nwait 1\n");
        try {
            app::loadScript(top);
            ADD_FAILURE() << "accepted: " << c.include;
        } catch (const app::ScriptError& e) {
            // The error holds the file's full path, unlike the commands of a loaded script, whose
            // file is relative to the script's folder.
            EXPECT_EQ(e.file, tree.dir / c.file) << c.include;
            EXPECT_EQ(e.line, c.line) << c.include;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.include << " gave: " << e.what();
        }
    }
    EXPECT_THROW(app::loadScript(tree.write("bare.velk", "include\n")), app::ScriptError);
}

// An include line's NAME=VALUE words give the file's {NAME}s their values, in the files it
// includes too unless their own include gives another; {DX} and {OP} stay for the run.
TEST(Script, AnIncludeGivesTheNamesOfItsFile) {
    const ScriptTree tree;
    // check.velk is included twice: the first time it inherits CALL=JH1XYZ from opening's own
    // include, the second time the value on its include line wins.
    tree.write("common/opening.velk",
               "type \"{CALL}\\n\"\ninclude \"check.velk\"\ninclude \"check.velk\" CALL=JA1ABC\n");
    tree.write("common/check.velk", "until screen \"OP: {CALL} {OP}\" timeout 1\n");
    const auto top =
        tree.write("top.velk", "include \"common/opening.velk\" CALL=JH1XYZ\nexpect screen \"{2}\"\n");
    const auto commands = app::loadScript(top);
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].text, "JH1XYZ\n");
    EXPECT_EQ(commands[1].text, "OP: JH1XYZ {OP}");
    EXPECT_EQ(commands[2].text, "OP: JA1ABC {OP}");
    // Braces around something that is not a name of capitals are plain text, so "{2}" comes
    // through unchanged.
    EXPECT_EQ(commands[3].text, "{2}");
}

// A script parsed from a string has no folder to look in, so the include is refused, and the error
// has a line but no file.
TEST(Script, AnIncludeNeedsAScriptReadFromAFile) {
    try {
        app::parseScript("wait 1\ninclude \"common/opening.velk\"\n");
        ADD_FAILURE() << "accepted";
    } catch (const app::ScriptError& e) {
        EXPECT_EQ(e.line, 2);
        EXPECT_TRUE(e.file.empty());
    }
}

TEST(Script, AMissingFileIsAScriptError) {
    EXPECT_THROW(app::loadScript("/nonexistent/script.velk"), app::ScriptError);
}

TEST(Script, ADirectoryOrAFifoIsAScriptErrorAndIsNotWaitedOn) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velk-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "folder.velk");
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. If the
    // loader opened it that way before checking the file type, this test would hang instead of
    // failing.
    ASSERT_EQ(::mkfifo((dir / "fifo.velk").c_str(), 0600), 0);
    for (const char* name : {"folder.velk", "fifo.velk"}) {
        try {
            app::loadScript(dir / name);
            ADD_FAILURE() << "accepted: " << name;
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), "the script is not a regular file") << name;
        }
    }
    std::filesystem::remove_all(dir);
}

// A chain of includes deeper than any tree needs is refused at the include that goes too deep,
// naming its file and line, before the stack could run out.
TEST(Script, AChainOfIncludesTooDeepIsRefusedNamingTheFileAndLine) {
    const ScriptTree tree;
    // Far more files than the limit allows, none of them in a loop, and the last one includes
    // nothing. Depth is thus the one reason to refuse the chain.
    const int files = 3000;
    for (int i = 0; i < files; ++i)
        tree.write("common/" + std::to_string(i) + ".velk",
                   "wait 1\ninclude \"" + std::to_string(i + 1) + ".velk\"\n");
    tree.write("common/" + std::to_string(files) + ".velk", "wait 1\n");
    const auto top = tree.write("top.velk", "include \"common/0.velk\"\n");
    try {
        app::loadScript(top);
        ADD_FAILURE() << "accepted";
    } catch (const app::ScriptError& e) {
        EXPECT_EQ(e.file, tree.dir / "common/62.velk");
        EXPECT_EQ(e.line, 2);
        EXPECT_NE(std::string(e.what()).find("deeper than 64"), std::string::npos) << e.what();
    }
}

// A top script named through a symbolic link includes its real neighbours, as its includes do.
TEST(Script, ATopScriptThroughALinkIncludesItsNeighbours) {
    const ScriptTree tree;
    tree.write("common/pause.velk", "wait 2\n");
    const auto top = tree.write("top.velk", "include \"common/pause.velk\"\nend\n");
    // The link lies outside the script folder, with no "common" beside it, so the include can be
    // found only by following the link to the real file first.
    const std::filesystem::path link = tree.dir.parent_path() / "link.velk";
    std::filesystem::create_symlink(top, link);
    const auto commands = app::loadScript(link);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].file, "common/pause.velk");
    EXPECT_EQ(commands[0].seconds, 2);
    // An error of the top script names it as it was given.
    std::ofstream(top) << "press F99\n";
    try {
        app::loadScript(link);
        ADD_FAILURE() << "accepted";
    } catch (const app::ScriptError& e) {
        EXPECT_EQ(e.file, link);
    }
}

// A tree where each file includes the next twice would load for minutes: a signal stops the
// loading, and the game ends saying why.
TEST(Script, ASignalStopsTheLoadingOfAScript) {
    // Each of the 24 levels doubles the work, so the last file would be read 2^24 times, about
    // 16.8 million. The tree has no loop and is 26 files deep with the top script, below the limit
    // of 64, so neither of those checks ends the loading early.
    const ScriptTree tree;
    const int levels = 24;
    for (int i = 0; i < levels; ++i) {
        const std::string next = "include \"" + std::to_string(i + 1) + ".velk\"\n";
        tree.write("common/" + std::to_string(i) + ".velk", next + next);
    }
    tree.write("common/" + std::to_string(levels) + ".velk", "wait 0\n");
    const auto top = tree.write("top.velk", "include \"common/0.velk\"\n");
    const std::string output = (tree.dir / "output.txt").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child sends its stderr to a file that the parent reads afterwards. It leaves by
        // _exit, so that the copied ScriptTree's destructor does not run in the child and delete
        // the files under the parent.
        if (!std::freopen(output.c_str(), "w", stderr)) _exit(99);
        execl(VELK_BINARY, VELK_BINARY, "--headless", "--data-dir", (tree.dir / "data").c_str(), "--script",
              top.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. The output then lacks the expected message, and the last
        // check fails.
        _exit(98);
    }
    // Gives the game time to start and be in the middle of loading when the signal arrives.
    sleep(1);
    kill(pid, SIGTERM);
    int status = 0;
    bool ended = false;
    // Waits at most 100 times a tenth of a second, about 10 s. With WNOHANG waitpid returns 0
    // while the child still runs and its pid once it has ended, so a game that ignores the signal
    // cannot hang the test.
    for (int tenth = 0; tenth < 100 && !ended; ++tenth) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) usleep(100000);
    }
    // A child that did not stop is killed and waited for, so it is neither left running nor still
    // writing into the folder when the tree is removed.
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(ended) << "still loading 10 s after the signal";
    std::ifstream said(output);
    const std::string text((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
    // Ending is not enough: SIGTERM's default action would also end the process, but without a
    // word. The message shows that the loader noticed the signal itself.
    EXPECT_NE(text.find("loading stopped"), std::string::npos) << text;
}

}  // namespace
