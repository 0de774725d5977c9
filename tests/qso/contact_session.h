// Scripted sessions of whole contacts: the script's opening, and what the transcript says the
// stations sent and the screen showed at the end.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_session.h"

namespace qso_test {

// The operator's call in these sessions.
inline const std::string operatorCall = "JH1XYZ";

// Date accepted, the operator's call given; the first station calls at about 4 s.
inline const std::string opening = openingWithCall(operatorCall);

// Waits for the end of the station's CQ and calls it right.
inline const char* const callTheStation = R"script(
until sent "{DX} !"
until quiet
morse 20 "{DX} DE {OP} K" wordgap 12
until quiet
)script";

// Wabun mode, 7 MHz, and the dial turned until a Japanese station calls (the third step, in
// sessions that start at second 0).
inline const char* const toWabunOn7MHz = R"script(
press F4
wait 0.5
press F5
wait 0.5
press F5
wait 0.5
press F5
wait 0.5
press F5
wait 0.5
press RIGHT
wait 0.5
press RIGHT
wait 0.5
press RIGHT
until sent "CQ " timeout 5
expect screen "Band  7  MHz"
)script";

// After the call: the report, the QTH question and the 73, until the contact is counted.
inline const char* const holdTheContact = R"script(
morse 20 "R R UR 599 K" wordgap 12
until quiet
morse 20 "QTH? K" wordgap 12
until quiet
morse 20 "TNX 73 E E" wordgap 12
until quiet
morse 20 "73 E E" wordgap 12
until screen "DXCC   1 CQ  1 ITU  1"
)script";

struct Sent {
    double time;
    int pitch;
    std::string text;
};

inline std::vector<Sent> sentTexts(const std::string& transcript) {
    static const std::regex line(R"re(^([0-9.]+) SEND ([0-9]+)Hz "(.*)"$)re");
    std::vector<Sent> sent;
    std::istringstream in(transcript);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line)) sent.push_back({std::stod(m[1]), std::stoi(m[2]), m[3]});
    }
    return sent;
}

// The text screen the transcript ends with.
inline std::string finalScreen(const std::string& transcript) {
    const std::size_t at = transcript.rfind(" SCREEN\n");
    return at == std::string::npos ? "" : transcript.substr(at);
}

// Index of the first text from `from` on that is exactly `text`, or sent.size().
inline std::size_t find(const std::vector<Sent>& sent, const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < sent.size(); ++i)
        if (sent[i].text == text) return i;
    return sent.size();
}

// The counts of the record file, band by band (index 1..5): how many numbers are above 0,
// and the contacts counted altogether.
struct RecordCounts {
    std::vector<int> dxcc, cq, itu;
    std::vector<int> dxccContacts;
};

inline RecordCounts recordCounts(const std::string& record) {
    std::istringstream in(record);
    std::string line;
    for (int i = 0; i < 5 && std::getline(in, line); ++i) {
    }
    std::istringstream numbers(line);
    RecordCounts counts;
    counts.dxccContacts.assign(6, 0);
    auto table = [&numbers](int per, std::vector<int>* contacts) {
        std::vector<int> above(6, 0);
        for (int band = 1; band <= 5; ++band)
            for (int k = 0; k < per; ++k) {
                double n = 0;
                numbers >> n;
                if (n > 0) ++above[band];
                if (contacts) (*contacts)[band] += static_cast<int>(n);
            }
        return above;
    };
    counts.dxcc = table(350, &counts.dxccContacts);
    counts.cq = table(40, nullptr);
    counts.itu = table(90, nullptr);
    return counts;
}

// Matches the texts from `from` on, one by one, against the patterns.
inline void expectTexts(const std::vector<Sent>& sent, std::size_t from,
                        const std::vector<std::string>& patterns, const std::string& transcript) {
    ASSERT_GE(sent.size(), from + patterns.size()) << transcript;
    for (std::size_t i = 0; i < patterns.size(); ++i)
        EXPECT_TRUE(std::regex_match(sent[from + i].text, std::regex(patterns[i])))
            << "text " << from + i << ": \"" << sent[from + i].text << "\" against " << patterns[i];
}

// The record holds one country, one CQ zone and one ITU zone, all on band index `band`.
inline void expectOneCountedOn(const std::string& record, int band) {
    std::vector<int> one(6, 0);
    one[band] = 1;
    const RecordCounts counts = recordCounts(record);
    EXPECT_EQ(counts.dxcc, one);
    EXPECT_EQ(counts.cq, one);
    EXPECT_EQ(counts.itu, one);
}

}  // namespace qso_test
