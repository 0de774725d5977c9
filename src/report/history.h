// The operator's history as the report reads it: the sending history "<CALL>.fist.csv" and the
// practice log "<CALL>.adi", read line by line (a file of any size costs memory only for what
// it sums up) into the figures the report plots: by session, by day, by band and by unread code.
// Pure functions of the streams they are given.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

// One over of the sending history; a figure the over gave nothing for is 0.
struct OverRow {
    std::string date;     // YYYY-MM-DD, UTC
    std::string time;     // hh:mm:ss, UTC
    std::string session;  // when the run began, "YYYY-MM-DD hh:mm:ss"
    double wpm = 0, cpm = 0, dashDotRatio = 0, weightPercent = 0, letterGapDots = 0, wordGapDots = 0;
    double dotSpread = 0, dashSpread = 0, elementGapSpread = 0, letterGapSpread = 0, wordGapSpread = 0;
    std::int64_t charactersRead = 0;
    std::int64_t charactersUnread = 0;
    std::vector<std::string> unreadCodes;
};

// The lines a reader could not take, each named by file and line; the first few are kept
// with why, the rest only counted.
struct LeftOut {
    struct Line {
        std::string file;
        std::int64_t line = 0;  // from 1; 0 for the file as a whole
        std::string why;
    };
    static constexpr std::size_t kept = 20;
    std::vector<Line> first;
    std::int64_t count = 0;
    void add(const std::string& file, std::int64_t line, const std::string& why);
};

// A sum of the figures that were given, and how many gave each.
struct Sum {
    double total = 0;
    std::int64_t count = 0;
    void add(double v);
    void add(const Sum& other);
    double mean() const { return count ? total / static_cast<double>(count) : 0; }
};

// The sums of a group of overs.
struct GroupSums {
    std::string label;  // the session's start or the day
    std::int64_t overs = 0;
    Sum wpm, cpm, ratio, weight, letterGap, wordGap, dotSpread, dashSpread, letterGapSpread;
    std::int64_t charactersRead = 0;
    std::int64_t charactersUnread = 0;
    void add(const OverRow& r);
    void add(const GroupSums& other);
};

// The means of a group of overs; each figure over the overs that gave it (0 when none did).
struct Means {
    std::string label;
    std::int64_t overs = 0;
    double wpm = 0, cpm = 0, dashDotRatio = 0, weightPercent = 0, letterGapDots = 0, wordGapDots = 0;
    double dotSpread = 0, dashSpread = 0, letterGapSpread = 0;
    std::int64_t charactersRead = 0;
    std::int64_t charactersUnread = 0;
    double unreadPercent = 0;  // [%] of the characters keyed
};
Means meansOf(const GroupSums& g);

// The sending history summed up: groups in the order they first appear (the order of time).
struct SendingHistory {
    std::int64_t overs = 0;
    std::vector<GroupSums> sessions;
    std::vector<GroupSums> days;
    std::map<std::string, std::int64_t> unreadCodes;
};

// Takes the lines by the names of the first line. A line is left out, and named, when it
// lacks a column or its line end (one cut short), when its date or session is none, or when
// a figure is no plain number or outside what any over gives.
SendingHistory readSendingHistory(std::istream& in, const std::string& file, LeftOut& leftOut);

// The practice log summed up: contacts by band, then by mode; bands from 80 m up.
struct PracticeLog {
    std::int64_t contacts = 0;
    std::vector<std::pair<std::string, std::map<std::string, std::int64_t>>> byBand;
};

// The records of an ADI text, fields by their stated lengths (plain digits); a record cut short
// and a tag whose length is no plain number are left out and named.
PracticeLog readPracticeLog(std::istream& in, const std::string& file, LeftOut& leftOut);

// The codes most often unread, most first (ties in the order of the code), at most `count`.
std::vector<std::pair<std::string, std::int64_t>> mostOftenUnread(const SendingHistory& history,
                                                                  std::size_t count);
