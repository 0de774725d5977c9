// What an operator's over says, read as a ham on the air reads it: the name, QTH, rig and
// report it gives, the questions it asks, how it ends; and whether an over calling the station
// holds the operator's call as the station may have copied it.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct OverReading {
    std::string name;           // "NAME IS JOHN", "OP JOHN"
    std::string qth;            // "QTH TOKYO", a town of up to three words
    std::string report;         // "RST 599", "UR 5NN" (kept as 599)
    std::string rig;            // "RIG IC7300"
    bool asksName = false;      // NAME?, OP?, QRA?
    bool asksQth = false;       // QTH?
    bool asksRig = false;       // RIG?
    bool asksQsl = false;       // QSL?, PSE QSL
    bool asksWeather = false;   // WX?
    bool asksRepeat = false;    // AGN, AGN?, RPT?, or only "?"
    bool asksSlower = false;    // QRS anywhere
    bool asksFaster = false;    // QRQ
    bool signsOff = false;      // 73, 88 or SK
    bool breakIn = false;       // ends with BK
    bool namesOwnCall = false;  // the operator's own call stands in it (a correction)

    bool tellsSomething() const { return !name.empty() || !qth.empty() || !report.empty() || !rig.empty(); }
    bool asksSomething() const { return asksName || asksQth || asksRig || asksQsl || asksWeather; }
};

// `over` in capitals; `operatorCall` in capitals.
OverReading readOver(const std::string& over, const std::string& operatorCall);

// The words of an over, blanks dropped.
std::vector<std::string> overWords(const std::string& over);

// Two calls one character apart: one changed, added or left out.
bool oneCharacterApart(const std::string& a, const std::string& b);

// The operator's call as the station copied it from an over that calls it: "DX DE OP K", "DE OP
// K" or "OP K" (the call alone), the call repeated, with one wrong character, a stray blank in
// it or the blank before it missing. Nothing when the over does not call the station so.
std::optional<std::string> copiedCall(const std::string& over, const std::string& dxCall,
                                      const std::string& operatorCall);
