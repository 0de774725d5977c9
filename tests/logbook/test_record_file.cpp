// The record file on the virtual machine: its format, the reader's tolerance, merging, the
// fall-back to temp.qso, records that cannot be read whole, file names from call signs, the
// disk-error messages and the atomic replace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "logbook/problem_message.h"
#include "logbook/record_file.h"
#include "logbook/record_name.h"
#include "logbook/record_text.h"
#include "platform/input.h"
#include "platform/machine/machine.h"
#include "platform/run.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "screen/key_bar.h"
#include "screen/main_screen_drawing.h"
#include "state/core_state.h"
#include "support/test_machine.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Ends any wait that runs far beyond what a test needs (a message nobody answers), so that a
// fault shows as a failure instead of a hang.
struct Watchdog : machine::InputSource {
    // Machine time at which the run is closed. SetUp moves it well ahead; left at 0, the first
    // delivery would already ask for the close.
    double limit = 0;
    // The limit is the sole event this source announces, so a wait with no key pending runs
    // forward to it and is then ended by deliverUntil.
    double nextEventTime() override { return limit; }
    void deliverUntil(double t) override {
        if (t >= limit) machine::requestClose();
    }
    void atStepBoundary() override {}
};

// What a record file holds, written out by hand rather than by the code under test.
struct RecordValues {
    // These defaults are all values the reader accepts, so a test changes one field and knows that
    // any complaint comes from that field.
    std::string speed = "60", dot = "75", band = "3", mode = "N";
    // 5 bands x (350 + 40 + 90) cells = 2400 counts. With four header items before them and two
    // calibrations after them, a whole record has 2406 items.
    std::vector<std::string> counts = std::vector<std::string>(2400, "0");
    // The speed constant and the loop calibration. No line end precedes the first, so it closes
    // the count line, and a whole record has six lines rather than seven.
    std::string tail = " 77935 \r\n 4 ";

    // Each count gets a blank on both sides, so a one-digit count takes three characters. Tests
    // that cut the text or look up a cell by offset rely on that width. The mode letter stands
    // without blanks.
    std::string text() const {
        std::string line5;
        for (const std::string& c : counts) line5 += " " + c + " ";
        return " " + speed + " \r\n " + dot + " \r\n " + band + " \r\n" + mode + "\r\n" + line5 + tail +
               "\r\n";
    }
};

// Position of a cell in line 5's counts.
constexpr int dxccAt(int band, int country) { return (band - 1) * 350 + country - 1; }
// The tables follow one another, each with its five bands in turn. The first takes 5 x 350 = 1750
// cells, so cqAt(1, 1) is 1750 and cqAt(2, 25) is 1750 + 40 + 24 = 1814.
constexpr int cqAt(int band, int zone) { return 1750 + (band - 1) * 40 + zone - 1; }
// Starts at 1750 + 5 x 40 = 1950. The last cell, ituAt(5, 90), is 1950 + 360 + 89 = 2399, the end
// of the 2400 counts.
constexpr int ituAt(int band, int zone) { return 1950 + (band - 1) * 90 + zone - 1; }

// Gives each test a machine of its own, a state for the call JA1ABC on drive c, and the watchdog
// as input source. Tests queue keys, run one step, then look at the keys left, the screen, the
// files and the state.
class RecordFile : public ::testing::Test {
protected:
    // The language is fixed when the machine is built, so a fixture for another language passes it
    // here instead of changing it in SetUp.
    explicit RecordFile(platform::Language language = platform::Language::japanese)
        : m({.language = language}) {}

    TestMachine m;
    Watchdog watchdog;
    CoreState s;

    void SetUp() override {
        // The limit counts from the machine's present time, so it allows the same span whatever
        // the clock shows at the start.
        watchdog.limit = machine::now() + 3600;
        machine::setInputSource(&watchdog);
        s.operatorCall = "JA1ABC";
        // Files of drive c lie directly in the data directory; those of another drive lie under
        // drives/ and its letter in lower case.
        s.recordDrive = "c";
        s.screen = &mainScreenDrawing();
    }

    // Keys waiting before a step; afterwards, whether the step waited for them.
    void pressKeys(int n) {
        // Keys are queued before the step because the step runs to its end inside the test; nobody
        // could press one while it waits.
        for (int i = 0; i < n; ++i) machine::pressCharacter('\r');
    }
    // True after a step that waited for no key, which is how tests show that no message came up.
    // False means the step took the queued keys.
    bool keysLeft() { return !platform::pollKey().empty(); }

    std::string screen() const { return m.screenText(); }
    bool exists(const std::string& relative) const { return fs::exists(m.dataDir() / relative); }
};

// A state with a different count in every cell of every table and band.
void fillEveryCell(CoreState& s) {
    // Bands, countries and zones count from 1 in the state, while the position helpers for the
    // file return indices from 0.
    for (int band = 1; band <= 5; ++band) {
        // Values run from 0 to 299, so the file gets counts of one, two and three digits. Band 1
        // begins (7 + 1) % 300 = 8, then 9, 10, and country 293 gives 0.
        for (int k = 1; k <= 350; ++k)
            s.dxccWorked[band][k] = static_cast<std::int16_t>((band * 7 + k) % 300);
        for (int z = 1; z <= 40; ++z) s.cqWorked[band][z] = static_cast<std::int16_t>(band * 100 + z);
        // Values from 32676 down to 32227, close to the 16-bit maximum of 32767, so that
        // five-digit counts also have to survive the file.
        for (int z = 1; z <= 90; ++z) s.ituWorked[band][z] = static_cast<std::int16_t>(32767 - band * 90 - z);
    }
}

}  // namespace

TEST_F(RecordFile, SavedRecordReadsBackWithEveryCountAndSetting) {
    fillEveryCell(s);
    s.sendSpeedCpm = 90;
    s.keyDotTicks = 123;
    s.bandIndex = 2;
    s.wabunMode = true;
    // Compared for exact equality after the read, so the saved text must carry enough digits to
    // give back the same double.
    s.speedTimer = 77935.123456789012;
    s.loopCalibration = 8;
    saveRecord(s);

    // Six lines for 2406 items: four header lines, the counts together with the speed constant,
    // and the loop calibration.
    const std::vector<std::string> lines = linesOf(m.readFile("JA1ABC.QSO"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], " 90 ");
    EXPECT_EQ(lines[1], " 123 ");
    EXPECT_EQ(lines[2], " 2 ");
    EXPECT_EQ(lines[3], "Y");
    EXPECT_TRUE(lines[4].starts_with(" 8  9  10 "));  // two blanks between counts
    EXPECT_EQ(lines[5], " 8 ");

    // Reading into a fresh state makes sure the values compared below come from the file and not
    // from what s still held.
    CoreState r;
    r.operatorCall = "JA1ABC";
    r.recordDrive = "c";
    pressKeys(1);
    readRecord(r);
    EXPECT_TRUE(keysLeft()) << "a whole record reads without a message";
    EXPECT_EQ(r.dxccWorked, s.dxccWorked);
    EXPECT_EQ(r.cqWorked, s.cqWorked);
    EXPECT_EQ(r.ituWorked, s.ituWorked);
    EXPECT_EQ(r.sendSpeedCpm, 90);
    EXPECT_EQ(r.keyDotTicks, 123);
    EXPECT_EQ(r.bandIndex, 2);
    EXPECT_TRUE(r.wabunMode);
    EXPECT_EQ(r.speedTimer, s.speedTimer);
    EXPECT_EQ(r.loopCalibration, 8);
}

TEST_F(RecordFile, ProgressLineNamesTheCall) {
    // Only temp.qso exists here, yet the progress line shows the operator's call and not the name
    // of the file that is read.
    m.writeFile("temp.qso", RecordValues{}.text());
    readRecord(s);
    EXPECT_NE(screen().find("      交信記録デ－タ読み込み  (JA1ABC)"), std::string::npos);
}

TEST_F(RecordFile, BlanksCommasAndLineEndsAllSeparateNumbers) {
    std::string counts;
    // The separator changes with i % 3: a comma, a tab with a blank, or a line end. The counts
    // thus spread over many lines, and the reader has to go by items, not by lines.
    for (int i = 0; i < 2400; ++i)
        counts += std::to_string(i % 17) + (i % 3 == 0 ? "," : i % 3 == 1 ? "\t " : "\r\n");
    // The header mixes missing blanks, a blank before a comma and an empty line. The final 16 has
    // no line end, so the end of the file must also end a number.
    m.writeFile("JA1ABC.QSO", "70\r\n 80 ,\r\n\r\n4\r\nY\r\n" + counts + "  1234.5\r\n16");
    pressKeys(1);
    readRecord(s);
    EXPECT_TRUE(keysLeft());
    EXPECT_EQ(s.sendSpeedCpm, 70);
    EXPECT_EQ(s.keyDotTicks, 80);
    EXPECT_EQ(s.bandIndex, 4);
    EXPECT_TRUE(s.wabunMode);
    EXPECT_EQ(s.dxccWorked[1][1], 0);
    EXPECT_EQ(s.dxccWorked[1][2], 1);
    // Index 1750 is the first cell after the 5 x 350 before it; 1750 % 17 = 16. The last cell
    // below has index 2399 and holds 2. One item lost or gained on the way would shift both.
    EXPECT_EQ(s.cqWorked[1][1], 1750 % 17);
    EXPECT_EQ(s.ituWorked[5][90], 2399 % 17);
    EXPECT_EQ(s.speedTimer, 1234.5);
    EXPECT_EQ(s.loopCalibration, 16);
}

TEST_F(RecordFile, EmptyModeLineStaysEmpty) {
    s.wabunMode = false;
    // The mode text for English is kept in the state and written as it stands, so the fourth line
    // of this record is empty.
    s.wabunOffText = "";
    saveRecord(s);
    // Mode and band are moved away from the saved values, so the checks pass only if the read sets
    // them back. The band saved was the state's initial 3.
    s.wabunMode = true;
    s.bandIndex = 1;
    readRecord(s);
    EXPECT_FALSE(s.wabunMode);
    EXPECT_EQ(s.wabunOffText, "");
    EXPECT_EQ(s.bandIndex, 3);
}

// Only "Y" is wabun mode; any other mode line is English and is saved back as it was read.
TEST_F(RecordFile, AModeLineOtherThanYIsEnglishAndSavedBackAsRead) {
    for (const char* line : {"N", "n", "y", "X"}) {
        RecordValues file;
        file.mode = line;
        m.writeFile("JA1ABC.QSO", file.text());
        // Set against the expected result, so a reader that leaves the mode alone for an unknown
        // letter would fail.
        s.wabunMode = true;
        readRecord(s);
        EXPECT_FALSE(s.wabunMode) << line;
        saveRecord(s);
        EXPECT_EQ(linesOf(m.readFile("JA1ABC.QSO")).at(3), line);
        // Wabun mode and back, as the player's key does it.
        flipWabunMode(s);
        flipWabunMode(s);
        // The text read from the file must outlive the spell in wabun mode; otherwise this save
        // would write some other letter than the one read.
        saveRecord(s);
        EXPECT_EQ(linesOf(m.readFile("JA1ABC.QSO")).at(3), line);
    }
}

TEST_F(RecordFile, MergeKeepsTheLargerCountAndTakesOverHeaderAndTail) {
    // Header and calibrations differ from the defaults throughout, so each taken-over value can be
    // told from one that was merely left in the state.
    RecordValues file;
    file.speed = "100";
    file.dot = "40";
    file.band = "5";
    file.mode = "Y";
    file.tail = " 5000 \r\n 16 ";
    file.counts[dxccAt(3, 10)] = "3";  // 3 into 5
    file.counts[dxccAt(3, 11)] = "0";  // 0 into 2
    file.counts[dxccAt(3, 12)] = "4";  // 4 into 1
    // Against the state below, the four zone cells merge as 3 into 5, 4 into 1, 3 into 5 and 0
    // into 2, giving 5, 4, 5 and 2.
    file.counts[cqAt(1, 25)] = "3";
    file.counts[cqAt(2, 25)] = "4";
    file.counts[ituAt(5, 45)] = "3";
    file.counts[ituAt(4, 45)] = "0";
    m.writeFile("drives/a/JA1ABC.QSO", file.text());

    s.dxccWorked[3][10] = 5;
    s.dxccWorked[3][11] = 2;
    s.dxccWorked[3][12] = 1;
    s.cqWorked[1][25] = 5;
    s.cqWorked[2][25] = 1;
    s.ituWorked[5][45] = 5;
    s.ituWorked[4][45] = 2;
    s.recordDrive = "a";
    // With merge mode on, a cell becomes the larger of the state's and the file's count. The sum
    // is not taken, so merging the same file twice would change nothing more.
    s.mergeMode = true;
    readRecord(s);

    EXPECT_EQ(s.dxccWorked[3][10], 5);
    EXPECT_EQ(s.dxccWorked[3][11], 2);
    EXPECT_EQ(s.dxccWorked[3][12], 4);
    EXPECT_EQ(s.cqWorked[1][25], 5);
    EXPECT_EQ(s.cqWorked[2][25], 4);
    EXPECT_EQ(s.ituWorked[5][45], 5);
    EXPECT_EQ(s.ituWorked[4][45], 2);
    EXPECT_EQ(s.sendSpeedCpm, 100);
    EXPECT_EQ(s.keyDotTicks, 40);
    EXPECT_EQ(s.bandIndex, 5);
    EXPECT_TRUE(s.wabunMode);
    EXPECT_EQ(s.speedTimer, 5000);
    EXPECT_EQ(s.loopCalibration, 16);
}

// The fall-back to temp.qso holds for a merge too: the count of 7 stays against the template's 0,
// while speed and calibration come from the template, and no message waits for a key.
TEST_F(RecordFile, MergeOfAMissingFileMergesTempQso) {
    RecordValues temp;
    temp.speed = "50";
    m.writeFile("temp.qso", temp.text());
    s.dxccWorked[1][1] = 7;
    s.recordDrive = "a";
    s.mergeMode = true;
    pressKeys(1);
    readRecord(s);
    EXPECT_TRUE(keysLeft());
    EXPECT_EQ(s.dxccWorked[1][1], 7);
    EXPECT_EQ(s.sendSpeedCpm, 50);
    EXPECT_EQ(s.speedTimer, 77935);
}

TEST_F(RecordFile, NewCallSignStartsFromTempQso) {
    RecordValues temp;
    temp.speed = "80";
    temp.band = "1";
    temp.mode = "Y";
    temp.counts[dxccAt(1, 5)] = "9";
    m.writeFile("temp.qso", temp.text());
    // A plain read replaces the tables instead of merging them, so this 4 must turn into the 0
    // that temp.qso holds.
    s.dxccWorked[2][2] = 4;  // what the previous operator had
    pressKeys(1);
    readRecord(s);
    EXPECT_TRUE(keysLeft());
    EXPECT_EQ(s.sendSpeedCpm, 80);
    EXPECT_EQ(s.bandIndex, 1);
    EXPECT_TRUE(s.wabunMode);
    EXPECT_EQ(s.dxccWorked[1][5], 9);
    EXPECT_EQ(s.dxccWorked[2][2], 0);
}

TEST_F(RecordFile, FileEndingAfterTheItuCountsReadsWithoutMessage) {
    RecordValues file;
    // The record stops after item 2404, the last count. Both calibrations are missing, which is
    // accepted as not measured.
    file.tail = "";
    file.counts[ituAt(5, 90)] = "2";
    m.writeFile("JA1ABC.QSO", file.text());
    // Nonzero beforehand, so the zeros expected below must be set by the read.
    s.speedTimer = 1;
    s.loopCalibration = 1;
    pressKeys(1);
    readRecord(s);
    EXPECT_TRUE(keysLeft());
    EXPECT_EQ(s.ituWorked[5][90], 2);
    EXPECT_EQ(s.speedTimer, 0);
    EXPECT_EQ(s.loopCalibration, 0);
    // A file on this list is copied aside before the next save. A record that lacks only its
    // calibrations does not belong there.
    EXPECT_TRUE(s.unreadRecordFiles.empty());
}

TEST_F(RecordFile, CalibrationsNoMeasurementGivesCountAsNotMeasured) {
    struct Case {
        const char* tail;
        double speedTimer;
        int loopCalibration;
    };
    // A failure of the first value clears both; the second is then still read. The largest
    // speed constant a calibration gives is 2833 x 2160.
    for (const Case& c : {Case{" 77935 \r\n 40000 ", 0, 0}, Case{" 77935 \r\n 2.5 ", 0, 0},
                          Case{" 77935 ", 0, 0}, Case{" -3 \r\n 4 ", 0, 4}, Case{" x \r\n 4 ", 0, 4},
                          Case{" 1.5E+05 \r\n 32000 ", 150000, 32000}, Case{" 1D+300 \r\n 4 ", 0, 4},
                          Case{" 6119281 \r\n 4 ", 0, 4}, Case{" 6119280 \r\n 4 ", 6119280, 4}}) {
        // The state is carried from case to case. The 1D+300 case, for one, follows a case that
        // left 150000 and 32000, so its 0 and 4 must come from its own read.
        RecordValues file;
        file.tail = c.tail;
        m.writeFile("JA1ABC.QSO", file.text());
        pressKeys(1);
        readRecord(s);
        EXPECT_TRUE(keysLeft()) << c.tail;
        EXPECT_EQ(s.speedTimer, c.speedTimer) << c.tail;
        EXPECT_EQ(s.loopCalibration, c.loopCalibration) << c.tail;
    }
}

TEST_F(RecordFile, TruncatedRecordKeepsWhatItHoldsAndIsCopiedAsideBeforeTheSave) {
    RecordValues whole;
    whole.counts[dxccAt(1, 3)] = "6";
    const std::string text = whole.text();
    // The counts start 5 characters after the match and take 3 each, so the search from 10 on
    // passes over the third count, the 6, and stops at the fourth. The cut leaves 4 header items
    // and 3 counts, and item 8 is the first one missing.
    const std::string truncated = text.substr(0, text.find(" 0 ", text.find("\r\nN\r\n") + 10));
    m.writeFile("JA1ABC.QSO", truncated);
    // Cells and calibrations beyond the cut must become 0 rather than keep what the state held
    // before.
    s.cqWorked[1][1] = 3;
    s.speedTimer = 500;
    pressKeys(1);
    readRecord(s);
    EXPECT_FALSE(keysLeft()) << "the message waits for a key";
    const std::string shown = screen();
    EXPECT_NE(shown.find("交信記録 JA1ABC.QSO の 8 番目から先がありません"), std::string::npos) << shown;
    EXPECT_NE(shown.find("JA1ABC.QSO.bak"), std::string::npos);
    EXPECT_EQ(s.dxccWorked[1][3], 6);
    EXPECT_EQ(s.cqWorked[1][1], 0);
    EXPECT_EQ(s.speedTimer, 0);
    EXPECT_EQ(s.sendSpeedCpm, 60);

    s.dxccWorked[1][4] = 1;
    saveRecord(s);
    // The copy holds the damaged file as it was, while the record itself is now a whole one of six
    // lines.
    EXPECT_EQ(m.readFile("JA1ABC.QSO.bak"), truncated);
    EXPECT_EQ(linesOf(m.readFile("JA1ABC.QSO")).size(), 6u);

    // Only the first save after the failed read copies the file aside.
    fs::remove(m.dataDir() / "JA1ABC.QSO.bak");
    // With the copy deleted, a second copying would show as a new .bak file. It must not happen,
    // for by now the record is the good one just saved.
    saveRecord(s);
    EXPECT_FALSE(exists("JA1ABC.QSO.bak"));
}

TEST_F(RecordFile, RecordReadUnderAnotherLetterCaseIsCopiedAsideToo) {
    m.writeFile("JA1ABC.QSO", " 60 \r\n");
    s.operatorCall = "ja1abc";
    pressKeys(1);
    readRecord(s);
    // The file was noted as unread while the call was typed in small letters. The save under
    // capitals reaches the same file, so the comparison of names must ignore letter case.
    s.operatorCall = "JA1ABC";
    saveRecord(s);
    EXPECT_EQ(m.readFile("JA1ABC.QSO.bak"), " 60 \r\n");
}

TEST_F(RecordFile, TheCopyAsideIsTheFileByteForByteWhateverTheReaderTookIn) {
    RecordValues values;
    // Every third count becomes a number from 1 to 97, so the text has items of different widths
    // and the copy cannot pass by holding zeros alone.
    for (int i = 0; i < 2400; i += 3) values.counts[i] = std::to_string(i % 97 + 1);
    std::string text = values.text();
    // An old end-of-file mark stops the reader early; a stray byte makes one value wrong.
    text.insert(text.find(" 4 ", 400), "\x1a");
    // The header takes 20 characters, so position 60 lies among the counts. This goes in after the
    // end mark, which merely moves on by one character.
    text.insert(60, "\x01");
    m.writeFile("JA1ABC.QSO", text);
    pressKeys(1);
    readRecord(s);
    saveRecord(s);
    EXPECT_EQ(m.readFile("JA1ABC.QSO.bak"), text);
}

// A bad item in a file that goes on is a bad item, not an early end, whatever is missing after
// it; the file is named as the file system spells it.
TEST_F(RecordFile, TheFirstFaultIsToldAsItIsAndTheFileAsItIsSpelt) {
    // Both files lack nearly all counts. In the first the third item is there but is no number, so
    // it is reported as a wrong value at 3 and not as an end at 4.
    const struct {
        const char* what;
        std::string text;
        const char* shown;
    } cases[] = {
        {"a bad item, then an end", " 60 \r\n 75 \r\n x \r\n",
         "交信記録 ja1abc.qso の 3 番目の値が正しくありません"},
        {"an end", " 60 \r\n 75 \r\n", "交信記録 ja1abc.qso の 3 番目から先がありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is in small letters while the call is JA1ABC, so a name built from the call
        // would show up in the message as a wrong spelling.
        fs::remove(m.dataDir() / "ja1abc.qso");
        m.writeFile("ja1abc.qso", c.text);
        // Wipes the message of the case before, which could otherwise satisfy the search of the
        // screen.
        platform::clearScreen(0);
        pressKeys(1);
        readRecord(s);
        EXPECT_NE(screen().find(c.shown), std::string::npos) << screen();
        EXPECT_NE(screen().find("元のファイルは保存の前に ja1abc.qso.bak へ写します"), std::string::npos)
            << screen();
    }
}

// What stood on a message's rows (a menu's longer prompt) does not show through it.
TEST_F(RecordFile, AMessageClearsItsRowsFirst) {
    // The old texts start in column 15 of rows 22 and 23, where the message and its prompt for a
    // key will go.
    platform::locate(23, 15);
    platform::printText("Enter the number of your choice, then Enter");
    platform::locate(22, 15);
    platform::printText("A long line that stood on the screen before the message");
    pressKeys(1);
    showProblemAndWaitForKey(s, {"Short"});
    // Offset 14 is column 15. The 65 columns must be the 5 letters of the message and 60 blanks; a
    // shorter clearing would leave the end of the old line visible.
    EXPECT_EQ(machine::textRowUtf8(22).substr(14, 65), "Short" + std::string(60, ' '));
    EXPECT_EQ(machine::textRowUtf8(23).find("choice"), std::string::npos) << machine::textRowUtf8(23);
}

TEST_F(RecordFile, EmptyRecordFileIsReportedAndReadsAsZeros) {
    m.writeFile("JA1ABC.QSO", "");
    s.dxccWorked[1][1] = 2;
    s.sendSpeedCpm = 90;
    // An empty file counts as a record that ends before item 1. It is reported, unlike a missing
    // record, which makes the reader turn to temp.qso.
    pressKeys(1);
    readRecord(s);
    EXPECT_NE(screen().find("JA1ABC.QSO の 1 番目から先がありません"), std::string::npos);
    EXPECT_EQ(s.dxccWorked[1][1], 0);
    // A header value that cannot be read leaves the state's setting in place, whereas a missing
    // count becomes 0.
    EXPECT_EQ(s.sendSpeedCpm, 90);
}

TEST_F(RecordFile, WrongValuesAreReportedAndOnlyThoseAreLeftOut) {
    struct Case {
        const char* what;
        void (*spoil)(RecordValues&);
        // Place of the bad item as the message counts it, from 1. Four header items come first and
        // the helpers count from 0, so dxccAt(2, 1) = 350 becomes item 4 + 350 + 1 = 355.
        int item;
    };
    const Case cases[] = {
        {"text among the counts", [](RecordValues& v) { v.counts[dxccAt(2, 1)] = "abc"; },
         4 + dxccAt(2, 1) + 1},
        {"count above 16 bits", [](RecordValues& v) { v.counts[dxccAt(2, 1)] = "40000"; },
         4 + dxccAt(2, 1) + 1},
        {"negative count", [](RecordValues& v) { v.counts[dxccAt(2, 1)] = "-1"; }, 4 + dxccAt(2, 1) + 1},
        {"fractional count", [](RecordValues& v) { v.counts[dxccAt(2, 1)] = "1.5"; }, 4 + dxccAt(2, 1) + 1},
        {"band out of range", [](RecordValues& v) { v.band = "9"; }, 3},
        {"speed out of range", [](RecordValues& v) { v.speed = "500"; }, 1},
        {"dot length not a number", [](RecordValues& v) { v.dot = "7x"; }, 2},
    };
    for (const Case& c : cases) {
        RecordValues file;
        file.counts[dxccAt(2, 2)] = "5";
        c.spoil(file);
        m.writeFile("JA1ABC.QSO", file.text());
        // A new state for each case, so the list of unread files starts empty. It also drops what
        // SetUp had filled in, which is therefore set again.
        s = CoreState{};
        s.screen = &mainScreenDrawing();
        s.operatorCall = "JA1ABC";
        s.recordDrive = "c";
        // Speed, dot length and band differ from the file's 60, 75 and 3. After the read, the
        // spoilt item shows the state's value and the other two show the file's.
        s.sendSpeedCpm = 110;
        s.keyDotTicks = 33;
        s.bandIndex = 2;
        s.dxccWorked[2][1] = 8;
        pressKeys(1);
        platform::clearScreen(0);
        readRecord(s);
        EXPECT_FALSE(keysLeft()) << c.what;
        EXPECT_NE(screen().find("JA1ABC.QSO の " + std::to_string(c.item) + " 番目の値が正しくありません"),
                  std::string::npos)
            << c.what << "\n"
            << screen();
        // This good count stands right behind the spoilt one, so it shows that a bad item uses up
        // exactly one place.
        EXPECT_EQ(s.dxccWorked[2][2], 5) << c.what;
        EXPECT_EQ(s.dxccWorked[2][1], 0) << c.what;
        // The speed constant stands after all the counts, so reading has gone on to the end of the
        // file despite the bad item.
        EXPECT_EQ(s.speedTimer, 77935) << c.what;
        EXPECT_EQ(s.sendSpeedCpm, c.item == 1 ? 110 : 60) << c.what;
        EXPECT_EQ(s.keyDotTicks, c.item == 2 ? 33 : 75) << c.what;
        EXPECT_EQ(s.bandIndex, c.item == 3 ? 2 : 3) << c.what;
        EXPECT_EQ(s.unreadRecordFiles, std::vector<std::string>{"JA1ABC.QSO"}) << c.what;
    }
}

// A number too many or too few in the count line, or one after the last calibration, would
// move every later count by one place: the record is damaged, named and copied aside.
TEST_F(RecordFile, ACountLineOfTheWrongLengthIsADamagedRecord) {
    struct Case {
        const char* what;
        void (*spoil)(RecordValues&);
        int item;
    };
    // The extra 0 pushes the last count into place 2405 and the speed constant 77935 into 2406,
    // where the loop calibration belongs. A number after a whole record stands in place 2407, one
    // past the end.
    const Case cases[] = {
        {"an extra count", [](RecordValues& v) { v.counts.insert(v.counts.begin() + dxccAt(3, 10), "0"); },
         2406},
        {"a count missing",
         [](RecordValues& v) {
             // With 2399 counts, the 100 falls into place 2404 and would pass as the last count.
             // The fault therefore shows no earlier than place 2405.
             v.counts.pop_back();
             v.tail = " 100 \r\n 4 ";  // a speed constant that could be a count
         },
         2405},
        {"a number after the last calibration", [](RecordValues& v) { v.tail += "\r\n 7 "; }, 2407},
    };
    for (const Case& c : cases) {
        RecordValues file;
        file.counts[dxccAt(3, 17)] = "5";
        c.spoil(file);
        m.writeFile("JA1ABC.QSO", file.text());
        s = CoreState{};
        s.screen = &mainScreenDrawing();
        s.operatorCall = "JA1ABC";
        s.recordDrive = "c";
        pressKeys(1);
        platform::clearScreen(0);
        readRecord(s);
        EXPECT_FALSE(keysLeft()) << c.what;
        EXPECT_NE(screen().find("JA1ABC.QSO の " + std::to_string(c.item) + " 番目"), std::string::npos)
            << c.what << "\n"
            << screen();
        EXPECT_EQ(s.unreadRecordFiles, std::vector<std::string>{"JA1ABC.QSO"}) << c.what;
    }
}

TEST_F(RecordFile, NeitherRecordNorTempQsoStartsFromZeroCounts) {
    s.dxccWorked[3][3] = 4;
    s.sendSpeedCpm = 90;
    pressKeys(1);
    readRecord(s);
    EXPECT_FALSE(keysLeft());
    EXPECT_NE(screen().find("交信記録 JA1ABC.QSO も temp.qso もありません"), std::string::npos);
    EXPECT_EQ(s.dxccWorked[3][3], 0);
    EXPECT_EQ(s.sendSpeedCpm, 90);
    // The zero counts are treated as this call's record, and that is what permits a save when the
    // program closes.
    EXPECT_TRUE(s.recordInMemory);
}

TEST_F(RecordFile, MergeWithNeitherFileChangesNothing) {
    s.dxccWorked[3][3] = 4;
    // A plain read with neither file clears the counts. A merge must leave them, for they are the
    // user's data and there is nothing to add.
    s.mergeMode = true;
    pressKeys(1);
    readRecord(s);
    EXPECT_EQ(s.dxccWorked[3][3], 4);
}

TEST_F(RecordFile, DriveRulesNameTheFile) {
    struct Case {
        const char* drive;
        const char* name;
        const char* onDisk;
    };
    // Drive c in either case gives a bare name. Another letter is put in front as it was typed,
    // while the folder on disk has it in small letters.
    for (const Case& c : {Case{"c", "JA1ABC.QSO", "JA1ABC.QSO"}, Case{"C", "JA1ABC.QSO", "JA1ABC.QSO"},
                          Case{"a", "a:\\JA1ABC.QSO", "drives/a/JA1ABC.QSO"},
                          Case{"B", "B:\\JA1ABC.QSO", "drives/b/JA1ABC.QSO"}}) {
        s.recordDrive = c.drive;
        // A refused name would turn into "-", which equals none of the expected names.
        EXPECT_EQ(recordFileName(s).value_or("-"), c.name) << c.drive;
        saveRecord(s);
        EXPECT_TRUE(exists(c.onDisk)) << c.drive;
    }
}

TEST_F(RecordFile, CallSignsBecomeFileNamesOnlyWhenChecked) {
    struct Case {
        const char* call;
        const char* name;  // "" = refused
    };
    const Case cases[] = {
        {"JA1ABC", "JA1ABC.QSO"},
        {"ja1abc", "ja1abc.QSO"},
        {"JA1ABC/1", "JA1ABC-1.QSO"},
        {"VK2/JA1ABC/P", "VK2-JA1ABC-P.QSO"},
        {"../JA1", ""},
        {"..", ""},
        {"JA1.AB", ""},
        {"JA1 AB", ""},
        {"a:JA1", ""},
        {"JA1\\AB", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        s.operatorCall = c.call;
        EXPECT_EQ(recordFileName(s).value_or(""), c.name) << c.call;
        // Both functions must agree: there is a problem text exactly when no file name is given,
        // or a save could be refused without a reason to show.
        EXPECT_EQ(callSignProblem(c.call).empty(), *c.name != '\0') << c.call;
    }
    s.operatorCall = "JA1";
    // A drive must be a single letter. An empty text, two letters, a digit or a path character
    // gives no file name.
    for (const char* drive : {"", "ab", "1", ".", "\\"}) {
        s.recordDrive = drive;
        EXPECT_FALSE(recordFileName(s)) << drive;
    }
}

TEST_F(RecordFile, OperatorCallSignsHaveFourToEightFileNameCharactersAndAreNotTheTemplate) {
    struct Case {
        const char* call;
        bool taken;
    };
    // Slashes count towards the length of 4 to 8, so J/1/ just fits. At least one letter and one
    // digit are needed, which rules out ABCD and 1234/. The word temp is refused in any letter
    // case, but TEMPO1 is not.
    const Case cases[] = {
        {"JA1ABC", true}, {"ja1a", true},  {"JA1ABC/P", true},   {"TEMPO1", true},
        {"TEM", false},   {"JA1", false},  {"JA1ABCDEF", false}, {"temp", false},
        {"TEMP", false},  {"tEmP", false}, {"JA1.AB", false},    {"", false},
        {"////", false},  {"ABCD", false}, {"1234/", false},     {"J/1/", true},
    };
    for (const Case& c : cases) EXPECT_EQ(isOperatorCall(c.call), c.taken) << c.call;
    // The call is shown as it was typed. The clash with temp.qso is named first, although the word
    // also lacks a digit.
    EXPECT_EQ(operatorCallProblem("TeMp"),
              platform::sjis("コールサイン TeMp は temp.qso の名前なので使えません"));
    EXPECT_EQ(operatorCallProblem("JA1.AB"), callSignProblem("JA1.AB"));
    EXPECT_EQ(operatorCallProblem("////"), platform::sjis("コールサイン //// には英字と数字が要ります"));
}

TEST_F(RecordFile, RefusedCallSignWritesNothingAndSaysWhy) {
    s.operatorCall = "../JA1ABC";
    pressKeys(1);
    saveRecord(s);
    EXPECT_FALSE(keysLeft());
    EXPECT_NE(screen().find("コールサイン ../JA1ABC には英字・数字・/ 以外の文字があります"),
              std::string::npos);
    EXPECT_NE(screen().find("交信記録は保存できません"), std::string::npos);
    // The name is checked before any file is opened, so not even an empty or temporary file is
    // left behind.
    EXPECT_TRUE(fs::is_empty(m.dataDir()));
    EXPECT_FALSE(exists("../JA1ABC.QSO"));
}

TEST_F(RecordFile, RefusedCallSignReadsTempQso) {
    RecordValues temp;
    temp.speed = "80";
    m.writeFile("temp.qso", temp.text());
    s.operatorCall = "JA1/../../x";
    pressKeys(1);
    readRecord(s);
    // Unlike a record that is merely missing, a refused call is announced and waits for a key
    // before the template is used.
    EXPECT_FALSE(keysLeft());
    EXPECT_NE(screen().find("交信記録は temp.qso から読みます"), std::string::npos);
    EXPECT_EQ(s.sendSpeedCpm, 80);
}

TEST_F(RecordFile, PortableCallSavesAndReadsUnderItsSafeName) {
    s.operatorCall = "JA1ABC/1";
    s.dxccWorked[4][100] = 3;
    saveRecord(s);
    EXPECT_TRUE(exists("JA1ABC-1.QSO"));
    CoreState r;
    r.operatorCall = "JA1ABC/1";
    r.recordDrive = "c";
    // The slash must turn into the same dash for reading as for saving; otherwise the record would
    // be saved but not found again.
    readRecord(r);
    EXPECT_EQ(r.dxccWorked[4][100], 3);
}

// A failure the message does not tell is said in words under it.
TEST_F(RecordFile, DiskErrorsShowTheirMessageAndTheStepIsTriedAgain) {
    struct Case {
        int code;
        const char* message;
        // Words for the row below the message; empty when the message already tells the cause.
        const char* reason;
    };
    const Case cases[] = {
        {61, "ディスクに書き込むスペースがありません 61 ", ""},
        {68, "デバイスが準備されていません           68 ", ""},
        {70, "ディスクが書き込み禁止です             70 ", ""},
        {71, "ディスクが準備されていません           71 ", ""},
        {72, "ディスクが異常です                     72 ", ""},
        {76, "パス名が見つかりません                 76 ", ""},
        {75, "異常が発生しました、原因を調べて下さい 75 ", "JA1ABC.QSO: 通常のファイルではありません"},
        {7, "異常が発生しました、原因を調べて下さい 7 ", "JA1ABC.QSO: ゲームで扱うには大きすぎます"},
    };
    // The three stages of a save that can fail. Message and retry must be the same whichever of
    // them is struck.
    const machine::FaultPoint points[] = {machine::FaultPoint::openOutput, machine::FaultPoint::write,
                                          machine::FaultPoint::close};
    for (const Case& c : cases) {
        for (machine::FaultPoint at : points) {
            platform::clearScreen(0);
            // Without a file left from the case before, the six lines found at the end can come
            // only from the save after the retry.
            fs::remove(m.dataDir() / "JA1ABC.QSO");
            // The last argument lets the fault strike once, so one key is enough and the second
            // attempt goes through.
            machine::simulateFileFault('c', c.code, at, 1);
            pressKeys(1);
            saveRecord(s);
            EXPECT_FALSE(keysLeft()) << c.code;
            // The prompt for a key stays on row 23. A reason takes row 22 and moves the message up
            // to row 21.
            const int messageRow = *c.reason ? 21 : 22;
            // The text starts in column 15, and the 10 added to the length are the characters of
            // JA1ABC.QSO, which must follow the code directly.
            EXPECT_EQ(machine::textRowUtf8(messageRow).substr(14, std::string(c.message).size() + 10),
                      c.message + std::string("JA1ABC.QSO"))
                << c.code;
            if (*c.reason) {
                EXPECT_EQ(machine::textRowUtf8(22).substr(14, std::string(c.reason).size()), c.reason);
            }
            EXPECT_NE(machine::textRowUtf8(23).find("よろしければリターンキーを押して下さい"),
                      std::string::npos);
            EXPECT_EQ(linesOf(m.readFile("JA1ABC.QSO")).size(), 6u) << c.code << " saved after the retry";
        }
    }
}

// The same fixture and the same call, with a machine that speaks English.
class EnglishRecordFile : public RecordFile {
protected:
    EnglishRecordFile() : RecordFile(platform::Language::english) {}
};

TEST_F(EnglishRecordFile, DiskErrorsAndUnreadRecordsAreToldInEnglish) {
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {61, "There is no room left on the disk      61 JA1ABC.QSO"},
        {70, "The disk is write-protected            70 JA1ABC.QSO"},
        {75, "An error occurred; look into its cause 75 JA1ABC.QSO"},
    };
    for (const auto& c : cases) {
        platform::clearScreen(0);
        machine::simulateFileFault('c', c.code, machine::FaultPoint::write, 1);
        pressKeys(1);
        saveRecord(s);
        EXPECT_FALSE(keysLeft()) << c.code;
        EXPECT_NE(screen().find(c.message), std::string::npos) << screen();
        EXPECT_NE(machine::textRowUtf8(23).find("Press a key to go on"), std::string::npos);
    }
    RecordValues file;
    // The second count is item 4 + 1 + 1 = 6, the number the message has to give.
    file.counts[dxccAt(1, 2)] = "x";
    m.writeFile("JA1ABC.QSO", file.text());
    platform::clearScreen(0);
    pressKeys(1);
    readRecord(s);
    // Taken before the screen is cleared again, because the progress line of this read is checked
    // at the very end.
    const std::string shown = screen();
    EXPECT_NE(shown.find("The record JA1ABC.QSO: item 6 is not a right value"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Only the values read are used (a missing count is 0)"), std::string::npos);
    EXPECT_NE(shown.find("The file is copied to JA1ABC.QSO.bak before the next save"), std::string::npos);
    platform::clearScreen(0);
    // The record was read with a fault, so the next save first copies it aside. The single fault
    // strikes that copy, and the message must name the .bak file and not the record.
    machine::simulateFileFault('c', 75, machine::FaultPoint::write, 1);
    pressKeys(1);
    saveRecord(s);
    EXPECT_NE(screen().find(".QSO.bak: it is no regular file"), std::string::npos) << screen();
    EXPECT_NE(shown.find("Reading the record (JA1ABC)"), std::string::npos);
}

TEST_F(RecordFile, DiskErrorWhileReadingIsShownAndTheOpeningTriedAgain) {
    RecordValues file;
    file.speed = "90";
    m.writeFile("JA1ABC.QSO", file.text());
    // Two faults and two keys: the opening fails twice, shows its message both times and succeeds
    // at the third attempt.
    machine::simulateFileFault('c', 71, machine::FaultPoint::openInput, 2);
    pressKeys(2);
    readRecord(s);
    EXPECT_FALSE(keysLeft());
    EXPECT_NE(machine::textRowUtf8(22).find("ディスクが準備されていません           71 JA1ABC.QSO"),
              std::string::npos);
    EXPECT_EQ(s.sendSpeedCpm, 90);
}

// A record no retry can read says why and offers to start from empty counts; declined, the
// opening is tried again, each time naming the file.
TEST_F(RecordFile, ARecordThatIsAFolderIsNamedInTheMessageOfEveryRetry) {
    // A folder under the record's name can be found but not read as a file. The temp.qso beside it
    // must not be taken just because the record fails.
    fs::create_directories(m.dataDir() / "JA1ABC.QSO");
    m.writeFile("temp.qso", RecordValues{}.text());
    // Declines every offer; after the third one naming the record the user has read the name
    // and fixed the file.
    struct User : machine::InputSource {
        fs::path record;
        int named = 0;
        // An event time of 0 is due at once, so a wait does not move the clock far ahead; the
        // answers are given in atStepBoundary.
        double nextEventTime() override { return 0; }
        void deliverUntil(double) override {}
        void atStepBoundary() override {
            // Acts only while an offer stands on the prompt row; otherwise the keys would pile up
            // and answer later offers unseen.
            if (machine::textRowUtf8(23).find("(Y/N)") == std::string::npos) return;
            if (machine::textRowUtf8(22).find(
                    "交信記録 JA1ABC.QSO を読めません (通常のファイルではありません)") != std::string::npos &&
                ++named == 3)
                fs::remove(record);
            // This key also declines the third offer, after the folder is gone. The next opening
            // then finds no record, and the read ends with temp.qso.
            machine::pressCharacter('n');
        }
    } user;
    user.record = m.dataDir() / "JA1ABC.QSO";
    machine::setInputSource(&user);
    readRecord(s);
    // The watchdog is put back before user, a local object, goes out of scope.
    machine::setInputSource(&watchdog);
    EXPECT_EQ(user.named, 3);
}

TEST_F(RecordFile, SaveInterruptedBeforeTheReplaceLeavesTheOldRecord) {
    RecordValues old;
    old.counts[dxccAt(1, 1)] = "3";
    m.writeFile("JA1ABC.QSO", old.text());
    s.dxccWorked[1][1] = 4;
    // The close comes after the new text has been written and before it replaces the record, so it
    // is the latest stage at which the old file must still be whole.
    machine::simulateFileFault('c', 61, machine::FaultPoint::close);
    machine::requestClose();  // the program is ended while the save waits on its error
    EXPECT_THROW(saveRecord(s), machine::ProgramEnd);
    // The old count of 3 must still be there, not the 4 in the state and not a partly written
    // file.
    EXPECT_EQ(m.readFile("JA1ABC.QSO"), old.text());
}

TEST_F(RecordFile, CloseSavesOnlyARecordThatBelongsToTheCall) {
    fillEveryCell(s);
    // No read has marked the state as this call's record, so the close leaves the disk alone even
    // though the tables are full.
    saveRecordAtClose(s);
    EXPECT_FALSE(exists("JA1ABC.QSO")) << "nothing read yet: a save would overwrite the record with zeros";

    pressKeys(1);
    readRecord(s);  // neither file: a fresh record
    s.dxccWorked[1][1] = 1;
    saveRecordAtClose(s);
    EXPECT_TRUE(exists("JA1ABC.QSO"));

    m.writeFile("temp.qso", RecordValues{}.text());
    // These calls lead to the name of the template, in any letter case. A save at close would
    // replace the template with one operator's counts.
    for (const char* call : {"temp", "TEMP", "Temp"}) {
        s.operatorCall = call;
        saveRecordAtClose(s);
        EXPECT_EQ(m.readFile("temp.qso"), RecordValues{}.text()) << call << ": no call sign given yet";
    }
}

TEST_F(RecordFile, ACloseThatCannotSaveKeepsTheWholeRecordInARescueFileWithoutWaiting) {
    pressKeys(1);
    readRecord(s);  // neither file: a fresh record
    // Filled after the read, which would have set the counts to zero.
    fillEveryCell(s);
    s.speedTimer = 1234.5678901234;
    machine::simulateFileFault('c', 70, machine::FaultPoint::openOutput);
    EXPECT_FALSE(machine::dataRescued());
    saveRecordAtClose(s);  // the watchdog would end a wait for a key with ProgramEnd
    EXPECT_TRUE(machine::dataRescued());
    EXPECT_FALSE(exists("JA1ABC.QSO"));
    const std::string rescued = m.readFile("JA1ABC.QSO.rescue");
    // With the fault gone, an ordinary save of the same state provides the text that the rescue
    // file must equal byte for byte.
    machine::clearFileFaults();
    saveRecord(s);
    EXPECT_EQ(rescued, m.readFile("JA1ABC.QSO"));
}

TEST_F(RecordFile, ARescueThatCannotBeInTheDataDirectoryGoesToTheTemporaryDirectory) {
    // Lies inside the test's own directory, so that the rescue file can be read through the
    // machine's helper by a relative name.
    const fs::path tmp = m.dataDir() / "tmp";
    fs::create_directories(tmp);
    const char* const oldTmp = std::getenv("TMPDIR");
    // The text is copied because setenv may invalidate the pointer from getenv. After that, oldTmp
    // serves just to tell whether the variable was set.
    const std::string saved = oldTmp ? oldTmp : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    machine::Config config;
    // This directory is not created, so neither the save nor a rescue file beside the record can
    // succeed.
    config.dataDir = m.dataDir() / "gone";
    machine::start(m.backend(), config);
    // The watchdog is set again after the machine has been started anew with the other
    // configuration.
    machine::setInputSource(&watchdog);
    // Stands in for a read; without it the close would find no record worth saving and write no
    // rescue file.
    s.recordInMemory = true;
    s.dxccWorked[2][7] = 9;
    saveRecordAtClose(s);
    // The variable is put back before the checks, since a failed ASSERT leaves the test at once
    // and later tests would get the changed value.
    if (oldTmp)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    const std::vector<std::string> lines = linesOf(m.readFile("tmp/JA1ABC.QSO.rescue"));
    ASSERT_EQ(lines.size(), 6u);
    // The counts here have one digit and take three characters each. dxccAt(2, 7) is 356, so the
    // cell starts at character 1068.
    EXPECT_EQ(lines[4].substr(3 * dxccAt(2, 7), 3), " 9 ");
}

// A TMPDIR that is not there still leaves /tmp, and the message says why the save failed.
TEST_F(RecordFile, ARescueFallsBackToTmpAndSaysWhyTheSaveFailed) {
    const char* const oldTmp = std::getenv("TMPDIR");
    const std::string saved = oldTmp ? oldTmp : "";
    // The temporary directory named here does not exist either, which leaves /tmp as the last
    // place to go.
    setenv("TMPDIR", (m.dataDir() / "no-such-folder").c_str(), 1);
    machine::Config config;
    config.dataDir = m.dataDir() / "gone";
    machine::start(m.backend(), config);
    machine::setInputSource(&watchdog);
    // A call of this run alone, for its rescue file lands in the shared /tmp.
    s.operatorCall = "JA" + std::to_string(::getpid() % 100000);
    s.recordInMemory = true;
    s.dxccWorked[2][7] = 9;
    // The program is closing and cannot wait on its screen, so the message goes to the error
    // stream, which is captured here.
    testing::internal::CaptureStderr();
    saveRecordAtClose(s);
    const std::string message = testing::internal::GetCapturedStderr();
    if (oldTmp)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    const fs::path rescue = fs::path("/tmp") / (s.operatorCall + ".QSO.rescue");
    // Read directly, because /tmp lies outside the data directory that the machine's helper reads
    // from.
    std::ifstream in(rescue, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Removed before the checks, so that a failing test leaves nothing in the shared directory.
    fs::remove(rescue);
    const std::vector<std::string> lines = linesOf(text.str());
    ASSERT_EQ(lines.size(), 6u) << message;
    EXPECT_EQ(lines[4].substr(3 * dxccAt(2, 7), 3), " 9 ");
    // The message must give both the cause and the full path, the user's only clue to where the
    // record went.
    EXPECT_NE(message.find("could not be saved (disk not ready); what it was to hold is in " +
                           rescue.string()),
              std::string::npos)
        << message;
}
