// How a lively station reads the operator's over: what it tells and asks, and the call it
// copied from a call.
#include <gtest/gtest.h>

#include "qso/lively_over.h"

namespace {

struct CopiedCase {
    const char* over;
    const char* copied;  // "" when the over does not call the station
};

TEST(LivelyOver, TheCallAsTheStationCopiedIt) {
    const CopiedCase cases[] = {
        {"LU5DBP DE JA1ABC K", "JA1ABC"},
        {"LU5DBP LU5DBP DE JA1ABC JA1ABC K", "JA1ABC"},
        {"DE JA1ABC K", "JA1ABC"},  // the call alone
        {"JA1ABC K", "JA1ABC"},
        {"JA1ABC", "JA1ABC"},
        {"LU5DBP JA1ABC K", "JA1ABC"},       // no DE
        {"LU5DBP DE JA1ABD K", "JA1ABD"},    // one character wrong
        {"LU5DBP DE JA1AB K", "JA1AB"},      // one left out
        {"LU5DBP DE JA1ABCC K", "JA1ABCC"},  // one too many
        {"LU5DBP DE JA1 ABC K", "JA1ABC"},   // a stray blank
        {"LU5DBPDE JA1ABC K", "JA1ABC"},     // the blank before DE missing
        {"LU5DBP DEJA1ABC K", "JA1ABC"},     // the blank after it missing
        {"LU5DBQ DE JA1ABC K", "JA1ABC"},    // the station's own call one character off
        {"LU5DBP DE JA1ABC QRS PSE K", "JA1ABC"},
        {"LU5DBP DE JA2XYZ K", ""},  // somebody else
        {"W1AW DE JA1ABC K", ""},    // another station called
        {"CQ CQ DE JA1ABC K", ""},
        {"", ""},
    };
    for (const CopiedCase& c : cases) {
        SCOPED_TRACE(c.over);
        EXPECT_EQ(copiedCall(c.over, "LU5DBP", "JA1ABC").value_or(""), c.copied);
    }
}

TEST(LivelyOver, WhatTheOverTellsAndAsks) {
    const OverReading r =
        readOver("R R TNX FER CALL UR RST 5NN 5NN NAME IS JOHN JOHN QTH NEW YORK NEW YORK RIG IC7300 HW? KN",
                 "JA1ABC");
    EXPECT_EQ(r.report, "599");
    EXPECT_EQ(r.name, "JOHN");
    EXPECT_EQ(r.qth, "NEW YORK");
    EXPECT_EQ(r.rig, "IC7300");
    EXPECT_FALSE(r.asksSomething());
    EXPECT_FALSE(r.breakIn);
    EXPECT_FALSE(r.signsOff);

    struct Asked {
        const char* over;
        bool OverReading::*flag;
    };
    const Asked asked[] = {
        {"NAME? K", &OverReading::asksName},     {"UR OP? K", &OverReading::asksName},
        {"PSE QRA? K", &OverReading::asksName},  {"UR NAME ? K", &OverReading::asksName},
        {"QTH? K", &OverReading::asksQth},       {"RIG? K", &OverReading::asksRig},
        {"PSE QSL K", &OverReading::asksQsl},    {"QSL? K", &OverReading::asksQsl},
        {"WX? K", &OverReading::asksWeather},    {"AGN? K", &OverReading::asksRepeat},
        {"AGN K", &OverReading::asksRepeat},     {"? K", &OverReading::asksRepeat},
        {"RPT? K", &OverReading::asksRepeat},    {"QRS PSE NAME? K", &OverReading::asksSlower},
        {"PSE QRS K", &OverReading::asksSlower}, {"QRQ K", &OverReading::asksFaster},
        {"TNX 73 SK", &OverReading::signsOff},   {"TU 88 E E", &OverReading::signsOff},
        {"NAME? BK", &OverReading::breakIn},     {"CALL JA1ABC K", &OverReading::namesOwnCall},
    };
    for (const Asked& a : asked) {
        SCOPED_TRACE(a.over);
        EXPECT_TRUE(readOver(a.over, "JA1ABC").*a.flag);
    }
    // A question mark after QTH asks the QTH, not for a repeat.
    EXPECT_FALSE(readOver("QTH ? K", "JA1ABC").asksRepeat);
    EXPECT_TRUE(readOver("QTH ? K", "JA1ABC").asksQth);
}

TEST(LivelyOver, CallsOneCharacterApart) {
    EXPECT_TRUE(oneCharacterApart("JA1ABC", "JA1ABD"));
    EXPECT_TRUE(oneCharacterApart("JA1ABC", "JA1AB"));
    EXPECT_TRUE(oneCharacterApart("JA1AB", "JA1ABC"));
    EXPECT_FALSE(oneCharacterApart("JA1ABC", "JA1ABC"));
    EXPECT_FALSE(oneCharacterApart("JA1ABC", "JA1AXY"));
    EXPECT_FALSE(oneCharacterApart("JA1ABC", "?"));
}

}  // namespace
