// The operator's history as the report reads it: the sending history "<CALL>.fist.csv" and the
// practice log "<CALL>.adi", parsed into rows, and the figures the report plots, summed up
// by session, by day, by band and by unread code. Pure functions of the files' texts.
#pragma once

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
    int charactersRead = 0;
    int charactersUnread = 0;
    std::vector<std::string> unreadCodes;
};

// The rows by the names of the file's first line; a line without every column (one cut short)
// or with a figure that is no number is left out.
std::vector<OverRow> parseSendingHistory(const std::string& text);

// One contact of the practice log.
struct PracticeContact {
    std::string date;  // YYYYMMDD
    std::string band;  // "20m"
    std::string mode;  // "CW"
};
// The records of an ADI text, fields by their stated lengths; a record cut short is left out.
std::vector<PracticeContact> parsePracticeLog(const std::string& text);

// The means of a group of overs; each figure over the overs that gave it (0 when none did).
struct Means {
    std::string label;  // the session's start or the day
    int overs = 0;
    double wpm = 0, cpm = 0, dashDotRatio = 0, weightPercent = 0, letterGapDots = 0, wordGapDots = 0;
    double dotSpread = 0, dashSpread = 0, letterGapSpread = 0;
    int charactersRead = 0;
    int charactersUnread = 0;
    double unreadPercent = 0;  // [%] of the characters keyed
};

// In the order the groups first appear in the history (which is the order of time).
std::vector<Means> meansBySession(const std::vector<OverRow>& rows);
std::vector<Means> meansByDay(const std::vector<OverRow>& rows);

// Contacts by band, then by mode; bands from 80 m up.
std::vector<std::pair<std::string, std::map<std::string, int>>> contactsByBand(
    const std::vector<PracticeContact>& contacts);

// The codes most often unread, most first (ties in the order of the code), at most `count`.
std::vector<std::pair<std::string, int>> mostOftenUnread(const std::vector<OverRow>& rows, std::size_t count);
