// Builds wabun.dat, the conversation texts of the wabun two-station contact, from the UTF-8
// source tools/wabun_conversations.txt: the record count, then one line per record with an
// unused number and its four texts, in Shift-JIS.
//
// Usage: gen_wabun WABUN_CONVERSATIONS OUTPUT_FILE
//
// Only characters that wabun Morse can send are accepted: half-width katakana without the
// small kana, the long-vowel and voicing marks, the two brackets, Latin capitals, digits, "."
// and blanks.
#include <iconv.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t textsPerRecord = 4;
constexpr std::size_t maxRecords = 100;

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "gen_wabun: " << message << "\n";
    std::exit(1);
}

// The code points of a UTF-8 line, or nothing when the line is not UTF-8.
bool decode(const std::string& text, std::vector<char32_t>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 0;
        if (length == 0 || i + length > text.size()) return false;
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : (c & 0x0F);
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return true;
}

bool sendable(char32_t c) {
    if (c == ' ' || c == '.' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c == 0xFF62 || c == 0xFF63 || c == 0xFF66) return true;  // ｢ ｣ ｦ
    return c >= 0xFF70 && c <= 0xFF9F;                           // ｰ, ｱ .. ﾝ, ﾞ ﾟ
}

std::string toShiftJis(const std::string& utf8) {
    iconv_t cd = iconv_open("SHIFT_JIS", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) fail("no iconv conversion from UTF-8 to SHIFT_JIS");
    std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) fail("no Shift-JIS form for \"" + utf8 + "\"");
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gen_wabun WABUN_CONVERSATIONS OUTPUT_FILE\n";
        return 2;
    }
    const std::string source = argv[1];
    std::ifstream in(source);
    if (!in) fail("cannot read " + source);

    std::vector<std::vector<std::string>> records(1);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = source + ":" + std::to_string(number);
        if (!line.empty() && line[0] == '#') continue;
        if (line.empty()) {
            if (!records.back().empty()) records.emplace_back();
            continue;
        }
        std::vector<char32_t> characters;
        if (!decode(line, characters)) fail(where + ": not UTF-8");
        for (char32_t c : characters)
            if (!sendable(c)) fail(where + ": a character wabun Morse cannot send");
        records.back().push_back(line);
    }
    if (records.back().empty()) records.pop_back();
    if (records.size() < 2 || records.size() > maxRecords)
        fail("needs 2 to " + std::to_string(maxRecords) + " records, has " + std::to_string(records.size()));
    for (std::size_t k = 0; k < records.size(); ++k)
        if (records[k].size() != textsPerRecord)
            fail("record " + std::to_string(k + 1) + " has " + std::to_string(records[k].size()) +
                 " texts, not 4");

    std::ofstream out(argv[2], std::ios::binary);
    out << records.size() << "\r\n";
    for (std::size_t k = 0; k < records.size(); ++k) {
        out << k + 1;
        for (const std::string& text : records[k]) out << ",\"" << toShiftJis(text) << '"';
        out << "\r\n";
    }
    if (!out.flush()) fail(std::string("cannot write ") + argv[2]);
    return 0;
}
