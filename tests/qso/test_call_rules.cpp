// The two calls of an over and the station's answer to it, as tables of overs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "band/band_fixture.h"
#include "platform/run.h"
#include "qso/call_answer.h"
#include "qso/calls.h"
#include "state/country_list.h"

namespace {

// Every station the shipped country list can put on the air is read back from a call.
class ShippedCalls : public band_test::BandTest {
protected:
    ShippedCalls() : BandTest({.shippedData = true}) {}
};

TEST_F(ShippedCalls, EveryBuiltCallCanBeCalled) {
    loadCountryList(data);
    platform::randomize(3);
    for (int index = 1; index <= data.countryCount; ++index) {
        for (int draw = 0; draw < 20; ++draw) {
            const std::string call = buildCallSign(s, index);
            std::string over = call + " DE JH1XYZ K";
            ASSERT_EQ(extractCalls(over).calledCall, call) << "record " << index;
        }
    }
}

TEST(ExtractCalls, TakesTheCalledAndTheSignedCall) {
    struct Case {
        std::string over;
        std::string called;
        std::string caller;
    };
    const std::vector<Case> cases = {
        {"JA1AB DE W1XYZ K", "JA1AB", "W1XYZ"},
        {"W1A DE JA1ABC", "?", "JA1ABC"},  // a 3-character first word is no station
        {"AB DE K1ABCDE", "?", "K1ABCDE"},
        {"", "?", "?"},
        {"lu5dbp de jh1xyz k", "LU5DBP", "JH1XYZ"},  // read in capitals
        // Every call the start-up question takes can sign: 4 to 8 characters.
        {"LU5DBP DE W1AW K", "LU5DBP", "W1AW"},
        {"LU5DBP DE JH1XYZ/1 K", "LU5DBP", "JH1XYZ/1"},
        {"LU5DBP DE W1A K", "LU5DBP", "?"},
        {"LU5DBP DE JH1XYZ/12 K", "LU5DBP", "?"},
        // The called station is one the band made: 4 to 6 characters.
        {"K1AB DE JH1XYZ", "K1AB", "JH1XYZ"},
        {"VP8ABCD DE JH1XYZ", "?", "JH1XYZ"},
        // The signed call ends at the first blank after " DE "; none means no call.
        {"LU5DBP DE JH1XYZ", "LU5DBP", "JH1XYZ"},
        {"LU5DBP DE  JH1XYZ K", "LU5DBP", "?"},
        {"LU5DBP DE", "LU5DBP", "?"},
        // Without " DE " the word running from the fourth character is read.
        {"CQ JH1XYZ K", "?", "JH1XYZ"},
        {"LU5DBP JH1XYZ K", "LU5DBP", "?"},
    };
    for (const Case& c : cases) {
        std::string over = c.over;
        const OverCalls calls = extractCalls(over);
        EXPECT_EQ(calls.calledCall, c.called) << c.over;
        EXPECT_EQ(calls.callerCall, c.caller) << c.over;
    }
}

TEST(ExtractCalls, LeavesTheOverInCapitalsWithOneBlankMore) {
    std::string over = "lu5dbp de jh1xyz k";
    extractCalls(over);
    EXPECT_EQ(over, "LU5DBP DE JH1XYZ K ");
}

TEST(AnswerToCall, FirstRuleThatAppliesDecides) {
    struct Case {
        std::string over;
        bool workedBefore;
        int qrzCount;
        CallAnswer answer;
    };
    const std::vector<Case> cases = {
        {"LU5DBP DE JH1XYZ K", false, 0, CallAnswer::startContact},
        {"LU5DBP DE JH1XYZ K", false, 3, CallAnswer::startContact},
        {"LU5DBP DE JH1XYZ K", true, 0, CallAnswer::workedBefore},
        {"LU5DBP DE JA9ZZZ K", false, 0, CallAnswer::askAgain},  // a wrong own call
        {"LU5DBQ DE JH1XYZ K", false, 2, CallAnswer::askAgain},  // a wrong station
        {"LU5DBQ DE JH1XYZ K", false, 3, CallAnswer::giveUp},
        {"R R TNX K", false, 3, CallAnswer::giveUp},  // the fourth over, DE or not
        {"CQ CQ DE JH1XYZ K", false, 0, CallAnswer::busy},
        {"CQ CQ DE JH1XYZ K", false, 3, CallAnswer::busy},
        {"CQLU5DBP DE JH1XYZ K", true, 0, CallAnswer::busy},
        {"LU5DBPDE K", false, 0, CallAnswer::askAgain},  // DE anywhere
        {"R R TNX K", false, 0, CallAnswer::silence},
        {"", false, 2, CallAnswer::silence},
    };
    for (const Case& c : cases) {
        std::string over = c.over;
        const OverCalls calls = extractCalls(over);
        EXPECT_EQ(answerToCall(over, calls, {"LU5DBP", "JH1XYZ", c.workedBefore, c.qrzCount}), c.answer)
            << c.over << " worked " << c.workedBefore << " qrz " << c.qrzCount;
    }
}

TEST(AnswerToCall, TheOperatorsCallIsComparedInCapitals) {
    std::string over = "LU5DBP DE JH1XYZ K";
    const OverCalls calls = extractCalls(over);
    EXPECT_EQ(answerToCall(over, calls, {"LU5DBP", "jh1xyz", false, 0}), CallAnswer::startContact);
}

TEST(AnswerToCall, TextsOfTheRefusals) {
    EXPECT_EQ(callAnswerText(CallAnswer::workedBefore, "LU5DBP"), " WKD B4 73 ");
    EXPECT_EQ(callAnswerText(CallAnswer::busy, "LU5DBP"), " QRL ");
    EXPECT_EQ(callAnswerText(CallAnswer::askAgain, "LU5DBP"), "      QRZ? DE LU5DBP !");
    EXPECT_EQ(callAnswerText(CallAnswer::giveUp, "LU5DBP"), "     SRI CNT COPY 73 DE LU5DBP !");
    EXPECT_EQ(callAnswerText(CallAnswer::silence, "LU5DBP"), "");
}

}  // namespace
