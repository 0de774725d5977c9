/*
 * Picks the items of a station's profile from the fixed lists below, each by one call of draw and
 * with no memory of earlier picks. Where an item has an English and a wabun form, the mode only
 * selects the form or list. Wabun texts and towns pass through platform::sjis on the way out,
 * while English ones are returned as they stand. The counts given to draw are written by hand and
 * must follow the list sizes.
 */
#include "band/profiles.h"

#include <array>

#include "platform/run.h"
#include "platform/text.h"

namespace {

// One of `count` entries with equal chance.
int draw(int count) { return static_cast<int>(platform::random() * count); }

const std::array<const char*, 10> englishNames = {"TED",  "TARO", "JIM",   "YOSHI", "TAMA",
                                                  "JYUN", "TOM",  "SEIKO", "YURI",  "BOB"};

const std::array<const char*, 20> wabunNames = {"ﾅｶﾑﾗ", "ﾔﾏﾓﾄ", "ﾐｳﾗ",      "ｳﾙｼﾔﾏ", "ﾃﾗﾀﾞ", "ﾀﾅｶ",   "ﾖｼﾉ",
                                                "ｸﾘﾀ",  "ｶﾜﾑﾗ", "ｱﾗｲ",      "ｱｵｷ",   "ｺｼﾞﾏ", "ｶｹｶﾞﾜ", "ﾅｶﾆｼ",
                                                "ﾊﾘﾔ",  "ｷｸﾁ",  "ｵｵﾏﾒﾀﾞｳﾗ", "ﾊﾗ",    "ﾐｿﾗ",  "ﾏﾂﾀﾞ"};

// Both wordings of one item side by side, so one index serves either mode.
struct Text {
    const char* english;
    const char* wabun;
};

const std::array<Text, 8> antennas = {{
    {"12MH DP", "ﾀｶｻ12ﾒｰﾄﾙﾉﾀﾞｲﾎﾟｰﾙ"},
    {"13MH GP", "13ﾒｰﾄﾙﾉ ｸﾞﾗﾝﾄﾞﾌﾟﾚｰﾝ"},
    {"13MH IV", "ﾀｶｻ13ﾒｰﾄﾙﾉ ｷﾞﾔｸﾌﾞｲ"},
    {"15MH 3ELE YAGI", "ﾀｶｻ15ﾒｰﾄﾙﾉ 3ｴﾚﾒﾝﾄ ﾔｷﾞ"},
    {"15MH 4ELE YAGI", "15ﾒｰﾄﾙﾉ 4ｴﾚﾔｷﾞ"},
    {"15MH CQ", "15ﾒｰﾄﾙﾉ ｸﾜﾂﾄﾞ"},
    {"15MH 3ELE CQ", "15ﾒｰﾄﾙﾉ 3ｴﾚ ｸﾜﾂﾄﾞ"},
    {"20MH 5ELE YAGI", "ﾀｶｻ20ﾒｰﾄﾙ 5ｴﾚﾒﾝﾄ ﾔｷﾞ"},
}};

const std::array<Text, 6> rigs = {{
    {"6BQ6 RNG 5 WTS", "ﾌｱｲﾅﾙ6BQ6  5 ﾜﾂﾄ"},
    {"807S RNG 20 WTS", "ﾌｱｲﾅﾙ807ｼﾝｸﾞﾙ 20 ﾜﾂﾄ"},
    {"6KD6P RNG 200 WTS", "ﾌｱｲﾅﾙ6KD6P 200 ﾜﾂﾄ"},
    {"6146P RNG 200 WTS", "6146ﾊﾟﾗﾚﾙ 200 ﾜﾂﾄ"},
    {"2E26 RNG 20 WTS", "ﾌｱｲﾅﾙ2E26 20 ﾜﾂﾄ"},
    {"S2001PP RNG 200 WTS", "ﾌｧｲﾅﾙS2001ﾌﾟﾂｼﾕﾌﾟﾙ ﾆﾕｳﾘﾖｸ200 ﾜﾂﾄ"},
}};

// Nine towns per call-sign area; the first comes up for two of the ten draws.
using TownRow = std::array<const char*, 9>;
// The row index is the area digit itself, so the order of the rows matters.
const std::array<TownRow, 10> townsByArea = {{
    {"ﾅｶﾞﾉ", "ﾏﾂﾓﾄ", "ｳｴﾀﾞ", "ｶﾙｲｻﾞﾜ", "ｲｲﾀﾞ", "ｺﾓﾛ", "ﾆｲｶﾞﾀ", "ｼﾞﾖｳｴﾂ", "ﾐﾖｳｺｳｺｳｹﾞﾝ"},  // any other area
    {"ﾄｳｷｮｳ", "ﾖｺﾊﾏ", "ﾐﾄ", "ｳﾂﾉﾐﾔ", "ｶﾜｻｷ", "ﾊﾁｵｳｼﾞ", "ﾏｴﾊﾞｼ", "ﾁﾊﾞ", "ｱﾀﾐ"},
    {"ｼｽﾞｵｶ", "ｼﾐｽﾞ", "ﾊﾏﾏﾂ", "ﾌｼﾞ", "ﾄﾖﾊｼ", "ﾇﾏｽﾞ", "ｷﾞﾌ", "ﾅｺﾞﾔ", "ﾂ"},
    {"ﾋﾒｼﾞ", "ｱｶｼ", "ｻｶｲ", "ﾐﾉｵ", "ｵｵｻｶ", "ｷﾖｳﾄ", "ｱﾏｶﾞｻｷ", "ｺｳﾍﾞ", "ﾜｶﾔﾏ"},
    {"ﾋﾛｼﾏ", "ｸﾗｼｷ", "ｵｶﾔﾏ", "ﾔﾏｸﾞﾁ", "ﾊｷﾞ", "ﾄﾂﾄﾘ", "ｼﾏﾈ", "ﾓｼﾞ", "ﾋｶﾘ"},
    {"ﾏﾙｶﾞﾒ", "ｳﾜｼﾞﾏ", "ﾔﾊﾀﾊﾏ", "ﾏﾂﾔﾏ", "ｺｳﾁ", "ﾀｶﾏﾂ", "ﾄｸｼﾏ", "ｶﾝｵﾝｼﾞ", "ｲｹﾀﾞ"},
    {"ﾌｸｵｶ", "ｷﾀｷﾕｳｼﾕｳ", "ｵｵｲﾀ", "ｶｺﾞｼﾏ", "ｸﾏﾓﾄ", "ﾐﾔｻﾞｷ", "ｶｺﾞｼﾏ", "ﾅｶﾞｻｷ", "ｻｶﾞ"},
    {"ｾﾝﾀﾞｲ", "ｱｵﾓﾘ", "ﾌｸｼﾏ", "ﾔﾏｶﾞﾀ", "ｻｶﾀ", "ﾊﾁﾉﾍ", "ﾏﾓﾘｵｶ", "ｶﾏｲｼ", "ﾅﾙｺ"},
    {"ｻｯﾎﾟﾛ", "ｵﾀﾙ", "ｵﾋﾞﾋﾛ", "ｸｼﾛ", "ｱｻﾋｶﾜ", "ﾊｺﾀﾞﾃ", "ﾜﾂｶﾅｲ", "ｳﾀｼﾅｲ", "ｲｹﾀﾞ"},
    {"ﾄﾔﾏ", "ﾋﾐ", "ｶﾅｻﾞﾜ", "ﾄﾅﾐ", "ﾜｼﾞﾏ", "ｳｵｽﾞ", "ﾀｶｵｶ", "ｸﾛﾍﾞ", "ｶｶﾞ"},
}};

// The area row of a call: its third character when that is a digit 1..9, otherwise row 0.
int callArea(const std::string& call) {
    // Calls too short to have a third character use row 0, as "JA0XYZ" does by its digit; "JA1XYZ"
    // uses row 1.
    if (call.size() < 3) return 0;
    const char c = call[2];
    return c >= '1' && c <= '9' ? c - '0' : 0;
}

}  // namespace

std::string pickName(bool wabunMode) {
    // A new name needs a larger count here, or it is never drawn; a count above the list size
    // would read past its end.
    if (wabunMode) return platform::sjis(wabunNames[draw(20)]);
    return englishNames[draw(10)];
}

std::string pickAntenna(bool wabunMode) {
    const Text& t = antennas[draw(8)];
    return wabunMode ? platform::sjis(t.wabun) : t.english;
}

std::string pickRig(bool wabunMode) {
    const Text& t = rigs[draw(6)];
    return wabunMode ? platform::sjis(t.wabun) : t.english;
}

std::string pickTown(const std::string& call) {
    const int r = draw(10);
    // Draws 0 and 1 both give column 0, and 2 to 9 give columns 1 to 8.
    const char* town = townsByArea[callArea(call)][r <= 1 ? 0 : r - 1];
    // Kept quirk: Okinawa's town replaces the drawn one, whose draw still counts, so every
    // later draw of the session stays where it was.
    if (call.compare(0, 3, "JR6") == 0) town = "ｵｷﾅﾜ";
    return platform::sjis(town);
}

std::string pickReport() {
    // Two draws in ten give "379", three give "489" and the other five "599".
    const int r = draw(10);
    if (r <= 1) return "379";
    if (r <= 4) return "489";
    return "599";
}
