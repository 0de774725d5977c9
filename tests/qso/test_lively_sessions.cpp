// Whole contacts with lively stations, where what one run leaves on disk tells: the practice
// log of a contact whose call the station first copied wrong.
#include <gtest/gtest.h>

#include <string>

#include "qso/contact_session.h"

namespace {

using namespace qso_test;

// JH1XYD for JH1XYZ: the station answers the call as copied, the operator corrects it, and the
// log holds the contact with the station's name, town and report, under the operator's call.
TEST(LivelySessions, ACorrectedCallIsLoggedRight) {
    GameSession game("qso-lively-corrected");
    ASSERT_EQ(game.run(std::string(opening) + R"script(
until sent "{DX} !"
until quiet
morse 20 "{DX} DE JH1XYD K" wordgap 12
until sent "R R JH1XYD DE {DX} "
until quiet
morse 20 "CALL {OP} {OP} K" wordgap 12
until sent " R {OP} R R"
until quiet
morse 20 "NAME JOHN QTH TOKYO 73 SK" wordgap 12
until sent "TNX FER FB QSO JOHN HPE CU AGN 73"
until quiet
morse 20 "73 E E" wordgap 12
until screen "DXCC   1 CQ  1 ITU  1"
end
)script",
                       "2026-12-20 10:15:00", "--stations lively"),
              0)
        << game.read("transcript.txt");
    const std::string log = game.read("data/" + operatorCall + ".adi");
    EXPECT_NE(log.find("<CALL:6>LU5DBP "), std::string::npos) << log;
    EXPECT_NE(log.find("<STATION_CALLSIGN:6>" + operatorCall + " "), std::string::npos) << log;
    EXPECT_NE(log.find("<NAME:6>SAMUEL "), std::string::npos) << log;
    EXPECT_NE(log.find("<QTH:12>BUENOS AIRES "), std::string::npos) << log;
    EXPECT_NE(log.find("<RST_RCVD:3>569 "), std::string::npos) << log;
    // After the correction every text names the right call.
    const std::string transcript = game.read("transcript.txt");
    const std::size_t corrected = transcript.find(" R " + operatorCall + " R R");
    ASSERT_NE(corrected, std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("JH1XYD DE", corrected), std::string::npos) << transcript;
}

}  // namespace
