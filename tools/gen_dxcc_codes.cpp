// Builds dxcc.dat, the ADIF entity code of every country-list record, for the practice log:
// - cty.csv of the Debian package hamradio-files: each entity's primary prefix and its ADIF
//   entity code (third column);
// - tools/country_records.txt: the entity and the prefix of each record of country.dat.
//
// Usage: gen_dxcc_codes CTY_CSV COUNTRY_RECORDS OUTPUT_FILE
//
// One line a record, "PREFIX,CODE", in the order of the records file.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "gen_dxcc_codes: " << message << '\n';
    std::exit(1);
}

// cty.csv marks entities that count only for another award with "*".
std::string entityKey(const std::string& prefix) {
    return prefix.rfind('*', 0) == 0 ? prefix.substr(1) : prefix;
}

std::map<std::string, int> entityCodes(const std::string& file) {
    std::ifstream in(file);
    if (!in) fail("cannot read " + file);
    std::map<std::string, int> codes;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string prefix, name, code;
        if (!std::getline(fields, prefix, ',') || !std::getline(fields, name, ',') ||
            !std::getline(fields, code, ','))
            fail(file + ":" + std::to_string(number) + ": needs prefix, name and entity code");
        try {
            codes[entityKey(prefix)] = std::stoi(code);
        } catch (const std::exception&) {
            fail(file + ":" + std::to_string(number) + ": bad entity code \"" + code + "\"");
        }
    }
    return codes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) fail("usage: gen_dxcc_codes CTY_CSV COUNTRY_RECORDS OUTPUT_FILE");
    const std::map<std::string, int> codes = entityCodes(argv[1]);
    std::ifstream in(argv[2]);
    if (!in) fail(std::string("cannot read ") + argv[2]);
    std::ostringstream out;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string entity, prefix;
        if (!(words >> entity)) continue;
        if (!(words >> prefix))
            fail(std::string(argv[2]) + ":" + std::to_string(number) + ": needs entity and prefix");
        const auto found = codes.find(entity);
        if (found == codes.end())
            fail(std::string(argv[2]) + ":" + std::to_string(number) + ": entity \"" + entity +
                 "\" is not in cty.csv");
        out << prefix << ',' << found->second << "\r\n";
    }
    std::ofstream file(argv[3], std::ios::binary);
    file << out.str();
    if (!file) fail(std::string("cannot write ") + argv[3]);
    return 0;
}
