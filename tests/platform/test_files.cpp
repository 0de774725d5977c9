// Sequential files: reading items, writing lines, the error codes that reach the handler,
// drive letters and the atomic replacement of a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/machine/machine.h"
#include "platform/run.h"
#include "platform/text.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// The platform's file calls take no handle: openInput or openOutput sets the current file, the
// reads and writes that follow use it, and close ends it. The tests call them with names as the
// program writes them, while the TestMachine's writeFile and readFile set up and inspect the data
// directory directly. A failure reaches the error handler as a number, and the Resume value it
// returns either repeats the operation or gives it up; with no handler set, a FatalError is
// thrown. Output becomes visible under its name only when close succeeds, so many tests check the
// directory as well as the return values.
std::vector<std::string> textItems(TestMachine& m, const std::string& content, int count) {
    m.writeFile("items.txt", content);
    EXPECT_TRUE(platform::openInput("items.txt"));
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back(platform::readItem());
    EXPECT_TRUE(platform::atEndOfFile());
    EXPECT_TRUE(platform::close());
    return items;
}

TEST(ReadItem, SplitsAtCommasAndLineEnds) {
    TestMachine m;
    struct Case {
        std::string content;
        std::vector<std::string> items;
    };
    // Blanks around an unquoted item are dropped, while quotes protect a comma inside them and
    // whatever follows the closing quote up to the comma is skipped. Nothing between two commas,
    // or on an empty line, is still an item. The byte 0x1a ends the file, and bytes from 0x80 up
    // come back unchanged.
    const std::vector<Case> cases = {
        {"temp\r\nc\r\n", {"temp", "c"}},
        {"temp\nc\n", {"temp", "c"}},
        {"a,b,c\r\n", {"a", "b", "c"}},
        {"   lead, trail   \r\n", {"lead", "trail"}},
        {"\"with, comma\",next\r\n", {"with, comma", "next"}},
        {"  \"quoted\"  ,x\n", {"quoted", "x"}},
        {"\"a\"junk,b\n", {"a", "b"}},
        {"a,,b\n", {"a", "", "b"}},
        {"\r\nafter empty\r\n", {"", "after empty"}},
        {"no line end", {"no line end"}},
        {"\xb1\xb2\x81\x40,x\r\n", {"\xb1\xb2\x81\x40", "x"}},
        {"last\r\n\x1a", {"last"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textItems(m, c.content, static_cast<int>(c.items.size())), c.items)
            << "content: " << c.content;
}

TEST(ReadItem, NumbersEndAtBlanksCommasAndLineEnds) {
    TestMachine m;
    // In " 0  2 -1 ,7" blanks separate the numbers, but the blank before the comma belongs to the
    // end of -1. The comma therefore does not produce an empty item, and the next number is 7.
    m.writeFile("rec.qso", " 60 \r\n 50 \r\n 3 \r\nY\r\n 0  2 -1 ,7,1.5\r\n 1234.56789012345  8 \n");
    ASSERT_TRUE(platform::openInput("rec.qso"));
    EXPECT_EQ(platform::readNumberItem(), 60);
    EXPECT_EQ(platform::readNumberItem(), 50);
    EXPECT_EQ(platform::readNumberItem(), 3);
    // Reading 3 also took the blank and the line end after it; otherwise this would return an
    // empty item.
    EXPECT_EQ(platform::readItem(), "Y");
    for (double expected : {0.0, 2.0, -1.0, 7.0, 1.5, 1234.56789012345, 8.0})
        EXPECT_EQ(platform::readNumberItem(), expected);
    // The blank and line end behind the last number have been taken along with it, so nothing is
    // left to read.
    EXPECT_TRUE(platform::atEndOfFile());
    EXPECT_TRUE(platform::close());
}

TEST(ReadItem, ANumberItemThatIsNotWhollyADecimalNumberIsError13AndIsTaken) {
    TestMachine m;
    // More is accepted here than by decimalValue: a leading plus, D or d as the exponent letter,
    // so that 25d-1 is 2.5, and an empty item, which is 0 without an error. A number too large for
    // a double, such as 1e999, is refused like text.
    const struct {
        const char* item;
        std::optional<double> value;  // nothing: error 13
    } cases[] = {
        {"7", 7},       {"-3", -3},    {"+2", 2},      {"1.5", 1.5}, {".5", 0.5},   {"2.", 2},
        {"1e3", 1000},  {"1D3", 1000}, {"25d-1", 2.5}, {"", 0},      {"x", {}},     {"1AAAA", {}},
        {"32junk", {}}, {"abc", {}},   {"0x10", {}},   {"21x", {}},  {"inf", {}},   {"nan", {}},
        {"1e", {}},     {"+-1", {}},   {"--1", {}},    {"+", {}},    {"1e999", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The 9 behind the item shows where reading goes on after an error.
        m.writeFile("numbers.txt", std::string(c.item) + ",9\r\n");
        std::vector<int> codes;
        platform::setErrorHandler([&](int code) {
            codes.push_back(code);
            return platform::Resume::next;
        });
        ASSERT_TRUE(platform::openInput("numbers.txt"));
        const double value = platform::readNumberItem();
        if (c.value) {
            EXPECT_TRUE(codes.empty());
            EXPECT_EQ(value, *c.value);
        } else {
            EXPECT_EQ(codes, std::vector<int>{13});
        }
        EXPECT_EQ(platform::readNumberItem(), 9);  // the bad item was taken
        EXPECT_TRUE(platform::close());
        // The handler refers to codes, which ends with this pass of the loop.
        platform::clearErrorHandler();
    }
    m.writeFile("numbers.txt", "12abc\r\n");
    ASSERT_TRUE(platform::openInput("numbers.txt"));
    // With the handler cleared, the same error is thrown, and its message gives the file, the
    // reason and the number.
    EXPECT_EQ(fatalMessageOf([] { platform::readNumberItem(); }), "numbers.txt: not a number (error 13)");
}

TEST(ReadItem, PastTheEndIsError62ToTheHandler) {
    TestMachine m;
    m.writeFile("short.txt", " 5 \r\n");
    std::vector<int> codes;
    platform::setErrorHandler([&](int code) {
        codes.push_back(code);
        return platform::Resume::next;
    });
    ASSERT_TRUE(platform::openInput("short.txt"));
    EXPECT_EQ(platform::readNumberItem(), 5);
    // When the handler gives up the read, the caller gets 0 or an empty string. These look like
    // real items, so only the code tells them apart; each further read reports 62 again.
    EXPECT_EQ(platform::readNumberItem(), 0);
    EXPECT_EQ(platform::readItem(), "");
    EXPECT_EQ(codes, (std::vector<int>{62, 62}));
    EXPECT_TRUE(platform::close());
}

TEST(ReadItem, WithoutAHandlerAFailureEndsTheProgramNamingTheFile) {
    TestMachine m;
    try {
        (void)platform::openInput("country.dat");
        FAIL() << "no error";
    } catch (const platform::FatalError& e) {
        // The exact wording is left open here; the message only has to contain the name of the
        // file and the error number.
        EXPECT_NE(std::string(e.what()).find("country.dat"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("53"), std::string::npos) << e.what();
    }
    m.writeFile("one.txt", "x\r\n");
    ASSERT_TRUE(platform::openInput("one.txt"));
    platform::readItem();
    EXPECT_THROW(platform::readItem(), platform::FatalError);
}

TEST(WriteLine, WritesItemsInTheNumberFormWithCrLf) {
    TestMachine m;
    ASSERT_TRUE(platform::openOutput("out.txt"));
    EXPECT_TRUE(platform::writeLine({std::string("JA1ABC")}));
    EXPECT_TRUE(platform::writeLine({5.0}));
    // A number is written with a blank or a minus sign in front and a blank behind. The three
    // items are " 0 ", " 3 " and "-2 ", which join to " 0  3 -2 ". Text is written as it is,
    // without quotes or separators.
    EXPECT_TRUE(platform::writeLine({0.0, 3.0, -2.0}));
    EXPECT_TRUE(platform::writeLine({std::string("a"), 51.5, std::string("b")}));
    // An empty list still writes its line end.
    EXPECT_TRUE(platform::writeLine({}));
    EXPECT_TRUE(platform::close());
    EXPECT_EQ(m.readFile("out.txt"), "JA1ABC\r\n 5 \r\n 0  3 -2 \r\na 51.5 b\r\n\r\n");
}

TEST(WriteLine, WhatIsWrittenReadsBackTheSame) {
    TestMachine m;
    ASSERT_TRUE(platform::openOutput("round.txt"));
    EXPECT_TRUE(platform::writeLine({std::string("temp")}));
    EXPECT_TRUE(platform::writeLine({std::string("c")}));
    EXPECT_TRUE(platform::writeLine({3.0}));
    // The blanks written around each number are what lets the reader split this line into three
    // items again.
    EXPECT_TRUE(platform::writeLine({1.0, 2.0, 1234.5}));
    EXPECT_TRUE(platform::close());
    ASSERT_TRUE(platform::openInput("round.txt"));
    EXPECT_EQ(platform::readItem(), "temp");
    EXPECT_EQ(platform::readItem(), "c");
    EXPECT_EQ(platform::readNumberItem(), 3);
    EXPECT_EQ(platform::readNumberItem(), 1);
    EXPECT_EQ(platform::readNumberItem(), 2);
    EXPECT_EQ(platform::readNumberItem(), 1234.5);
    EXPECT_TRUE(platform::atEndOfFile());
    EXPECT_TRUE(platform::close());
}

// Runs an operation with a handler that gives up every failing step, and returns the first error
// number, or 0 when nothing failed. Keeping the first matters because an operation of several
// steps can fail again after the step that counts.
int firstCode(const std::function<void()>& operation) {
    int code = 0;
    platform::setErrorHandler([&](int c) {
        if (!code) code = c;
        return platform::Resume::next;
    });
    operation();
    // The handler refers to the local code, so it must not stay set after this function returns.
    platform::clearErrorHandler();
    (void)platform::close();  // what the operation left open goes, written whole or not
    return code;
}

TEST(FileErrors, PathsAndFaultsGiveTheirCodes) {
    TestMachine m;
    m.writeFile("condex/condex.jan", "1\r\n");
    fs::create_directories(m.dataDir() / "drives" / "a");
    struct Case {
        const char* what;
        std::function<void()> operation;
        int code;
    };
    // A missing file in a folder that exists is 53, a missing folder is 76. A path with ".." is
    // also 76, both on a drive and behind a folder that does exist, such as condex.
    const std::vector<Case> cases = {
        {"missing file", [] { (void)platform::openInput("nothing.dat"); }, 53},
        {"missing folder", [] { (void)platform::openInput("nowhere\\x.dat"); }, 76},
        {"missing folder for output", [] { (void)platform::openOutput("nowhere\\x.dat"); }, 76},
        {"dot dot", [] { (void)platform::openInput("..\\secret"); }, 76},
        {"dot dot inside", [] { (void)platform::openOutput("condex\\..\\..\\x"); }, 76},
        {"dot dot on a drive", [] { (void)platform::openOutput("a:..\\x"); }, 76},
        {"write-protected",
         [] {
             // A simulated fault is tied to a drive letter, an error number and the step at which
             // it strikes.
             machine::simulateFileFault('a', 70, machine::FaultPoint::openOutput);
             (void)platform::openOutput("a:\\JA1ABC.QSO");
         },
         70},
        {"disk full",
         [] {
             // A name without a drive letter belongs to drive c. The open succeeds here and the
             // error comes from writeLine.
             machine::simulateFileFault('c', 61, machine::FaultPoint::write);
             (void)platform::openOutput("full.txt");
             (void)platform::writeLine({std::string("x")});
         },
         61},
        {"not ready",
         [] {
             machine::simulateFileFault('b', 71, machine::FaultPoint::openInput);
             (void)platform::openInput("b:\\x");
         },
         71},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstCode(c.operation), c.code) << c.what;
        // A fault still set would strike in the next case too.
        machine::clearFileFaults();
    }
    // The line given up on would leave the file incomplete: it is not made.
    EXPECT_FALSE(fs::exists(m.dataDir() / "full.txt"));
}

TEST(FileErrors, OnlyRegularFilesAreReadAndNoneWithoutBound) {
    TestMachine m;
    // The link points to itself, so following it never reaches a file.
    fs::create_symlink("loop.dat", m.dataDir() / "loop.dat");
    // Reading this device never comes to an end, so it has to be refused by its kind and not by
    // its size.
    fs::create_symlink("/dev/zero", m.dataDir() / "zero.dat");
    // Opening a pipe for reading normally blocks until something opens it for writing, which would
    // hang the test.
    ASSERT_EQ(::mkfifo((m.dataDir() / "fifo.dat").c_str(), 0600), 0);
    fs::create_directories(m.dataDir() / "folder.dat");
    // One byte over the limit of 16 MiB.
    m.writeFile("huge.dat", std::string((16 << 20) + 1, '1'));
    const struct {
        const char* file;
        int code;
        const char* report;
    } cases[] = {
        {"loop.dat", 75, "loop.dat: Too many levels of symbolic links (error 75)"},
        {"zero.dat", 75, "zero.dat: not a regular file (error 75)"},
        {"fifo.dat", 75, "fifo.dat: not a regular file (error 75)"},
        {"folder.dat", 75, "folder.dat: Is a directory (error 75)"},
        {"huge.dat", 7, "huge.dat: larger than 16 MiB (error 7)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(firstCode([&] { (void)platform::openInput(c.file); }), c.code);
        // The same open is made a second time because firstCode has removed its handler, and only
        // without one does the message appear.
        EXPECT_EQ(fatalMessageOf([&] { (void)platform::openInput(c.file); }), c.report);
    }
}

TEST(FileErrors, AnUnreadableFolderIsAnErrorOfItsFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    TestMachine m;
    m.writeFile("condex/condex.jan", "1\r\n");
    // Without any rights on the folder the file inside cannot even be looked up, and this has to
    // be told apart from a file that is missing.
    fs::permissions(m.dataDir() / "condex", fs::perms::none);
    EXPECT_EQ(fatalMessageOf([] { (void)platform::openInput("condex\\condex.jan"); }),
              "condex\\condex.jan: Permission denied (error 70)");
    // The rights are given back so that the folder can be entered and removed again.
    fs::permissions(m.dataDir() / "condex", fs::perms::owner_all);
}

TEST(FileErrors, SystemErrorsMapToTheirCodes) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    TestMachine m;
    m.writeFile("locked/x.txt", "x");
    // The folder can be listed and entered but takes no new entries. The file exists, so 70 comes
    // from the refused access and not from a missing name.
    fs::permissions(m.dataDir() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(firstCode([] { (void)platform::openOutput("locked\\x.txt"); }), 70);
    fs::permissions(m.dataDir() / "locked", fs::perms::owner_all);
}

TEST(FileErrors, RetryRepeatsTheFailingOperation) {
    TestMachine m;
    // The last argument is how often the fault strikes: the open fails twice and succeeds at the
    // third try, the write fails once. That gives the codes 70, 70, 61.
    machine::simulateFileFault('c', 70, machine::FaultPoint::openOutput, 2);
    machine::simulateFileFault('c', 61, machine::FaultPoint::write, 1);
    std::vector<int> codes;
    platform::setErrorHandler([&](int code) {
        codes.push_back(code);
        return platform::Resume::retry;
    });
    EXPECT_TRUE(platform::openOutput("retry.txt"));
    EXPECT_TRUE(platform::writeLine({std::string("once")}));
    EXPECT_TRUE(platform::close());
    EXPECT_EQ(codes, (std::vector<int>{70, 70, 61}));
    // The repeated write leaves a single line, so the failed try added nothing to the file.
    EXPECT_EQ(m.readFile("retry.txt"), "once\r\n");
}

TEST(FileErrors, AHandlerMayOpenAnotherFileAndGoOn) {
    TestMachine m;
    m.writeFile("temp.qso", " 60 \r\n");
    platform::setErrorHandler([](int code) {
        // The handler opens a file while the failed open is still being dealt with. That file
        // stays the current one: the outer call returns false, yet the next read takes 60 from
        // temp.qso.
        if (code == 53) (void)platform::openInput("temp.qso");
        return platform::Resume::next;
    });
    EXPECT_FALSE(platform::openInput("JA1ABC.QSO"));
    EXPECT_EQ(platform::readNumberItem(), 60);
    EXPECT_TRUE(platform::close());
}

TEST(Drives, LettersMapToTheirDirectories) {
    TestMachine m;
    // Each file contains the path it was written under, so its content shows which path led to it.
    auto writeTo = [](const std::string& path) {
        EXPECT_TRUE(platform::openOutput(path));
        EXPECT_TRUE(platform::writeLine({path}));
        EXPECT_TRUE(platform::close());
    };
    writeTo("a:\\JA1ABC.QSO");
    writeTo("B:JA1XYZ.QSO");
    // Drive c, a path with no drive letter and a leading backslash all lead to the data directory
    // itself, while a and b have folders below drives. Upper and lower case letters mean the same
    // drive.
    writeTo("C:\\op.dat");
    writeTo("c:sub.txt");
    writeTo("\\root.txt");
    EXPECT_EQ(m.readFile("drives/a/JA1ABC.QSO"), "a:\\JA1ABC.QSO\r\n");
    EXPECT_EQ(m.readFile("drives/b/JA1XYZ.QSO"), "B:JA1XYZ.QSO\r\n");
    EXPECT_EQ(m.readFile("op.dat"), "C:\\op.dat\r\n");
    EXPECT_EQ(m.readFile("sub.txt"), "c:sub.txt\r\n");
    EXPECT_EQ(m.readFile("root.txt"), "\\root.txt\r\n");
}

TEST(Drives, AConfiguredDriveThatIsMissingIsNotReady) {
    TestMachine m;
    machine::Config config;
    config.dataDir = m.dataDir();
    const fs::path stick = m.dataDir() / "stick";
    config.driveDir = [stick](char) { return stick; };
    // Starting the machine again on the same backend puts the new drive setting into force.
    machine::start(m.backend(), config);
    EXPECT_EQ(firstCode([] { (void)platform::openOutput("a:\\X.QSO"); }), 71);
    // The folder is made without another start, and the same path then works, so a drive's
    // presence is not fixed when the machine starts.
    fs::create_directories(stick);
    EXPECT_EQ(firstCode([] {
                  (void)platform::openOutput("a:\\X.QSO");
                  (void)platform::writeLine({std::string("on the stick")});
              }),
              0);
    EXPECT_EQ(m.readFile("stick/X.QSO"), "on the stick\r\n");
}

// The game checks a drive before it asks the user to insert a disk that cannot come.
TEST(Drives, AMissingDriveIsToldByItsDirectorysName) {
    TestMachine m;
    machine::Config config;
    config.dataDir = m.dataDir();
    // The name begins with a letter outside ASCII on purpose, to see how it comes back as the
    // program's text.
    const fs::path stick = m.dataDir() / "Ünter stick";
    config.driveDir = [stick](char) { return stick; };
    machine::start(m.backend(), config);
    EXPECT_TRUE(platform::driveExists('c'));
    EXPECT_FALSE(platform::driveExists('a'));
    // A letter the program's character set does not have becomes one question mark, although it
    // takes two bytes in UTF-8. The rest of the path is kept.
    EXPECT_EQ(platform::toUtf8(platform::driveDirectoryName('A')), (m.dataDir() / "?nter stick").string());
    fs::create_directories(stick);
    EXPECT_TRUE(platform::driveExists('A'));
}

TEST(Drives, NamesMatchWithoutRegardToCase) {
    TestMachine m;
    m.writeFile("temp.qso", "lower\r\n");
    m.writeFile("CONDEX/CONDEX.JAN", "upper\r\n");
    ASSERT_TRUE(platform::openInput("TEMP.QSO"));
    EXPECT_EQ(platform::readItem(), "lower");
    // The first file has not been closed; opening another for input simply takes its place. Here
    // the folder's name differs in case as well as the file's.
    ASSERT_TRUE(platform::openInput("condex\\condex.jan"));
    EXPECT_EQ(platform::readItem(), "upper");
    EXPECT_TRUE(platform::close());
    // Writing under another case replaces the file that is there.
    ASSERT_TRUE(platform::openOutput("TEMP.QSO"));
    EXPECT_TRUE(platform::writeLine({std::string("replaced")}));
    EXPECT_TRUE(platform::close());
    EXPECT_EQ(m.readFile("temp.qso"), "replaced\r\n");
    // A second file differing only in case would leave two candidates for later reads.
    EXPECT_FALSE(fs::exists(m.dataDir() / "TEMP.QSO"));
}

TEST(AtomicReplace, TheOldFileStaysUntilTheNewOneIsComplete) {
    TestMachine m;
    m.writeFile("JA1ABC.QSO", "old\r\n");
    ASSERT_TRUE(platform::openOutput("JA1ABC.QSO"));
    EXPECT_TRUE(platform::writeLine({std::string("new")}));
    // The new line has been accepted, but until close the name still leads to the old content.
    EXPECT_EQ(m.readFile("JA1ABC.QSO"), "old\r\n");
    ASSERT_TRUE(platform::close());
    EXPECT_EQ(m.readFile("JA1ABC.QSO"), "new\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(m.dataDir())) ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST(AtomicReplace, AFailureBetweenWritingAndReplacingKeepsTheOldFile) {
    TestMachine m;
    m.writeFile("JA1ABC.QSO", "old\r\n");
    // The fault strikes when all lines are written but the old file has not yet been replaced.
    machine::simulateFileFault('c', 61, machine::FaultPoint::close);
    EXPECT_EQ(firstCode([] {
                  (void)platform::openOutput("JA1ABC.QSO");
                  (void)platform::writeLine({std::string("new")});
                  EXPECT_FALSE(platform::close());
              }),
              61);
    EXPECT_EQ(m.readFile("JA1ABC.QSO"), "old\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(m.dataDir())) ++entries;
    // The one entry is the old file, so the unfinished temporary was removed.
    EXPECT_EQ(entries, 1);
    // Retried after the fault clears, the save completes.
    platform::setErrorHandler([](int) {
        // The fault is taken away before the retry, so the repeated close can go through. The
        // lines already written are kept for it and need not be written again.
        machine::clearFileFaults();
        return platform::Resume::retry;
    });
    machine::simulateFileFault('c', 72, machine::FaultPoint::close);
    EXPECT_TRUE(platform::openOutput("JA1ABC.QSO"));
    EXPECT_TRUE(platform::writeLine({std::string("new")}));
    EXPECT_TRUE(platform::close());
    EXPECT_EQ(m.readFile("JA1ABC.QSO"), "new\r\n");
}

// A save that fails at any step on a full disk, while its error handler saves the same file
// once more (as the save at close does when a signal comes during the message) and fails too:
// no temporary that was not written whole and synced replaces the old file.
TEST(AtomicReplace, ASaveFailingAtAnyStepWithASecondSaveInItsHandlerKeepsTheOldFile) {
    const struct {
        const char* step;
        machine::FaultPoint at;
        int goodLines;  // written before the fault strikes
    } cases[] = {
        {"opening", machine::FaultPoint::openOutput, 0},
        {"the first line", machine::FaultPoint::write, 0},
        {"the third line", machine::FaultPoint::write, 2},
        {"the close", machine::FaultPoint::close, 3},
    };
    // Results are ignored on purpose: after a failed open the writes and the close are still
    // called, and none of them may touch the old file.
    const auto save = [] {
        (void)platform::openOutput("JA1ABC.QSO");
        for (const char* line : {"one", "two", "three"}) (void)platform::writeLine({std::string(line)});
        (void)platform::close();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        TestMachine m;
        m.writeFile("JA1ABC.QSO", "old\r\n");
        bool inSecondSave = false;
        platform::setErrorHandler([&](int) {
            // The second save fails as well and calls this handler again. Without the flag each
            // failure would start another save without end.
            if (inSecondSave) return platform::Resume::next;
            inSecondSave = true;
            save();
            return platform::Resume::next;
        });
        if (c.at == machine::FaultPoint::openOutput) machine::simulateFileFault('c', 61, c.at);
        (void)platform::openOutput("JA1ABC.QSO");
        const char* const lines[] = {"one", "two", "three"};
        // The loop goes on after a failure, as a caller that ignores results would. In the case of
        // the third line, two lines succeed, the fault is set at i = 2, and the second save runs
        // inside the failing write.
        for (int i = 0; i < 3; ++i) {
            if (c.at == machine::FaultPoint::write && i == c.goodLines)
                machine::simulateFileFault('c', 61, c.at);
            (void)platform::writeLine({std::string(lines[i])});
        }
        if (c.at == machine::FaultPoint::close) machine::simulateFileFault('c', 61, c.at);
        (void)platform::close();
        // This proves that the fault did strike; without it, an old file left unchanged would say
        // little.
        EXPECT_TRUE(inSecondSave);
        EXPECT_EQ(m.readFile("JA1ABC.QSO"), "old\r\n");
        int entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(m.dataDir())) ++entries;
        EXPECT_EQ(entries, 1) << "a temporary left behind";
        machine::clearFileFaults();
    }
}

TEST(CopyFile, CopiesEveryByteAndReplacesTheTargetOnlyWhole) {
    TestMachine m;
    std::string bytes = " 60 \r\n\x1a\x00 after the mark";
    // These bytes follow a 0x1a, which ends the file for readItem. A copy must carry them all the
    // same.
    bytes += std::string(100000, '\xff');
    m.writeFile("JA1ABC.QSO", bytes);
    m.writeFile("a.bak", "old");
    // The target is found without regard to case, so the existing a.bak is replaced.
    EXPECT_TRUE(platform::copyFile("JA1ABC.QSO", "A.BAK"));
    EXPECT_EQ(m.readFile("a.bak"), bytes);

    EXPECT_EQ(firstCode([] { (void)platform::copyFile("missing.qso", "a.bak"); }), 53);
    // The write fails once while the copy is being made, so the target must not appear at all, not
    // even in part.
    machine::simulateFileFault('c', 61, machine::FaultPoint::write, 1);
    EXPECT_EQ(firstCode([] { EXPECT_FALSE(platform::copyFile("JA1ABC.QSO", "other.bak")); }), 61);
    EXPECT_FALSE(fs::exists(m.dataDir() / "other.bak"));
    EXPECT_EQ(m.readFile("a.bak"), bytes);
}

TEST(AtomicReplace, AnOpenOutputDiscardedByARestartLeavesTheOldFile) {
    TestMachine m;
    m.writeFile("op.dat", "temp\r\n");
    EXPECT_TRUE(platform::openOutput("op.dat"));
    EXPECT_TRUE(platform::writeLine({std::string("half")}));
    machine::Config config;
    config.dataDir = m.dataDir();
    // The output is still open when the machine starts again. It was never closed, so it never
    // takes the place of the old file.
    machine::start(m.backend(), config);
    EXPECT_EQ(m.readFile("op.dat"), "temp\r\n");
}

// A log is only ever added to: tags in any case count, a tail a crash cut short goes to
// ".bak" before it is dropped, a file that is no log is left alone (54), and a link's
// target is appended to like any file.
TEST(AppendRecord, AddsToALogAndNeverLosesWhatIsThere) {
    const std::string header = "log\r\n<EOH>\r\n";
    const std::string record = "<CALL:4>W1AW <EOR>\r\n";
    // The last end mark, of header or record, decides what is complete; what stands behind it and
    // its line end is the tail. Without a mark, "lo" matches the start of the header and
    // "<CALL:6>DL" is an unfinished record, so both are backed up and the log starts afresh with
    // its header. The notes are neither and are refused.
    const struct {
        const char* what;
        std::string before;
        std::string after;  // "" for: left as it was
        std::string backup;
        int code;
    } cases[] = {
        {"no file yet", "", header + record, "", 0},
        {"lower-case tags", "x\r\n<eoh>\r\n<call:2>K1 <eor>\r\n",
         "x\r\n<eoh>\r\n<call:2>K1 <eor>\r\n" + record, "", 0},
        {"a tail cut short", header + "<CALL:2>K1 <EOR>\r\n<CALL:6>DL1",
         header + "<CALL:2>K1 <EOR>\r\n" + record, "<CALL:6>DL1", 0},
        {"a header cut short", "lo", header + record, "lo", 0},
        {"a headerless record cut short", "<CALL:6>DL", header + record, "<CALL:6>DL", 0},
        {"no log at all", "my notes\r\nline two\r\n", "", "", 54},
        {"another logger's LF ends", "x\n<EOH>\n<CALL:2>K1 <EOR>\n", "x\n<EOH>\n<CALL:2>K1 <EOR>\n" + record,
         "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        // An empty content stands for a file that does not exist, so none is made.
        if (!c.before.empty()) m.writeFile("JA1ABC.adi", c.before);
        const int code = firstCode([&] {
            (void)platform::appendRecord("JA1ABC.adi", header, record, {"<EOH>", "<EOR>"});
        });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(m.readFile("JA1ABC.adi"), c.after.empty() ? c.before : c.after);
        // A backup must not appear where nothing was dropped, just as it must appear where
        // something was.
        EXPECT_EQ(fs::exists(m.dataDir() / "JA1ABC.adi.bak"), !c.backup.empty());
        if (!c.backup.empty()) {
            EXPECT_EQ(m.readFile("JA1ABC.adi.bak"), c.backup);
        }
    }
    // Through a link: the target grows when it is a log, and is left alone when it is not.
    for (const std::string& target : {header, std::string("notes\r\n")}) {
        TestMachine m;
        m.writeFile("elsewhere.txt", target);
        // The log's name is a link here, and the content is in another file.
        fs::create_symlink("elsewhere.txt", m.dataDir() / "JA1ABC.adi");
        const int code = firstCode([&] {
            (void)platform::appendRecord("JA1ABC.adi", header, record, {"<EOH>", "<EOR>"});
        });
        // Putting a new file in the link's place would leave the target without the record, so the
        // link itself has to survive.
        EXPECT_TRUE(fs::is_symlink(m.dataDir() / "JA1ABC.adi"));
        EXPECT_EQ(m.readFile("elsewhere.txt"), code == 0 ? target + record : target) << target;
        EXPECT_EQ(code, target == header ? 0 : 54);
    }
}

// Only the log's end is read: a log far over any bound a whole read keeps is added to, and a
// tail cut short is found however far back its last end mark stands, one across the blocks the
// end is read in included.
TEST(AppendRecord, ALogOfAnyLengthIsAddedTo) {
    const std::string header = "log\r\n<EOH>\r\n";
    const std::string record = "<CALL:4>W1AW <EOR>\r\n";
    const std::string line = "<CALL:2>K1 <EOR>\r\n";
    // The log is grown past 17 MiB, more than the 16 MiB that openInput accepts.
    std::string big = header;
    while (big.size() < (17u << 20)) big += line;
    // The third case depends on this being the size of the blocks in which the end of the log is
    // read; it has to follow that size if it changes.
    const std::size_t block = 64 * 1024;
    // In the second case the tail is three blocks and 11 bytes long, so the last mark lies in the
    // fourth block from the end. In the third the tail is 4 bytes short of a block: the last block
    // begins with "R>" and the line end, and "<EO" is in the block before.
    const struct {
        const char* what;
        std::string complete, cut;
    } cases[] = {
        {"17 MiB of records", big, ""},
        {"a long tail cut short", header + line, "<CALL:6>DL1" + std::string(3 * block, 'x')},
        {"a mark across two blocks", header + line, std::string(block - 4, 'y')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        m.writeFile("JA1ABC.adi", c.complete + c.cut);
        const int code = firstCode([&] {
            (void)platform::appendRecord("JA1ABC.adi", header, record, {"<EOH>", "<EOR>"});
        });
        EXPECT_EQ(code, 0);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of many
        // megabytes, as EXPECT_EQ would.
        EXPECT_TRUE(m.readFile("JA1ABC.adi") == c.complete + record);
        EXPECT_EQ(fs::exists(m.dataDir() / "JA1ABC.adi.bak"), !c.cut.empty());
        if (!c.cut.empty()) {
            EXPECT_TRUE(m.readFile("JA1ABC.adi.bak") == c.cut);
        }
    }
}

}  // namespace
