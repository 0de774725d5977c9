// The practice log after scripted English contacts: "<CALL>.adi" parsed back as an ADIF
// reader does (fields by their stated lengths), a record a crash cut short, and a log that
// cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "logbook/adif_log.h"
#include "qso/contact_session.h"
#include "state/core_state.h"

namespace {

using namespace qso_test;

struct Adif {
    std::string headerText;
    std::map<std::string, std::string> header;
    std::vector<std::map<std::string, std::string>> records;
    bool wellFormed = true;
};

// Reads ADI: "<NAME:LENGTH[:TYPE]>VALUE" fields, "<EOH>" ends the header, "<EOR>" a record;
// anything between fields is ignored, names are case-blind.
Adif parseAdi(const std::string& text) {
    Adif adif;
    std::map<std::string, std::string> fields;
    bool inHeader = text.empty() || text[0] != '<';
    if (inHeader) adif.headerText = text.substr(0, text.find('<'));
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
        const std::size_t close = text.find('>', at);
        if (close == std::string::npos) {
            adif.wellFormed = false;
            break;
        }
        std::string tag = text.substr(at + 1, close - at - 1);
        for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        at = close + 1;
        if (tag == "EOH" || tag == "EOR") {
            (tag == "EOH" ? adif.header : (adif.records.emplace_back(), adif.records.back())) = fields;
            if (tag == "EOH") inHeader = false;
            fields.clear();
            continue;
        }
        const std::size_t colon = tag.find(':');
        if (colon == std::string::npos) {
            adif.wellFormed = false;
            break;
        }
        const std::size_t length = std::stoul(tag.substr(colon + 1));
        if (at + length > text.size()) {
            adif.wellFormed = false;
            break;
        }
        fields[tag.substr(0, colon)] = text.substr(at, length);
        at += length;
    }
    if (!fields.empty()) adif.wellFormed = false;
    return adif;
}

std::string workedCall(const std::string& transcript) {
    const std::vector<Sent> sent = sentTexts(transcript);
    if (sent.size() < 5) return "";
    return sent[4].text.substr(0, sent[4].text.size() - 1);
}

TEST(AdifLog, TheReportKeyedIsTakenFromTheOver) {
    const struct {
        const char* over;
        const char* report;
    } cases[] = {
        {"R R UR 599 K ", "599"},    {"UR RST 5NN 5NN ", "599"}, {"FB 579 100W ", "579"},
        {"JA1ZZZ DE JH1XYZ K ", ""}, {"RST 699 ", ""},           {"TNX 73 E E ", ""},
        {"QSL 5999 ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.over);
        auto state = std::make_unique<CoreState>();
        state->operatorText = c.over;
        noteOperatorReport(*state);
        EXPECT_EQ(state->operatorReport, c.report);
    }
}

TEST(AdifLog, AnEnglishContactIsOneRecordWithEveryField) {
    GameSession game("adif-english");
    ASSERT_EQ(game.run(std::string(opening) + callTheStation + holdTheContact + "end\n"), 0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const Adif adif = parseAdi(game.read("data/" + operatorCall + ".adi"));
    ASSERT_TRUE(adif.wellFormed) << game.read("data/" + operatorCall + ".adi");
    EXPECT_NE(adif.headerText.find("practice"), std::string::npos);
    EXPECT_EQ(adif.header.at("PROGRAMID"), "VELK");
    EXPECT_EQ(adif.header.at("PROGRAMVERSION"), "1.50");
    EXPECT_EQ(adif.header.at("ADIF_VER").substr(0, 3), "3.1");
    ASSERT_EQ(adif.records.size(), 1u);
    const auto& r = adif.records[0];

    EXPECT_EQ(r.at("CALL"), workedCall(transcript));
    // 10:15 JST on the game's clock (the machine's, taken as it is) is 01:15 UTC.
    EXPECT_EQ(r.at("QSO_DATE"), "20261220");
    EXPECT_TRUE(std::regex_match(r.at("TIME_ON"), std::regex("01(1[5-9]|2[0-9])[0-5][0-9]")))
        << r.at("TIME_ON");
    EXPECT_EQ(r.at("BAND"), "20m");
    EXPECT_EQ(r.at("FREQ"), "14.035");  // the dial at the middle of its travel
    EXPECT_EQ(r.at("MODE"), "CW");
    EXPECT_TRUE(std::regex_match(r.at("RST_RCVD"), std::regex("379|489|599")));
    EXPECT_NE(transcript.find("UR RST " + r.at("RST_RCVD")), std::string::npos);
    EXPECT_EQ(r.at("RST_SENT"), "599");
    EXPECT_NE(transcript.find("MY NAME IS " + r.at("NAME") + " " + r.at("NAME")), std::string::npos);
    EXPECT_NE(transcript.find("MY QTH IS " + r.at("QTH") + " "), std::string::npos);
    EXPECT_FALSE(r.at("COUNTRY").empty());
    EXPECT_GE(std::stoi(r.at("CQZ")), 1);
    EXPECT_LE(std::stoi(r.at("CQZ")), 40);
    EXPECT_GE(std::stoi(r.at("ITUZ")), 1);
    EXPECT_LE(std::stoi(r.at("ITUZ")), 90);
    EXPECT_GE(std::stoi(r.at("DXCC")), 1);
    EXPECT_NE(r.at("COMMENT").find("practice"), std::string::npos);
}

int secondsOfDay(const std::string& hhmmss) {
    return std::stoi(hhmmss.substr(0, 2)) * 3600 + std::stoi(hhmmss.substr(2, 2)) * 60 +
           std::stoi(hhmmss.substr(4, 2));
}

// TIME_ON is the station's first answer, TIME_OFF the count at the end; a contact begun just
// before midnight UTC ends on the next day's date.
TEST(AdifLog, TimeOnIsTheFirstAnswerAndTimeOffTheCountAcrossMidnight) {
    GameSession game("adif-times");
    // 08:59:00 JST is 23:59:00 UTC of the day before.
    ASSERT_EQ(game.run(std::string(opening) + callTheStation + holdTheContact + "end\n",
                       "2026-12-21 08:59:00"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    ASSERT_GE(sent.size(), 9u) << transcript;
    ASSERT_EQ(sent[7].text, "      ");
    const Adif adif = parseAdi(game.read("data/" + operatorCall + ".adi"));
    ASSERT_EQ(adif.records.size(), 1u);
    const auto& r = adif.records[0];
    const int answered = 23 * 3600 + 59 * 60 + static_cast<int>(sent[8].time);
    ASSERT_LT(answered, 24 * 3600) << "the answer came before midnight";
    EXPECT_EQ(r.at("QSO_DATE"), "20261220");
    EXPECT_NEAR(secondsOfDay(r.at("TIME_ON")), answered, 1) << r.at("TIME_ON");
    EXPECT_EQ(r.at("QSO_DATE_OFF"), "20261221");
    const int counted = 23 * 3600 + 59 * 60 + static_cast<int>(sent.back().time) - 24 * 3600;
    EXPECT_GE(secondsOfDay(r.at("TIME_OFF")), counted) << r.at("TIME_OFF");
    EXPECT_LT(secondsOfDay(r.at("TIME_OFF")), counted + 60) << r.at("TIME_OFF");
}

TEST(AdifLog, AWabunContactLeavesOutTheKanaItCannotHold) {
    GameSession game("adif-wabun");
    ASSERT_EQ(game.run(std::string(opening) + toWabunOn7MHz + callTheStation + R"script(
morse 20 "R R TNX K" wordgap 12
until quiet
morse 20 "<HO> ﾄﾞｺ <RA> K" wordgap 12
until quiet
morse 20 "<HO> ｻﾖｳﾅﾗ <RA> K" wordgap 12
until quiet
morse 20 "73 E E" wordgap 12
until screen "DXCC   1 CQ  1 ITU  1"
end
)script"),
              0)
        << game.read("transcript.txt");
    const Adif adif = parseAdi(game.read("data/" + operatorCall + ".adi"));
    ASSERT_TRUE(adif.wellFormed);
    ASSERT_EQ(adif.records.size(), 1u);
    const auto& r = adif.records[0];
    EXPECT_TRUE(std::regex_match(r.at("CALL"), std::regex("J[A-S][1-9][A-Z]{3}"))) << r.at("CALL");
    EXPECT_EQ(r.at("BAND"), "40m");
    // Three steps right of the middle: 0.65 of the way up the CW part, 7.000 to 7.030.
    EXPECT_NEAR(std::stod(r.at("FREQ")), 7.0195, 0.0006) << r.at("FREQ");
    EXPECT_EQ(r.at("COUNTRY"), "Japan");
    EXPECT_EQ(r.at("DXCC"), "339");
    EXPECT_EQ(r.count("NAME"), 0u);
    EXPECT_EQ(r.count("QTH"), 0u);
    EXPECT_EQ(r.count("RST_SENT"), 0u);  // no over held a report
}

// A pile-up contact is logged once its caller has sent QSL 73, or, when silence ends the
// pile-up after the pick-up, with what is known by then.
TEST(AdifLog, PileUpContactsAreLoggedWhenTheCallerClosesOrSilenceEndsIt) {
    GameSession game("adif-pile-up");
    ASSERT_EQ(game.run(std::string(opening) + R"script(
press F4
wait 0.5
morse 20 "CQ CQ DE {OP} K" wordgap 12
until quiet
morse 20 "{DX} 579 K" wordgap 12
until quiet
morse 20 "TU K" wordgap 12
until sent " PSE RPT "
until quiet
morse 20 "TU 5NN K" wordgap 12
until sent "QSL 73"
until quiet
morse 20 "{DX} K" wordgap 12
until sent "  UR "
until sent " 73 K " timeout 90
end
)script"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    std::vector<std::string> callers, reports;
    for (const Sent& text : sent) {
        std::smatch m;
        if (std::regex_match(text.text, m, std::regex("(?:" + operatorCall + " )?DE ([A-Z0-9]+) K ")))
            callers.push_back(m[1]);
        if (std::regex_match(text.text, m, std::regex("  UR ([0-9]+) & "))) reports.push_back(m[1]);
    }
    ASSERT_EQ(callers.size(), 2u) << transcript;
    ASSERT_EQ(reports.size(), 2u) << transcript;
    const Adif adif = parseAdi(game.read("data/" + operatorCall + ".adi"));
    ASSERT_TRUE(adif.wellFormed) << game.read("data/" + operatorCall + ".adi");
    ASSERT_EQ(adif.records.size(), 2u) << game.read("data/" + operatorCall + ".adi");
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& r = adif.records[i];
        EXPECT_EQ(r.at("CALL"), callers[i]);
        EXPECT_EQ(r.at("RST_RCVD"), reports[i]);
        EXPECT_EQ(r.at("BAND"), "20m");
        EXPECT_EQ(r.at("COUNTRY"), "Japan");
        EXPECT_EQ(r.count("NAME"), 0u);
    }
    // The report of the operator's last over that held one: 5NN after the 579 of the pick-up.
    EXPECT_EQ(adif.records[0].at("RST_SENT"), "599");
    // The second caller was picked up and then heard nothing more.
    EXPECT_EQ(adif.records[1].count("RST_SENT"), 0u);
}

TEST(AdifLog, ARecordCutShortByACrashGoesAndEarlierOnesStay) {
    GameSession game("adif-cut");
    const std::string earlier =
        "old log\r\n<PROGRAMID:4>VELK <EOH>\r\n<CALL:5>W1AAA <MODE:2>CW <COMMENT:8>practice <EOR>\r\n";
    game.write("data/" + operatorCall + ".adi", earlier + "<CALL:6>DL1A");
    ASSERT_EQ(game.run(std::string(opening) + callTheStation + holdTheContact + "end\n"), 0)
        << game.read("transcript.txt");
    const std::string log = game.read("data/" + operatorCall + ".adi");
    EXPECT_EQ(log.substr(0, earlier.size()), earlier);
    const Adif adif = parseAdi(log);
    ASSERT_TRUE(adif.wellFormed) << log;
    ASSERT_EQ(adif.records.size(), 2u) << log;
    EXPECT_EQ(adif.records[0].at("CALL"), "W1AAA");
    EXPECT_EQ(adif.records[1].at("CALL"), workedCall(game.read("transcript.txt")));
    EXPECT_EQ(game.read("data/" + operatorCall + ".adi.bak"), "<CALL:6>DL1A") << "the cut-off tail is kept";
}

TEST(AdifLog, ALogThatCannotBeWrittenSaysSoAndTheGameGoesOn) {
    GameSession game("adif-unwritable");
    std::filesystem::create_directories(game.dir() / "data" / (operatorCall + ".adi"));
    ASSERT_EQ(game.run(std::string(opening) + callTheStation + holdTheContact + R"script(
expect screen "練習ログ {OP}.adi に書き込めません (通常のファイルではありません)"
end
)script"),
              0)
        << game.read("transcript.txt");
    // The contact is counted and the record saved all the same.
    const RecordCounts counts = recordCounts(game.read("data/" + operatorCall + ".QSO"));
    EXPECT_EQ(counts.dxcc, (std::vector<int>{0, 0, 0, 1, 0, 0}));
}

// A file of the player's under the log's name that is no ADIF is left as it is, with one
// message; the game goes on and counts the contact.
TEST(AdifLog, AFileThatIsNoLogIsLeftAloneAndSaidSo) {
    GameSession game("adif-not-a-log");
    game.write("data/" + operatorCall + ".adi", "my own notes\r\n");
    ASSERT_EQ(game.run(std::string(opening) + callTheStation + holdTheContact + R"script(
expect screen "練習ログ {OP}.adi は ADIF ではないので記録しません"
end
)script"),
              0)
        << game.read("transcript.txt");
    EXPECT_EQ(game.read("data/" + operatorCall + ".adi"), "my own notes\r\n");
    expectOneCountedOn(game.read("data/" + operatorCall + ".QSO"), 3);
}

// dxcc.dat is read at start-up like every data file: whole numbers in range, a bad line
// named by file, line and field.
TEST(AdifLog, ABadLineOfTheEntityCodesEndsTheStartUpNamingIt) {
    const struct {
        const char* line;
        const char* what;
    } cases[] = {
        {"3A,1e300", "entity code: 1e+300 is not a whole number from 1 to 999"},
        {"3A,0", "entity code: 0 is not a whole number from 1 to 999"},
        {"3A,26.5", "entity code: 26.5 is not a whole number from 1 to 999"},
        {"3A,abc", "entity code: not a number"},
        {"3A,260,xx", "entity code: more on the line than a prefix and its entity code"},
        {"1A0,247", "entity code: 247 where line 1 gave the prefix 246"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        GameSession game("adif-dxcc");
        game.write("data/dxcc.dat", std::string("1A0,246\r\n") + c.line + "\r\n3B6,4\r\n");
        EXPECT_EQ(game.run(std::string(opening) + "end\n"), 1);
        const std::string output = game.read("output.txt");
        const std::string prefix = std::string(c.line).substr(0, std::string(c.line).find(','));
        EXPECT_NE(output.find((game.dir() / "data" / "dxcc.dat").string() + ": line 2 (prefix \"" + prefix +
                              "\"), " + c.what),
                  std::string::npos)
            << output;
    }
}

// A game killed right after a counted contact (no close, no save at the end) leaves the record
// holding the contact the practice log holds.
TEST(AdifLog, AKillAfterACountedContactLeavesTheRecordAndTheLogAgreeing) {
    GameSession game("adif-killed");
    const pid_t pid = game.start(std::string(opening) + callTheStation + holdTheContact +
                                     "screenshot counted.png\nwait 10000000\n",
                                 {"--start", "2026-12-20 10:15:00"});
    ASSERT_GE(pid, 0);
    bool counted = false;
    for (int tenth = 0; tenth < 1200 && !counted; ++tenth) {
        counted = std::filesystem::exists(game.dir() / "counted.png");
        if (!counted && waitpid(pid, nullptr, WNOHANG) == pid) break;
        if (!counted) usleep(100000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(counted) << game.read("output.txt");
    const Adif adif = parseAdi(game.read("data/" + operatorCall + ".adi"));
    EXPECT_EQ(adif.records.size(), 1u);
    expectOneCountedOn(game.read("data/" + operatorCall + ".QSO"), 3);
}

// A record that cannot be saved after a contact says why where the log messages go, and the
// game plays on; the close then keeps it in a rescue file.
TEST(AdifLog, ARecordThatCannotBeSavedAfterAContactSaysWhy) {
    GameSession game("adif-record-unsaved");
    game.write("data/op.dat", "temp\r\na\r\n 3 \r\n");
    EXPECT_EQ(game.run(std::string(opening) + callTheStation + holdTheContact + R"script(
expect screen "交信記録 a:\\{OP}.QSO を今は保存できません (ファイルがありません)"
end
)script",
                       "2026-12-20 10:15:00", "--drive a=/proc"),
              1)
        << game.read("transcript.txt");
    expectOneCountedOn(game.read("data/" + operatorCall + ".QSO.rescue"), 3);
}

}  // namespace
