#include "morse/decoder.h"

#include <optional>
#include <string>

#include "morse/tables.h"
#include "platform/run.h"
#include "platform/text.h"
#include "state/core_state.h"

namespace {

using Sign = ReadCharacter::Sign;

// Silence after this many blanks in a row ends the over.
constexpr int silenceLimitBlanks = 100;

ReadCharacter shown(const CoreState& s, Sign sign, int cells) {
    ReadCharacter read;
    read.sign = sign;
    read.shown = s.data->decodeListFull[s.elementIndex + s.wabunOffset];
    read.cells = cells;
    return read;
}

// HH: removes the last word with the blanks after it and keeps the blank before it.
ReadCharacter deleteLastWord(CoreState& s) {
    std::string& text = s.operatorText;
    const int before = static_cast<int>(text.size());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.back() != ' ') text.pop_back();
    ReadCharacter read;
    read.sign = Sign::hh;
    read.erased = before - static_cast<int>(text.size());
    return read;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

ReadCharacter takeCharacter(CoreState& s, const std::string& c, const std::string& full = "") {
    platform::traceDecoded(c);
    ReadCharacter read = shown(s, Sign::none, 1);
    if (!full.empty()) read.shown = full;
    // By the hand's own rule the blank an error sign keeps before the word it deleted is that
    // word's end: the word gap after the sign is shown, and the text keeps one blank, as the
    // stations read calls.
    if (!(c == " " && !s.classicDecoder && !s.operatorText.empty() && s.operatorText.back() == ' '))
        s.operatorText += c;
    const bool lively = s.bandSettings.livelyStations;
    // A lively station reads QRS itself, anywhere in the over, and takes the ends of the air.
    if (lively && (endsWith(s.operatorText, " KN ") || endsWith(s.operatorText, " BK ") ||
                   endsWith(s.operatorText, " SK ") || endsWith(s.operatorText, " AR ")))
        read.endsOver = true;
    else if (!lively && endsWith(s.operatorText, " QRS "))
        read.slowDown = true;
    else if (endsWith(s.operatorText, " K ") || endsWith(s.operatorText, "E E "))
        read.endsOver = true;
    return read;
}

// With lively stations the prosigns of the air show as such (<AR>, two cells) and stay in the
// over's text as their words, so that the station reads them; SK and BK end the over too.
std::optional<ReadCharacter> livelySign(CoreState& s, int readIndex) {
    struct Prosign {
        int index;
        const char* name;
        bool endsOver;
    };
    static const Prosign prosigns[] = {{morse_sign::ar, "AR", true},
                                       {morse_sign::kn, "KN", true},
                                       {morse_sign::sk, "SK", true},
                                       {morse_sign::bk, "BK", true},
                                       {morse_sign::bt, "BT", false}};
    if (!s.bandSettings.livelyStations || s.wabunOffset != 0) return std::nullopt;
    for (const Prosign& p : prosigns) {
        if (p.index != readIndex) continue;
        const std::string sign = std::string("<") + p.name + ">";
        platform::traceDecoded(sign);
        if (!s.operatorText.empty() && s.operatorText.back() != ' ') s.operatorText += ' ';
        s.operatorText += std::string(p.name) + " ";
        ReadCharacter read;
        read.shown = sign;
        read.cells = 2;
        read.endsOver = p.endsOver;
        return read;
    }
    return std::nullopt;
}

// English as the hand's own rule reads it while wabun decoding is off: the punctuation and
// prosigns of the air as themselves, and where the decode lists would give a kana, nothing.
struct EnglishReading {
    std::string half;
    std::string full;
};

std::optional<EnglishReading> englishOnly(const CoreState& s) {
    if (s.classicDecoder || s.wabunOffset != 0 || s.elementIndex == morse_sign::hh) return std::nullopt;
    struct Entry {
        int index;
        const char* half;
        const char* full;
    };
    static const Entry entries[] = {{treeIndex(".-.-.-"), ".", "．"},
                                    {treeIndex("--..--"), ",", "，"},
                                    {morse_sign::bt, "=", "＝"},
                                    {morse_sign::sk, "SK", "SK"}};
    for (const Entry& e : entries)
        if (e.index == s.elementIndex) return EnglishReading{e.half, platform::sjis(e.full)};
    if (s.elementIndex >= wabunTreeOffset) return EnglishReading{"-", platform::sjis("－")};
    return std::nullopt;
}

ReadCharacter read(CoreState& s) {
    if (s.elementIndex > s.data->maxDecodeIndex) s.elementIndex = s.data->maxDecodeIndex;
    const int readIndex = s.elementIndex + s.wabunOffset;
    const std::string c = s.data->decodeListHalf[readIndex];
    if (const std::optional<ReadCharacter> sign = livelySign(s, readIndex)) return *sign;

    if (s.lastDecodedChar == " " && c == " ") {
        // Silence after a blank: counted towards the over's end, neither shown nor traced.
        ++s.silenceBlanks;
        ReadCharacter read;
        read.silenceEnd = s.silenceBlanks > silenceLimitBlanks;
        return read;
    }
    if (readIndex == morse_sign::ar || readIndex == morse_sign::kn) {
        platform::traceDecoded(readIndex == morse_sign::ar ? "<AR>" : "<KN>");
        ReadCharacter read;
        read.sign = readIndex == morse_sign::ar ? Sign::ar : Sign::kn;
        read.endsOver = true;
        return read;
    }
    if (s.elementIndex == morse_sign::hore) {
        platform::traceDecoded("<HO>");
        s.wabunOffset = wabunTreeOffset;
        const ReadCharacter read = shown(s, Sign::hore, 2);
        // Keyed inside the operator's own CQ it is only shown: Japanese decoding ends.
        if (s.operatorCqActive) s.wabunOffset = 0;
        return read;
    }
    if (s.elementIndex == morse_sign::rata) {
        platform::traceDecoded("<RA>");
        const ReadCharacter read = shown(s, Sign::rata, 2);
        s.wabunOffset = 0;
        return read;
    }
    if (s.elementIndex == morse_sign::hh) {
        platform::traceDecoded("<HH>");
        return deleteLastWord(s);
    }
    if (const std::optional<EnglishReading> english = englishOnly(s))
        return takeCharacter(s, english->half, english->full);
    return takeCharacter(s, c);
}

}  // namespace

ReadCharacter decodeCharacter(CoreState& s) {
    const ReadCharacter result = read(s);
    s.lastDecodedChar = s.data->decodeListHalf[s.elementIndex + s.wabunOffset];
    return result;
}
