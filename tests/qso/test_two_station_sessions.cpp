// The two-station contact the operator listens to: it starts when the DX station's CQ went
// unanswered twice and the clock's seconds end in 8 or 9, each station sends at its own pitch,
// each "OK" names the other operator, and nothing is counted (the scenario
// qso_two_station_dial_step_ends_it shows a dial step ending it).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text.h"
#include "qso/contact_session.h"

namespace {

using namespace qso_test;

// The stations at 120 characters a minute, so the sessions stay short.
const char* const fastest = R"script(
press F1
wait 0.3
press F1
wait 0.3
press F1
wait 0.3
press F1
wait 0.3
press F1
wait 0.3
press F1
wait 0.3
)script";

// After the two stations' contact: the DX station's CQ again, and the operator calls it.
const std::string callAfterwards = R"script(
until sent "CQ " timeout 60
until sent "{DX} !" timeout 60
until quiet
morse 20 "{DX} DE {OP} K" wordgap 12
until sent "{OP} DE {DX} & " timeout 60
end
)script";

int secondsDigitAt(double time) { return static_cast<int>(std::floor(time)) % 10; }  // from hh:mm:00

struct Contact {
    std::string dx, second;
    int dxPitch = 0, secondPitch = 0;
    std::size_t from = 0;  // the second station's first text
};

// The second station's opening: its pitch comes from the seconds digit 8 or 9.
Contact findContact(const std::vector<Sent>& sent) {
    static const std::regex opening(R"(    ([A-Z0-9/]+) \1 \1)");
    Contact c;
    for (std::size_t i = 0; i + 1 < sent.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(sent[i].text, m, opening)) continue;
        c.dx = m[1];
        c.from = i;
        c.secondPitch = sent[i].pitch;
        const std::string& de = sent[i + 1].text;
        c.second = de.substr(4, de.find(' ', 4) - 4);
        c.dxPitch = sent[i - 1].pitch;  // the DX station's last CQ text
        EXPECT_TRUE(secondsDigitAt(sent[i].time) >= 8) << sent[i].time;
        EXPECT_EQ(c.secondPitch, 950 + 10 * secondsDigitAt(sent[i].time));
        return c;
    }
    ADD_FAILURE() << "no two-station contact";
    return c;
}

void expectPitches(const std::vector<Sent>& sent, const Contact& c, const std::vector<char>& speakers) {
    for (std::size_t i = 0; i < speakers.size() && c.from + i < sent.size(); ++i)
        EXPECT_EQ(sent[c.from + i].pitch, speakers[i] == 'S' ? c.secondPitch : c.dxPitch)
            << "text " << i << ": " << sent[c.from + i].text;
}

std::string group(const std::string& text, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : "?";
}

// The name of the country.dat record whose prefix begins the call, the longest such.
std::string countryOf(const std::string& call, const std::string& countryFile) {
    std::istringstream in(countryFile);
    std::string best, bestPrefix;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream items(line);
        for (std::string item; std::getline(items, item, ',');) fields.push_back(item);
        if (fields.size() < 7) continue;
        const std::string& prefix = fields[1];
        if (call.starts_with(prefix) && prefix.size() > bestPrefix.size()) {
            bestPrefix = prefix;
            best = fields[6];
            while (!best.empty() && (best.back() == '\r' || best.back() == ' ')) best.pop_back();
        }
    }
    return best;
}

TEST(TwoStationSessions, AWholeEnglishContactThenTheCqAgainWithNoCount) {
    GameSession game("qso-two-station");
    ASSERT_EQ(game.run(std::string(opening) + fastest + R"script(
until sent "GM TNX FER CL UR RST" timeout 300
until sent "E E     " timeout 300
until sent "E E     " timeout 300
)script" + callAfterwards),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    const Contact c = findContact(sent);
    ASSERT_GE(sent.size(), c.from + 14 + 7) << transcript;
    // Called afterwards, the DX station is worked under its own country.
    const std::string screen = finalScreen(transcript);
    EXPECT_NE(screen.find(c.dx + " と交信中"), std::string::npos) << screen;
    const std::string country = countryOf(c.dx, game.read("data/country.dat"));
    ASSERT_FALSE(country.empty()) << c.dx;
    EXPECT_NE(screen.find(country), std::string::npos) << country << screen;
    EXPECT_NE(c.secondPitch, c.dxPitch);
    expectPitches(sent, c, {'S', 'S', 'D', 'D', 'D', 'S', 'S', 'S', 'D', 'D', 'S', 'S', 'D', 'D'});
    const auto text = [&](std::size_t i) { return sent[c.from + i].text; };
    EXPECT_EQ(text(1), " DE " + c.second + " " + c.second + " " + c.second + " ! ");
    EXPECT_EQ(text(2), "    " + c.second + " DE " + c.dx);
    // Who names whom: each OK names the other operator.
    const std::string dxName = group(text(4), "MY NAME IS ([A-Z]+) ");
    const std::string secondName = group(text(6), "MY NAME IS ([A-Z]+) ");
    EXPECT_EQ(text(4), " MY NAME IS " + dxName + " " + dxName + "  " + c.second + " DE " + c.dx + " & ");
    EXPECT_EQ(text(5), " R R " + c.dx + " DE " + c.second + "   OK " + dxName + " TNX FE RPT ");
    EXPECT_EQ(text(8), "  " + c.second + " DE " + c.dx + "   OK " + secondName + " ");
    EXPECT_TRUE(text(9).ends_with("  WL QSL VIA BURO   " + c.second + " DE " + c.dx + " & ")) << text(9);
    EXPECT_EQ(text(10), " R R " + c.dx + " DE " + c.second + "     ");
    EXPECT_EQ(text(12), "  " + c.second + " DE " + c.dx + "  ");
    // Then the DX station calls CQ again at its own pitch.
    EXPECT_EQ(text(14), "CQ ");
    EXPECT_EQ(sent[c.from + 14].pitch, c.dxPitch);
    EXPECT_NE(screen.find("DXCC   0 CQ  0 ITU  0"), std::string::npos);
}

// The conversation texts of a wabun.dat record other than the last one: record, texts 1..4.
std::vector<std::vector<std::string>> wabunRecords(const std::string& file) {
    std::vector<std::vector<std::string>> records;
    std::istringstream in(platform::toUtf8(file));
    static const std::regex quoted("\"([^\"]*)\"");
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> texts;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), quoted); it != std::sregex_iterator();
             ++it)
            texts.push_back((*it)[1]);
        if (texts.size() == 4) records.push_back(texts);
    }
    return records;
}

TEST(TwoStationSessions, AWabunContactTalksFromTheConversations) {
    GameSession game("qso-two-station-wabun");
    ASSERT_EQ(game.run(std::string(opening) + fastest + R"script(
press F4
wait 0.5
press RIGHT
wait 0.5
press RIGHT
wait 0.5
press RIGHT
until sent "CQ " timeout 5
until sent "ﾜﾀｼﾉ ﾅﾏｴﾊ" timeout 300
until sent "E E     " timeout 400
until sent "E E     " timeout 300
until sent "CQ " timeout 60
end
)script"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    const Contact c = findContact(sent);
    ASSERT_GE(sent.size(), c.from + 31) << transcript;
    const auto text = [&](std::size_t i) { return sent[c.from + i].text; };
    const std::string dxName = group(text(5), "ﾜﾀｼﾉ ﾅﾏｴﾊ ([^ ]+) ");
    EXPECT_EQ(text(6), " R R " + c.dx + " DE " + c.second + " @  " + dxName + "ｻﾝ ﾚﾎﾟｰﾄｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｽ ");
    const std::string secondName = group(text(7), "ﾜﾀｼﾊ ([^ ]+) ");
    EXPECT_EQ(text(10), "  " + c.second + " DE " + c.dx + " @ " + secondName + "ｻﾝ ﾘﾖｳｶｲｼﾏｼﾀ ");
    const std::string town = group(text(12), "ﾜﾀｼﾊ ([^ ]+) ﾆｽﾝﾃﾞｲﾏｽ");
    // Texts 1 and 2, then 3 and 4, of one record that is not the last.
    const auto records = wabunRecords(game.read("data/wabun.dat"));
    ASSERT_GE(records.size(), 2u);
    bool found = false;
    for (std::size_t k = 0; k + 1 < records.size(); ++k) {
        const auto& r = records[k];
        if (text(14) == r[0] && text(17) == r[1] && text(20) == r[2] && text(23) == r[3]) found = true;
    }
    EXPECT_TRUE(found) << text(14) << " / " << text(17) << " / " << text(20) << " / " << text(23);
    EXPECT_EQ(text(26), town + "ﾉ" + dxName + " ｻﾝ ｿﾚﾃﾞﾊｺﾁﾗｶﾗﾓ ﾋﾞﾕｳﾛｳｹｲﾕﾃﾞｶｰﾄﾞｦｵｸﾘﾏｽ.");
    expectPitches(sent, c, {'S', 'S', 'D', 'D', 'D', 'D', 'S', 'S', 'S', 'S', 'D', 'D', 'D', 'S', 'S',
                            'S', 'D', 'D', 'D', 'S', 'S', 'S', 'D', 'D', 'D', 'S', 'S', 'S', 'D', 'D'});
    EXPECT_NE(finalScreen(transcript).find("DXCC   0 CQ  0 ITU  0"), std::string::npos);
}

// Lively stations: each operator keeps its own name and town, the DX station the same one with
// the second station and then with the operator; greetings go by each station's own hour
// (22:15 in Buenos Aires and in St Lucia); nothing is misspelt.
TEST(TwoStationSessions, LivelyStationsKeepTheirOperatorsForEveryone) {
    GameSession game("qso-two-station-lively");
    ASSERT_EQ(game.run(std::string(opening) + fastest + R"script(
until sent "TNX FER CALL UR RST" timeout 300
until sent "GUD DX 73" timeout 300
)script" + callAfterwards,
                       "2026-12-20 10:15:00", "--stations lively"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    const Contact c = findContact(sent);
    std::string all;
    for (std::size_t i = c.from; i < sent.size(); ++i) all += sent[i].text + "\n";
    EXPECT_EQ(c.dx, "LU5DBP");
    EXPECT_EQ(c.second, "J64QX");
    const std::string dxName =
        group(all, c.second + " DE LU5DBP GE OM TNX FER CALL UR RST [0-9]+ [0-9]+\n NAME ([A-Z]+)");
    const std::string secondName = group(all, "LU5DBP DE J64QX & \n R R J64QX DE LU5DBP FB ([A-Z]+) ");
    EXPECT_EQ(dxName, "SAMUEL") << all;
    EXPECT_EQ(secondName, "HUGH") << all;
    EXPECT_NE(all.find(" R R LU5DBP DE J64QX GE SAMUEL TNX FER "), std::string::npos) << all;
    EXPECT_NE(all.find("QTH BUENOS AIRES BUENOS AIRES"), std::string::npos) << all;
    EXPECT_NE(all.find("NAME SAMUEL SAMUEL QTH BUENOS AIRES"),
              all.rfind("NAME SAMUEL SAMUEL QTH BUENOS AIRES"))
        << "the operator's contact names the same ham: " << all;
    for (const char* misspelt : {"TKX", "CUD DX", " FE "})
        EXPECT_EQ(all.find(misspelt), std::string::npos) << misspelt;
}

}  // namespace
