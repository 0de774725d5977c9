// The command line, the data directory and where the shipped data is found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "app/data_dir.h"
#include "app/language_choice.h"
#include "app/option_list.h"
#include "app/options.h"
#include "app/settings_file.h"
#include "app/shipped_data.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "support/game_session.h"

namespace {

namespace fs = std::filesystem;

// Values come both as the next word and after an equals sign. --start and --wav need --headless
// beside them, and the report has a command line of its own because it cannot be combined with
// --headless.
TEST(Options, EveryOptionIsTaken) {
    const auto o =
        app::parseOptions({"--headless", "--script", "s.velk", "--start", "2026-12-20 10:15:00",
                           "--data-dir=/tmp/d", "--transcript", "t.txt", "--wav", "a.wav", "--key-serial",
                           "/dev/ttyUSB0", "--drive", "A=/media/stick", "--local-time"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.localTime);
    EXPECT_EQ(*o.script, "s.velk");
    EXPECT_EQ(*o.start, *app::parseDateTime("2026-12-20 10:15:00"));
    EXPECT_EQ(*o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.transcript, "t.txt");
    EXPECT_EQ(*o.wav, "a.wav");
    EXPECT_EQ(*o.keySerial, "/dev/ttyUSB0");
    // The drive letter is kept in lower case however it was typed, so A=/media/stick is found
    // under a.
    EXPECT_EQ(o.drives.at('a'), "/media/stick");
    const auto report = app::parseOptions({"--report", "--data-dir", "/tmp/d", "--out", "r.html"});
    EXPECT_TRUE(report.report);
    EXPECT_EQ(*report.reportFile, "r.html");
    EXPECT_TRUE(app::parseOptions({"--help"}).help);
    EXPECT_TRUE(app::parseOptions({"--version"}).version);
}

TEST(Options, BadCommandLinesAreRefused) {
    // Besides unknown names and missing values, the list holds values of the right form but
    // outside the limits, such as 30 February, hour 24 and 4 or 61 words a minute, and options out
    // of company, such as --out without --report. Bare switches such as --headless refuse a value,
    // and --paddle-swap takes one only behind an equals sign. Letter case counts in a value, so EN
    // is no language.
    const std::vector<std::vector<std::string>> bad = {
        {"--fast"},
        {"extra"},
        {"--script"},
        {"--headless", "--start", "2026-02-30 10:00:00"},
        {"--headless", "--start", "2026-12-20 24:00:00"},
        {"--headless", "--start", "tomorrow"},
        {"--start", "2026-12-20 10:15:00"},
        {"--wav", "a.wav"},
        {"--drive", "c=/tmp"},
        {"--drive", "a"},
        {"--headless=yes"},
        {"--local-time=yes"},
        {"--version=1.50"},
        {"--data-dir", ""},
        {"--key-mode", "iambic"},
        {"--key-mode"},
        {"--keyer-wpm", "4"},
        {"--keyer-wpm", "61"},
        {"--keyer-wpm", "25x"},
        {"--keyer-wpm", "0x14"},
        {"--keyer-wpm", "2e1"},
        {"--keyer-wpm", "+20"},
        {"--paddle-swap=maybe"},
        {"--paddle-swap", "yes"},
        {"--decoder", "fixed"},
        {"--language", "de"},
        {"--language=EN"},
        {"--language"},
        {"--out", "r.html"},
        {"--report", "--out", ""},
        {"--report=yes"},
        {"--report", "--headless"},
        {"--report", "--script", "s.velk"},
    };
    for (const auto& args : bad) EXPECT_THROW(app::parseOptions(args), app::UsageError) << args[0];
}

TEST(KeyerOptions, CommandLineOverSettingsFileOverDefaults) {
    // The process number in the name keeps test programs running at the same time from writing
    // over one another's file.
    const fs::path file = fs::temp_directory_path() / ("velk-keyer-" + std::to_string(::getpid()) + ".conf");
    std::ofstream(file)
        << "# paddles\n\nkey-mode iambic-a\nkeyer-wpm 28   # fast\npaddle-swap\ndecoder classic\n";
    // The choices are read once, before the file is rewritten with bad lines further down. They
    // hold what the file says; keyerSettings lays the command line over them and fills in the
    // defaults.
    const app::KeyerChoice fromFile = app::readSettingsFile(file).keyer;
    // Each setting is decided by itself: --key-mode iambic-b replaces the mode alone, while 28
    // WPM, the bare paddle-swap, read as yes, and the classic decoder still come from the file.
    // --paddle-swap=no shows that an explicit no beats the file's yes.
    const struct {
        std::vector<std::string> args;
        machine::KeyMode mode;
        double wpm;
        bool swap;
        bool classic;
    } cases[] = {
        {{}, machine::KeyMode::iambicA, 28, true, true},
        {{"--key-mode", "iambic-b"}, machine::KeyMode::iambicB, 28, true, true},
        {{"--key-mode=straight", "--keyer-wpm", "12.5", "--paddle-swap=no", "--decoder", "adaptive"},
         machine::KeyMode::straight,
         12.5,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto settings = app::keyerSettings(app::parseOptions(c.args).keyer, fromFile);
        EXPECT_EQ(settings.mode, c.mode);
        EXPECT_EQ(settings.wpm, c.wpm);
        EXPECT_EQ(settings.paddleSwap, c.swap);
        EXPECT_EQ(settings.classicDecoder, c.classic);
    }
    // No file: the straight key at 20 WPM.
    const auto none = app::keyerSettings({}, app::readSettingsFile(file.string() + ".none").keyer);
    EXPECT_EQ(none.mode, machine::KeyMode::straight);
    EXPECT_EQ(none.wpm, 20);
    EXPECT_FALSE(none.paddleSwap);
    EXPECT_FALSE(none.classicDecoder);
    // A line it cannot read names the file and the line.
    // A setting given twice (which one would count?) and a number that is no plain decimal too.
    const struct {
        // Both 0x14 and 2e1 would be 20 to strtod and so within the limits; it is their spelling
        // that is refused.
        const char* lines;
        // Starts with a colon because it is joined to the file's path, so the message must give
        // path and line together.
        std::string said;
    } bad[] = {
        {"keyer-wpm 25\nkey-mode fast\n", ":2: key-mode wants"},
        {"keyer-wpm 25\n# faster\nkeyer-wpm 30\n", ":3: keyer-wpm is set already on line 1"},
        {"paddle-swap\nlanguage en\npaddle-swap no\n", ":3: paddle-swap is set already on line 1"},
        {"keyer-wpm 0x14\n", ":1: keyer-wpm wants words a minute"},
        {"keyer-wpm 2e1\n", ":1: keyer-wpm wants words a minute"},
    };
    for (const auto& b : bad) {
        // Opening the stream truncates the file, so each case stands alone in it, and the
        // temporary stream is closed before the file is read.
        std::ofstream(file) << b.lines;
        try {
            app::readSettingsFile(file);
            ADD_FAILURE() << "a bad line was taken: " << b.lines;
        } catch (const platform::FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string() + b.said), std::string::npos) << e.what();
        }
    }
    fs::remove(file);
}

TEST(LanguageOption, CommandLineOverSettingsFileOverJapanese) {
    const fs::path file =
        fs::temp_directory_path() / ("velk-language-" + std::to_string(::getpid()) + ".conf");
    std::ofstream(file) << "keyer-wpm 22\nlanguage en   # for the club\n";
    const app::KeyerChoice fromFile = app::readSettingsFile(file).keyer;
    using platform::Language;
    // The last argument is the locale. It is empty here, which counts as none, so only the option,
    // the file and the Japanese default decide.
    EXPECT_EQ(app::pickLanguage({}, fromFile, "").language, Language::english);
    EXPECT_EQ(app::pickLanguage(app::parseOptions({"--language", "ja"}).keyer, fromFile, "").language,
              Language::japanese);
    EXPECT_EQ(app::pickLanguage(app::parseOptions({"--language=en"}).keyer, {}, "").language,
              Language::english);
    EXPECT_EQ(app::pickLanguage({}, app::readSettingsFile(file.string() + ".none").keyer, "").language,
              Language::japanese);
    // The keyer's lines of the same file are read as before.
    EXPECT_EQ(app::keyerSettings({}, fromFile).wpm, 22);
    std::ofstream(file) << "language english\n";
    try {
        app::readSettingsFile(file);
        ADD_FAILURE() << "a bad language was taken";
    } catch (const platform::FatalError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string() + ":1: language wants ja or en"),
                  std::string::npos)
            << e.what();
    }
    fs::remove(file);
}

TEST(LanguageOption, WithoutOptionOrSettingTheLocaleChoosesAndTheTitleSaysWhy) {
    using platform::Language;
    struct Case {
        const char* locale;
        Language language;
        const char* title;
    };
    // C, C.UTF-8 and POSIX say nothing of a language and are handled like an empty locale, giving
    // Japanese. Otherwise the language part decides: ja gives Japanese and the others here
    // English, so jv_ID is not taken for Japanese by its first letter. The escape character in the
    // last locale becomes a question mark in the title.
    const Case cases[] = {
        {"", Language::japanese, "VELK - 日本語 (ロケールの指定なし / English: --language en)"},
        {"C", Language::japanese, "VELK - 日本語 (ロケールの指定なし / English: --language en)"},
        {"C.UTF-8", Language::japanese, "VELK - 日本語 (ロケールの指定なし / English: --language en)"},
        {"POSIX", Language::japanese, "VELK - 日本語 (ロケールの指定なし / English: --language en)"},
        {"ja_JP.UTF-8", Language::japanese,
         "VELK - 日本語 (ロケール ja_JP.UTF-8 による / English: --language en)"},
        {"ja", Language::japanese, "VELK - 日本語 (ロケール ja による / English: --language en)"},
        {"en_US.UTF-8", Language::english,
         "VELK - English (as the locale en_US.UTF-8 asks; --language ja for Japanese)"},
        {"de_DE@euro", Language::english,
         "VELK - English (as the locale de_DE@euro asks; --language ja for Japanese)"},
        {"jv_ID", Language::english, "VELK - English (as the locale jv_ID asks; --language ja for Japanese)"},
        {"en\x1b]0;x", Language::english,
         "VELK - English (as the locale en?]0;x asks; --language ja for Japanese)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const app::LanguagePick pick = app::pickLanguage({}, {}, c.locale);
        EXPECT_EQ(pick.language, c.language);
        EXPECT_EQ(app::windowTitle(pick), c.title);
    }
    // The command line and the settings file still win over any locale.
    app::KeyerChoice english;
    // english stands for the command line and japanese for the file. First the option beats both a
    // Japanese file and a Japanese locale, then the file beats an English locale, and the titles
    // name the source that won.
    english.language = Language::english;
    app::KeyerChoice japanese;
    japanese.language = Language::japanese;
    EXPECT_EQ(app::windowTitle(app::pickLanguage(english, japanese, "ja_JP.UTF-8")),
              "VELK - English (--language en)");
    EXPECT_EQ(app::windowTitle(app::pickLanguage({}, japanese, "en_GB.UTF-8")),
              "VELK - 日本語 (keyer.conf の language ja)");
}

TEST(LanguageOption, TheLocaleIsTheFirstOfLcAllLcMessagesLangThatIsSet) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* locale;
    };
    // An empty variable counts as unset, so the last case reaches LANG. C in LC_ALL still counts
    // as set and hides the others, although pickLanguage then finds no language in it.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "ja_JP.UTF-8", "ja_JP.UTF-8"},
        {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", "en_US.UTF-8"},
        {"C", "en_US.UTF-8", "ja_JP.UTF-8", "C"},
        {"", "", "fr_FR.UTF-8", "fr_FR.UTF-8"},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Each value is copied before the variables change, because the pointer from getenv may not
    // outlive a setenv. nullopt keeps an unset variable apart from an empty one.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    for (const Case& c : cases) {
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) {
            // A null has to unset the variable, or what the case before or the user's own
            // environment left there would be read.
            if (values[i])
                ::setenv(names[i], values[i], 1);
            else
                ::unsetenv(names[i]);
        }
        EXPECT_EQ(app::messagesLocale(), c.locale);
    }
    // The environment belongs to the whole process, so tests run after this one would see the
    // changed locale. Variables that were unset are unset again.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            ::setenv(names[i], saved[i]->c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
}

TEST(Options, StartTimeIsTheDateAndTimeAsGiven) {
    // 2026-12-20 10:15:00 as epoch seconds whose UTC fields are those values.
    EXPECT_EQ(*app::parseDateTime("2026-12-20 10:15:00"), 1797761700);
    // 2028 is a leap year and 2027 is not, so 29 February is taken once and refused once. Text
    // after the time is refused as well, not ignored.
    EXPECT_EQ(*app::parseDateTime("2028-02-29 00:00:00"), 1835395200);
    EXPECT_FALSE(app::parseDateTime("2027-02-29 00:00:00"));
    EXPECT_FALSE(app::parseDateTime("2026-12-20 10:15:00 extra"));
}

// A folder of its own for each object, removed with all its contents when the object leaves scope,
// also after a failed ASSERT.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the name it chose over the six X's, so it needs a buffer it may change.
        // The result points into that buffer and is copied into path before pattern goes.
        std::string pattern = (fs::temp_directory_path() / "velk-app-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

std::string readAll(const fs::path& file) {
    // Binary mode and the whole stream buffer keep the bytes as they are, so the CR LF endings of
    // the copied files are compared too.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DataDir, ShippedFilesAreCopiedInOnceAndNeverOverwritten) {
    TempDir shipped;
    TempDir home;
    fs::create_directories(shipped.path / "condex");
    std::ofstream(shipped.path / "op.dat") << "temp\r\n";
    std::ofstream(shipped.path / "condex" / "condex.jan") << "table\r\n";
    const fs::path data = home.path / "velk";
    app::installShippedData(shipped.path, data);
    EXPECT_EQ(readAll(data / "op.dat"), "temp\r\n");
    EXPECT_EQ(readAll(data / "condex" / "condex.jan"), "table\r\n");
    // One file is changed and the other removed before the second call: the player's op.dat must
    // stay while the missing table is copied in again. A check for the directory alone would not
    // bring the table back.
    std::ofstream(data / "op.dat", std::ios::trunc) << "JA1ABC\r\n";
    fs::remove(data / "condex" / "condex.jan");
    app::installShippedData(shipped.path, data);
    EXPECT_EQ(readAll(data / "op.dat"), "JA1ABC\r\n");
    EXPECT_EQ(readAll(data / "condex" / "condex.jan"), "table\r\n");
}

// The reason given is the system's, never "Success".
TEST(DataDir, ADataDirectoryThatCannotBeMadeSaysWhy) {
    TempDir shipped;
    TempDir home;
    // An ordinary file stands where a folder would be needed, once as the data directory itself
    // and once as its parent; either way the system's reason is the same.
    std::ofstream(home.path / "a-file") << "x";
    const struct {
        fs::path dir;
        const char* why;
    } cases[] = {{home.path / "a-file", "Not a directory"},
                 {home.path / "a-file" / "velk", "Not a directory"}};
    for (const auto& c : cases) {
        try {
            app::installShippedData(shipped.path, c.dir);
            ADD_FAILURE() << c.dir;
        } catch (const platform::FatalError& e) {
            EXPECT_EQ(std::string(e.what()), c.dir.string() + ": cannot make the data directory: " + c.why);
        }
    }
}

TEST(DataDir, TheShippedFolderIsNeverTheDataDirectory) {
    TempDir shipped;
    // Both the shipped folder itself and a folder below it are refused, even one that is not there
    // yet. Copying would otherwise put the files into the folder they are read from.
    EXPECT_THROW(app::installShippedData(shipped.path, shipped.path), platform::FatalError);
    EXPECT_THROW(app::installShippedData(shipped.path, shipped.path / "inside"), platform::FatalError);
}

TEST(DataDir, DefaultFollowsXdgThenHome) {
    // Copied into strings because the variables are changed below. XDG_DATA_HOME wins while it is
    // set, so it has to be unset before HOME can be tried.
    const std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(app::defaultDataDir(), "/xdg/velk");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/op", 1);
    EXPECT_EQ(app::defaultDataDir(), "/home/op/.local/share/velk");
    setenv("HOME", oldHome.c_str(), 1);
    if (!oldXdg.empty()) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}

// In order: the data's place relative to the program's folder, the build folder, and the source
// tree's data. From /usr/bin the first leads to /usr/share/velk.
const app::ShippedDataLayout sourceLayout{"../share/velk", "/home/op/velk/build", "/home/op/velk/data"};

TEST(ShippedData, PlacesFollowTheProgramsOwnPlace) {
    struct Case {
        std::optional<fs::path> named;
        fs::path programDir;
        std::vector<fs::path> places;
    };
    // A named place is the only one tried, and an unknown program folder gives no place at all.
    // build-sanitize begins with the letters of build but is another folder, so it gets no source
    // tree; build/tests lies inside and does.
    const std::vector<Case> cases = {
        {std::nullopt, "/usr/bin", {"/usr/share/velk"}},
        {std::nullopt, "/opt/velk/bin/", {"/opt/velk/share/velk"}},
        // Only a program inside the build folder falls back on the source tree.
        {std::nullopt, "/home/op/velk/build", {"/home/op/velk/share/velk", "/home/op/velk/data"}},
        {std::nullopt, "/home/op/velk/build/tests", {"/home/op/velk/build/share/velk", "/home/op/velk/data"}},
        {std::nullopt, "/home/op/velk/build-sanitize", {"/home/op/velk/share/velk"}},
        {"/srv/velk-data", "/usr/bin", {"/srv/velk-data"}},
        {std::nullopt, "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::shippedDataPlaces(c.named, c.programDir, sourceLayout), c.places) << c.programDir;
}

TEST(ShippedData, TheFirstPlaceWithOpDatIsTakenAndAFailureNamesEveryPlace) {
    TempDir dir;
    const fs::path empty = dir.path / "empty", full = dir.path / "full", missing = dir.path / "missing";
    fs::create_directories(empty);
    fs::create_directories(full);
    std::ofstream(full / "op.dat") << "temp\r\n";
    // A missing folder and one without op.dat are passed over alike; op.dat marks a folder as the
    // shipped data.
    EXPECT_EQ(app::findShippedData({missing, empty, full}), full);
    try {
        app::findShippedData({missing, empty});
        ADD_FAILURE() << "found shipped data where there is none";
    } catch (const platform::FatalError& e) {
        const std::string message = e.what();
        // Each place stands on a line of its own, indented by two blanks, in the order tried.
        EXPECT_NE(message.find("\n  " + missing.string() + "\n  " + empty.string() + "\n"), std::string::npos)
            << message;
        EXPECT_NE(message.find("VELK_SHIPPED_DATA"), std::string::npos) << message;
    }
    EXPECT_THROW(app::findShippedData({}), platform::FatalError);
}

TEST(ShippedData, ThisTestProgramInTheBuildFolderFindsTheSourceTreesData) {
    // The variable would override the search this test is about, so a run with it set is skipped.
    if (std::getenv(app::shippedDataVariable)) GTEST_SKIP() << app::shippedDataVariable << " is set";
    // weakly_canonical resolves links and dots on both sides, so two spellings of one folder
    // compare equal.
    EXPECT_EQ(fs::weakly_canonical(app::shippedDataDir()), fs::weakly_canonical(VELK_SHIPPED_DATA));
}

}  // namespace

TEST(BandOptions, LevelsFilterAndFarnsworthFromTheCommandLineOverTheFile) {
    const fs::path file = fs::temp_directory_path() / ("velk-band-" + std::to_string(::getpid()) + ".conf");
    std::ofstream(file) << "key-mode iambic-a\nband-conditions gentle  # for a start\nfarnsworth 10\n"
                           "filter-width 250\n";
    // Each group takes its own lines of the one file.
    EXPECT_EQ(app::readSettingsFile(file).keyer.mode, machine::KeyMode::iambicA);
    const app::BandChoice fromFile = app::readSettingsFile(file).band;
    const struct {
        std::vector<std::string> args;
        BandConditions level;
        // Zero means off, so the command line's off cancels the file's 10 and is not mistaken for
        // nothing said.
        double farnsworth;
        double filterWidth = 250;
    } cases[] = {
        {{}, BandConditions::gentle, 10},
        {{"--band-conditions", "real"}, BandConditions::real, 10},
        {{"--band-conditions=tough", "--farnsworth", "off"}, BandConditions::tough, 0},
        {{"--band-conditions", "off", "--farnsworth=12.5"}, BandConditions::off, 12.5},
        {{"--filter-width", "2400"}, BandConditions::gentle, 10, 2400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto settings = app::bandSettings(app::parseOptions(c.args).band, fromFile);
        EXPECT_EQ(settings.conditions, c.level);
        EXPECT_EQ(settings.farnsworthWpm, c.farnsworth);
        EXPECT_EQ(settings.filterWidthHz, c.filterWidth);
    }
    // No file: off, no Farnsworth, the 500 Hz filter.
    const auto none = app::bandSettings({}, app::readSettingsFile(file.string() + ".none").band);
    EXPECT_EQ(none.conditions, BandConditions::off);
    EXPECT_EQ(none.farnsworthWpm, 0);
    EXPECT_EQ(none.filterWidthHz, 500);

    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--band-conditions", "loud"},
                                               {"--farnsworth", "3"},
                                               {"--farnsworth", "12x"},
                                               {"--farnsworth"},
                                               {"--filter-width", "300"}})
        EXPECT_THROW(app::parseOptions(bad), app::UsageError) << bad[0];

    // A line neither reader knows, or a band line it cannot read, names the file and line.
    const struct {
        const char* text;
        const char* message;
    } badLines[] = {{"band-conditions real\nband-noise 3\n", ":2: unknown setting"},
                    {"farnsworth\n", ":1: farnsworth needs a value"},
                    {"band-conditions loud\n", ":1: band-conditions wants off, gentle, real or tough"}};
    for (const auto& c : badLines) {
        std::ofstream(file) << c.text;
        try {
            app::readSettingsFile(file);
            ADD_FAILURE() << "a bad line was taken: " << c.text;
        } catch (const platform::FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string() + c.message), std::string::npos) << e.what();
        }
    }
    fs::remove(file);
}

TEST(ReadOutOptions, ModeAndSpeedFromTheCommandLineOverTheFile) {
    const fs::path file =
        fs::temp_directory_path() / ("velk-read-out-" + std::to_string(::getpid()) + ".conf");
    std::ofstream(file) << "language en\nread-out morse\nread-out-wpm 15\nfarnsworth 10\n";
    // The keyer's and the band's groups leave the read-out's lines to it.
    EXPECT_EQ(app::readSettingsFile(file).keyer.language, platform::Language::english);
    EXPECT_EQ(app::readSettingsFile(file).band.farnsworthWpm, 10);
    const app::ReadOutChoice fromFile = app::readSettingsFile(file).readOut;
    using platform::ReadOutMode;
    // The speed is carried along even when the mode is not Morse: speech from the command line
    // keeps the file's 15.
    const struct {
        std::vector<std::string> args;
        ReadOutMode mode;
        double wpm;
    } cases[] = {
        {{}, ReadOutMode::morse, 15},
        {{"--read-out", "speech"}, ReadOutMode::speech, 15},
        {{"--read-out=off", "--read-out-wpm", "30"}, ReadOutMode::off, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto settings = app::readOutSettings(app::parseOptions(c.args).readOut, fromFile);
        EXPECT_EQ(settings.mode, c.mode);
        EXPECT_EQ(settings.morseWpm, c.wpm);
    }
    // No file: off, and 20 words a minute once Morse is chosen.
    const auto none = app::readOutSettings({}, app::readSettingsFile(file.string() + ".none").readOut);
    EXPECT_EQ(none.mode, ReadOutMode::off);
    EXPECT_EQ(none.morseWpm, 20);

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--read-out", "loud"}, {"--read-out-wpm", "4"}, {"--read-out-wpm", "41"}, {"--read-out"}})
        EXPECT_THROW(app::parseOptions(bad), app::UsageError) << bad[0];

    // Unlike paddle-swap, read-out is no bare switch and needs a value in the file too.
    std::ofstream(file) << "read-out\n";
    EXPECT_THROW(app::readSettingsFile(file), platform::FatalError);
    fs::remove(file);
}

TEST(SettingsFile, OneReadGivesEveryGroupItsLinesAndTheStartNamesTheFirstBadLineOnce) {
    const fs::path file =
        fs::temp_directory_path() / ("velk-settings-" + std::to_string(::getpid()) + ".conf");
    // The groups' lines are mixed, so one pass over the file must hand each line to its own group
    // whatever its neighbours are.
    std::ofstream(file) << "read-out morse\nlanguage en\nstations lively\nkey-mode iambic-b\n"
                           "read-out-wpm 15\nfarnsworth 12\nkeyer-wpm 25\n";
    const app::FileSettings read = app::readSettingsFile(file);
    EXPECT_EQ(read.keyer.language, platform::Language::english);
    EXPECT_EQ(read.keyer.mode, machine::KeyMode::iambicB);
    EXPECT_EQ(read.keyer.wpm, 25);
    EXPECT_EQ(read.band.livelyStations, true);
    EXPECT_EQ(read.band.farnsworthWpm, 12);
    EXPECT_EQ(read.readOut.mode, platform::ReadOutMode::morse);
    EXPECT_EQ(read.readOut.morseWpm, 15);

    // Whichever group a line is for, the first bad line of the file is the one named.
    const struct {
        const char* lines;
        const char* said;
    } bad[] = {
        {"farnsworth 3\nkey-mode fast\n", ":1: farnsworth wants"},
        {"read-out\nband-noise 3\n", ":1: read-out needs a value"},
        {"key-mode iambic-a\nstations busy\nkeyer-wpm 25 30\n", ":2: stations wants seed or lively"},
        {"read-out-wpm 50\nlanguage de\n", ":1: read-out-wpm wants words a minute"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.lines);
        std::ofstream(file) << b.lines;
        try {
            app::readSettingsFile(file);
            ADD_FAILURE() << "a bad line was taken";
        } catch (const platform::FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string() + b.said), std::string::npos) << e.what();
        }
    }
    fs::remove(file);

    // The player sees the message once, and the game does not start.
    GameSession session("settings-once");
    std::ofstream(session.dir() / "data" / "keyer.conf") << "key-mode iambic-a\nfarnsworth 3\n";
    // The bad second line stops the game before the script sees a screen, and the program ends
    // with status 1.
    EXPECT_EQ(session.run("until screen \"OP:\" timeout 60\nend\n", "2026-01-15 12:00:00"), 1);
    const std::string output = session.read("output.txt");
    const std::string message = "keyer.conf:2: farnsworth wants";
    // The second search starts one past the first hit, so it finds only a repetition. Without a
    // first hit npos + 1 wraps to 0 and everything is searched again, so the first check is the
    // one that fails.
    const std::size_t at = output.find(message);
    EXPECT_NE(at, std::string::npos) << output;
    EXPECT_EQ(output.find(message, at + 1), std::string::npos) << output;
}

// The web page's settings panel writes keyer.conf from the option list: every line it can
// write is one the game takes, and a number just outside its range one the game refuses.
TEST(SettingsFile, EveryLineThePanelCanWriteIsTaken) {
    const fs::path file = fs::temp_directory_path() / ("velk-panel-" + std::to_string(::getpid()) + ".conf");
    // Writes the line as the whole file and tells whether it is read without a FatalError. Another
    // kind of exception passes through and fails the test.
    const auto taken = [&file](const std::string& line) {
        std::ofstream(file) << line << '\n';
        try {
            app::readSettingsFile(file);
            return true;
        } catch (const platform::FatalError&) {
            return false;
        }
    };
    std::set<int> places;
    for (const app::OptionEntry& option : app::optionList()) {
        const app::PanelChoice& panel = option.panel;
        // Place 0 means the option is not on the panel. The others must each have a place of their
        // own, which insert reports through second.
        if (panel.place == 0) continue;
        EXPECT_TRUE(places.insert(panel.place).second) << "two settings in one place";
        const std::string name = option.name.substr(2);
        SCOPED_TRACE(name);
        EXPECT_NE(app::optionsForPanel().find("{\"name\":\"" + name + "\""), std::string::npos);
        if (!panel.shown.empty()) {
            EXPECT_EQ(panel.shown.size(), panel.values.size());
        }
        // No list of values means a number with limits, both of them allowed. to_string on a
        // double would write 5.000000, so the limits are cast to whole numbers; with 5 as the
        // lowest, 5 must be taken and 4 refused. The continue also keeps front() below from an
        // empty list.
        if (panel.values.empty()) {
            EXPECT_TRUE(taken(name + " " + std::to_string(static_cast<int>(panel.lowest))));
            EXPECT_TRUE(taken(name + " " + std::to_string(static_cast<int>(panel.highest))));
            EXPECT_FALSE(taken(name + " " + std::to_string(static_cast<int>(panel.lowest) - 1)));
            EXPECT_FALSE(taken(name + " " + std::to_string(static_cast<int>(panel.highest) + 1)));
            continue;
        }
        // The first entry of a list has to be empty and gives no value to write, so the loop
        // begins at 1.
        ASSERT_EQ(panel.values.front(), "");
        for (std::size_t i = 1; i < panel.values.size(); ++i)
            EXPECT_TRUE(taken(name + " " + panel.values[i])) << panel.values[i];
    }
    fs::remove(file);
}

TEST(BandOptions, StationsSeedOrLivelyFromTheCommandLineOverTheFile) {
    const fs::path file =
        fs::temp_directory_path() / ("velk-stations-" + std::to_string(::getpid()) + ".conf");
    std::ofstream(file) << "stations lively\n";
    const app::BandChoice fromFile = app::readSettingsFile(file).band;
    EXPECT_TRUE(app::bandSettings({}, fromFile).livelyStations);
    // Naming seed has to beat the file's lively, so the choice must tell seed asked for from
    // nothing said.
    EXPECT_FALSE(app::bandSettings(app::parseOptions({"--stations", "seed"}).band, fromFile).livelyStations);
    EXPECT_TRUE(app::bandSettings(app::parseOptions({"--stations=lively"}).band, {}).livelyStations);
    // Seed unless something says otherwise.
    EXPECT_FALSE(app::bandSettings({}, {}).livelyStations);
    EXPECT_THROW(app::parseOptions({"--stations", "busy"}), app::UsageError);
    // A bare stations line is not read as a switch for lively; it is refused with the file and
    // line named.
    std::ofstream(file) << "stations\n";
    try {
        app::readSettingsFile(file);
        ADD_FAILURE() << "a stations line without a value was taken";
    } catch (const platform::FatalError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string() + ":1: stations needs a value"), std::string::npos)
            << e.what();
    }
    fs::remove(file);
}
