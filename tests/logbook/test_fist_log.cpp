// The sending history after scripted sessions: "<CALL>.fist.csv" holds one whole line for
// every over keyed, with the figures of how it was keyed, across runs and after a line a
// crash cut short.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "logbook/fist_log.h"
#include "qso/contact_session.h"

namespace {

using namespace qso_test;

using Row = std::map<std::string, std::string>;

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');) out.push_back(f);
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

// The rows by column name; every line must be whole (as many fields as the header, and the
// file ends with a line end).
std::vector<Row> history(const std::string& text) {
    std::vector<Row> rows;
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::istringstream in(text);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, fistLogColumns);
    const std::vector<std::string> names = fields(header);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> values = fields(line);
        EXPECT_EQ(values.size(), names.size()) << line;
        Row row;
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) row[names[i]] = values[i];
        rows.push_back(row);
    }
    return rows;
}

double number(const Row& row, const std::string& column) {
    const auto found = row.find(column);
    return found == row.end() || found->second.empty() ? 0 : std::stod(found->second);
}

TEST(FistLog, EveryOverIsMeasuredAsItWasKeyed) {
    GameSession game("fist-straight");
    ASSERT_EQ(game.run(std::string(opening) + R"script(
until sent "{DX} !"
until quiet
morse 18 "{DX} DE {OP} K" wordgap 12 seed 3
until quiet
morse 18 "R R UR 599 599 K" wordgap 14 weight 62 ratio 3.4 jitter 8 seed 4
until quiet
end
)script"),
              0)
        << game.read("transcript.txt");
    const std::vector<Row> rows = history(game.read("data/" + operatorCall + ".fist.csv"));
    ASSERT_EQ(rows.size(), 2u) << game.read("data/" + operatorCall + ".fist.csv");
    // 10:15 JST is 01:15 UTC; both overs belong to the session of this run.
    EXPECT_EQ(rows[0].at("utc_date"), "2026-12-20");
    EXPECT_EQ(rows[0].at("utc_time").substr(0, 4), "01:1");
    EXPECT_EQ(rows[0].at("session").substr(0, 14), "2026-12-20 01:");
    EXPECT_EQ(rows[1].at("session"), rows[0].at("session"));

    // Standard keying at 18 WPM.
    EXPECT_NEAR(number(rows[0], "wpm"), 18, 0.5);
    EXPECT_NEAR(number(rows[0], "dash_dot_ratio"), 3, 0.1);
    EXPECT_NEAR(number(rows[0], "weight_percent"), 50, 2);
    EXPECT_NEAR(number(rows[0], "letter_gap_dots"), 3, 0.15);
    EXPECT_NEAR(number(rows[0], "word_gap_dots"), 12, 0.3);
    EXPECT_LT(number(rows[0], "dot_spread_percent"), 3);
    EXPECT_EQ(rows[0].at("characters_unread"), "0");
    EXPECT_EQ(rows[0].at("unread_codes"), "");

    // A heavy hand with long dashes: elements 0.24 dot longer, gaps as much shorter.
    EXPECT_NEAR(number(rows[1], "wpm"), 18, 1);
    EXPECT_NEAR(number(rows[1], "dash_dot_ratio"), 3.64 / 1.24, 0.2);
    EXPECT_NEAR(number(rows[1], "weight_percent"), 62, 3);
    EXPECT_NEAR(number(rows[1], "letter_gap_dots"), 2.76, 0.3);
    EXPECT_NEAR(number(rows[1], "word_gap_dots"), 13.76, 0.6);
    EXPECT_GT(number(rows[1], "dot_spread_percent"), 2);
    EXPECT_EQ(number(rows[1], "characters_read"), 11);
}

TEST(FistLog, PaddleOversAreMeasuredAtTheKeyersSpeed) {
    GameSession game("fist-paddles");
    ASSERT_EQ(game.run(std::string(opening) + R"script(
until sent "{DX} !"
until quiet
morse 25 "{DX} DE {OP} K" wordgap 12
until quiet
end
)script",
                       "2026-12-20 10:15:00", "--key-mode iambic-b --keyer-wpm 25"),
              0)
        << game.read("transcript.txt");
    const std::vector<Row> rows = history(game.read("data/" + operatorCall + ".fist.csv"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(number(rows[0], "wpm"), 25, 0.7);
    EXPECT_NEAR(number(rows[0], "dash_dot_ratio"), 3, 0.1);
    EXPECT_NEAR(number(rows[0], "weight_percent"), 50, 2);
    EXPECT_NEAR(number(rows[0], "letter_gap_dots"), 3, 0.2);
    EXPECT_NEAR(number(rows[0], "word_gap_dots"), 12, 0.4);
}

TEST(FistLog, ALaterRunAddsItsSessionAndALineACrashCutShortGoes) {
    GameSession game("fist-two-runs");
    const std::string oneOver = std::string(opening) + callTheStation + "end\n";
    ASSERT_EQ(game.run(oneOver), 0) << game.read("transcript.txt");
    const std::string first = game.read("data/" + operatorCall + ".fist.csv");
    ASSERT_EQ(history(first).size(), 1u) << first;
    // A run killed while its line was being written leaves part of it.
    game.write("data/" + operatorCall + ".fist.csv", first + "2026-12-20,01:20:00,2026-12-20 01:1");
    // The call sign is known from the first run.
    const std::string again = acceptDate + R"script(
until screen "OP: {OP}"
)script" + callTheStation + "end\n";
    ASSERT_EQ(game.run(again, "2026-12-21 20:00:00"), 0) << game.read("transcript.txt");
    const std::string both = game.read("data/" + operatorCall + ".fist.csv");
    EXPECT_EQ(both.substr(0, first.size()), first);
    const std::vector<Row> rows = history(both);
    ASSERT_EQ(rows.size(), 2u) << both;
    EXPECT_EQ(rows[1].at("utc_date"), "2026-12-21");
    EXPECT_NE(rows[1].at("session"), rows[0].at("session"));
    EXPECT_NEAR(number(rows[1], "wpm"), 20, 0.5);
}

TEST(FistLog, AHistoryThatCannotBeWrittenSaysSoAndTheGameGoesOn) {
    GameSession game("fist-unwritable");
    std::filesystem::create_directories(game.dir() / "data" / (operatorCall + ".fist.csv"));
    ASSERT_EQ(game.run(std::string(opening) + callTheStation + R"script(
expect sent "{OP} DE {DX}"
end
)script"),
              0)
        << game.read("transcript.txt");
    EXPECT_NE(finalScreen(game.read("transcript.txt"))
                  .find("送信記録 " + operatorCall + ".fist.csv に書き込めません"),
              std::string::npos)
        << game.read("transcript.txt");
}

}  // namespace
