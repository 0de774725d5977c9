// The storm key inside an exchange: the pause gives back the CQ timer and the keys as it found
// them, so no CQ, band change or dial step gets into a contact or a two-station contact (the
// pile-up and a station's CQ are scenarios, qso_storm_pause_*).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qso/contact_session.h"

namespace {

using namespace qso_test;

// F12, then the storm has passed.
const char* const stormPause = R"script(
press F12
until screen "嵐は過ぎ去りましたか (Y/N)" timeout 5
wait 2
press y
until screen "OP: {OP}" timeout 5
)script";

TEST(StormSessions, AnEnglishContactGoesOnAsBefore) {
    GameSession game("qso-storm-english");
    ASSERT_EQ(game.run(std::string(opening) + callTheStation + "until sent \"UR RST\"\n" + stormPause +
                       R"script(
expect screen "と交信中"
press F5
wait 12
expect-not sent "CQ"
expect screen "Band 14  MHz"
)script" + holdTheContact +
                       "end\n"),
              0)
        << game.read("transcript.txt");
    expectOneCountedOn(game.read("data/" + operatorCall + ".QSO"), 3);
}

TEST(StormSessions, ATwoStationContactHoldsNoCq) {
    GameSession game("qso-storm-two-station");
    std::string script = std::string(opening);
    for (int i = 0; i < 6; ++i) script += "press F1\nwait 0.3\n";
    ASSERT_EQ(game.run(script + "until sent \"GM TNX FER CL UR RST\" timeout 300\n" + stormPause + R"script(
until sent "E E     " timeout 300
end
)script"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    std::size_t greeting = 0;
    while (greeting < sent.size() && sent[greeting].text.find("GM TNX FER CL UR RST") == std::string::npos)
        ++greeting;
    std::size_t end = greeting;
    while (end < sent.size() && !sent[end].text.ends_with("E E     ")) ++end;
    ASSERT_LT(end, sent.size()) << transcript;
    for (std::size_t i = greeting; i < end; ++i) EXPECT_NE(sent[i].text, "CQ ") << transcript;
}

}  // namespace
