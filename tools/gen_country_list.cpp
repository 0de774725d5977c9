// Builds country.dat, the game's country list, from three sources:
// - cty.dat of the Debian package hamradio-files: the DXCC entities of today's list with
//   their names, CQ and ITU zones, positions and call-sign prefixes;
// - MASTER.SCP of the same package: the calls heard in contests, our measure of how much
//   each entity is on the air;
// - tools/country_records.txt: our own choice of the records, that is, for each entity the
//   prefix (or prefixes) the game builds call signs from, whether it is one of the well-known
//   most wanted and, where needed, a shorter name, the position of one call area or a region.
//
// Usage: gen_country_list CTY_DAT MASTER_SCP COUNTRY_RECORDS OUTPUT_FILE
//
// Difficulty classes: the thirty-odd entities at the top of the published most-wanted surveys
// are "AA" (marked so in the records). Every other entity takes its class from its calls in
// MASTER.SCP, each call resolved through cty.dat as below (a portable call by its shorter
// part; the WAE-only entities count for their DXCC entity): none at all is "A", 1 to 7 is "B"
// and 8 or more is common (no class).
//
// Share of draws: the game draws every record with the same chance, so a country's records
// decide how often it is drawn. Its fair number is its calls divided by 600, rounded, at least
// one and at most ten (the US call areas); Japan keeps its twelve home records. A country may
// have one record more than that, where its call areas or zones need it, and never more: the
// run fails otherwise. Fewer is allowed, where the list has no room; a country whose calls
// all have one shape repeats its record.
//
// Every call sign the game can build from a record is looked up in cty.dat as a contest
// logger would (exact call first, then the longest prefix); it must belong to the record's
// entity and give one pair of zones, which are the zones written. So a prefix whose calls
// stray into another entity or another zone is refused. Records marked "unlisted" are
// DXpedition-style calls that cty.dat does not know; they take the entity's own zones.
//
// Country numbers follow the alphabetical order of the names, 151 kept for the home country
// (Japan, whose twelve records start with "JA"); the region is the propagation region whose
// centre lies nearest to the record's position, unless the record names one ("region=N"):
// the islands of the Western Pacific lie nearer the home region's centre than any other, yet
// are reached like the Pacific islands, over 2000 to 4000 km of sea.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "propagation_regions.h"

namespace {

constexpr int homeNumber = 151;
constexpr int homeRecords = 12;
constexpr int maxNumber = 350;
constexpr int maxRecords = 398;  // and the terminator: 399 records, indices 1..399
constexpr std::size_t maxNameLength = 29;
constexpr int callsPerRecord = 600;
constexpr int maxFairRecords = 10;
constexpr int commonCalls = 8;
const std::string homeEntity = "JA";

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "gen_country_list: " << message << "\n";
    std::exit(1);
}

// Faults of single records are all reported before the run fails.
int recordFaults = 0;
void recordFault(const std::string& message) {
    std::cerr << "gen_country_list: " << message << "\n";
    ++recordFaults;
}

struct Entity {
    std::string key;  // cty.dat's primary prefix, e.g. "K", "3D2/c"
    std::string name;
    int cqZone = 0;
    int ituZone = 0;
    double latitude = 0;
    double longitude = 0;  // degrees east (cty.dat gives degrees west)
    bool dxcc = true;      // cty.dat also lists a few entities that count only for WAE
};

struct Zones {
    std::size_t entity;
    int cqZone;
    int ituZone;
    bool operator==(const Zones&) const = default;
    auto operator<=>(const Zones&) const = default;
};

struct Cty {
    std::vector<Entity> entities;
    std::map<std::string, Zones> prefixes;
    std::map<std::string, Zones> exactCalls;

    // Exact calls are single licensees (a W call living in Alaska); they decide only for the
    // fixed calls of DXpeditions, not for a prefix the game fills with random letters.
    std::optional<Zones> lookUp(const std::string& call, bool fixedCall) const {
        if (auto it = exactCalls.find(call); fixedCall && it != exactCalls.end()) return it->second;
        for (std::size_t n = call.size(); n > 0; --n)
            if (auto it = prefixes.find(call.substr(0, n)); it != prefixes.end()) return it->second;
        return std::nullopt;
    }
    const Entity* find(const std::string& key) const {
        for (const Entity& e : entities)
            if (e.key == key) return &e;
        return nullptr;
    }
};

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// One alias of an entity: "AA0(4)[7]", "=K1ABC[5]" and the like.
void addAlias(Cty& cty, std::size_t entity, std::string alias) {
    const Entity& e = cty.entities[entity];
    Zones zones{entity, e.cqZone, e.ituZone};
    const bool exact = !alias.empty() && alias[0] == '=';
    if (exact) alias.erase(0, 1);
    std::string call;
    for (std::size_t i = 0; i < alias.size(); ++i) {
        const char c = alias[i];
        auto number = [&](char close) {
            const std::size_t end = alias.find(close, i);
            const int value = std::stoi(alias.substr(i + 1, end - i - 1));
            i = end;
            return value;
        };
        if (c == '(')
            zones.cqZone = number(')');
        else if (c == '[')
            zones.ituZone = number(']');
        else if (c == '<')
            i = alias.find('>', i);
        else if (c == '{')
            i = alias.find('}', i);
        else if (c == '~')
            i = alias.find('~', i + 1);
        else
            call += c;
    }
    (exact ? cty.exactCalls : cty.prefixes)[call] = zones;
}

Cty readCty(const std::string& file) {
    std::ifstream in(file);
    if (!in) fail("cannot read " + file);
    Cty cty;
    std::string line, aliases;
    auto flush = [&] {
        for (const std::string& a : split(aliases, ','))
            if (!trim(a).empty()) addAlias(cty, cty.entities.size() - 1, trim(a));
        aliases.clear();
    };
    while (std::getline(in, line)) {
        if (trim(line).empty()) continue;
        if (line[0] != ' ') {
            const std::vector<std::string> f = split(line, ':');
            if (f.size() < 8) fail(file + ": bad entity line: " + line);
            Entity e;
            e.name = trim(f[0]);
            e.cqZone = std::stoi(f[1]);
            e.ituZone = std::stoi(f[2]);
            e.latitude = std::stod(f[4]);
            e.longitude = -std::stod(f[5]);
            e.key = trim(f[7]);
            if (!e.key.empty() && e.key[0] == '*') {
                e.dxcc = false;
                e.key.erase(0, 1);
            }
            cty.entities.push_back(e);
            continue;
        }
        if (cty.entities.empty()) fail(file + ": aliases before the first entity");
        aliases += trim(line);
        if (aliases.back() == ';') {
            aliases.pop_back();
            flush();
        }
    }
    return cty;
}

struct Record {
    std::string entity;
    std::string prefix;
    bool mostWanted = false;
    std::optional<std::pair<double, double>> position;
    bool unlisted = false;
    int region = 0;  // 0: the nearest centre's
    std::string name;
    int line = 0;
};

std::vector<Record> readRecords(const std::string& file) {
    std::ifstream in(file);
    if (!in) fail("cannot read " + file);
    std::vector<Record> records;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = file + ":" + std::to_string(number);
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::string name;
        if (const auto quote = line.find('"'); quote != std::string::npos) {
            const auto close = line.find('"', quote + 1);
            if (close == std::string::npos) fail(where + ": unclosed name");
            name = line.substr(quote + 1, close - quote - 1);
            line.erase(quote);
        }
        std::istringstream words(line);
        Record r;
        r.line = number;
        r.name = name;
        if (!(words >> r.entity)) continue;
        std::string wanted;
        if (!(words >> r.prefix >> wanted)) fail(where + ": needs entity, prefix and AA or -");
        if (wanted != "AA" && wanted != "-") fail(where + ": AA for the most wanted, - for the others");
        r.mostWanted = wanted == "AA";
        for (std::string option; words >> option;) {
            if (option == "unlisted")
                r.unlisted = true;
            else if (option.rfind("region=", 0) == 0) {
                r.region = std::stoi(option.substr(7));
                if (r.region < 1 || r.region > static_cast<int>(regions::all.size()))
                    fail(where + ": no such region");
            } else if (option.rfind("at=", 0) == 0) {
                const std::vector<std::string> ll = split(option.substr(3), ',');
                if (ll.size() != 2) fail(where + ": at=LATITUDE,LONGITUDE");
                r.position = std::make_pair(std::stod(ll[0]), std::stod(ll[1]));
            } else
                fail(where + ": unknown option " + option);
        }
        records.push_back(r);
    }
    return records;
}

// Every call sign the game can build from a prefix, up to the letters that decide it: the
// digit for short prefixes and the first two letters of the suffix (all three lengths of a
// suffix are covered by trying two letters and three).
std::vector<std::string> possibleCalls(const std::string& prefix) {
    std::vector<std::string> calls;
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    auto withSuffixes = [&](const std::string& start, bool threeLetters) {
        for (char a : letters)
            for (char b : letters) {
                calls.push_back(start + a + b);
                if (threeLetters) calls.push_back(start + a + b + 'A');
            }
    };
    switch (prefix.size()) {
    case 1:
    case 2:
        for (char digit = '1'; digit <= '9'; ++digit) withSuffixes(prefix + digit, true);
        break;
    case 3: withSuffixes(prefix, true); break;
    case 4: withSuffixes(prefix, false); break;
    case 5:
    case 6: calls.push_back(prefix); break;
    default: fail("prefix \"" + prefix + "\" must have 1 to 6 characters");
    }
    return calls;
}

bool nameIsSendable(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
               c == '-';
    });
}

// cty.dat's names carry "&", "." and "'", which the game would send as signs or not at all.
std::string plainName(std::string name) {
    for (std::size_t at; (at = name.find(" & ")) != std::string::npos;) name.replace(at, 3, " and ");
    std::erase(name, '.');
    std::erase(name, '\'');
    return name;
}

// The WAE-only entities of cty.dat and the DXCC entity they belong to.
const std::map<std::string, std::string> waeParents = {{"4U1V", "OE"}, {"GM/s", "GM"}, {"IG9", "I"},
                                                       {"IT9", "I"},   {"JW/b", "JW"}, {"TA1", "TA"}};

// Calls in MASTER.SCP per DXCC entity, by cty.dat's primary prefix.
std::map<std::string, int> activity(const Cty& cty, const std::string& file) {
    std::ifstream in(file);
    if (!in) fail("cannot read " + file);
    const std::set<std::string> designators = {"P", "M", "MM", "AM", "QRP", "A", "R", "LH", "B"};
    std::map<std::string, int> calls;
    for (std::string line; std::getline(in, line);) {
        const std::string call = trim(line);
        if (call.empty() || call[0] == '#') continue;
        std::optional<Zones> z = cty.lookUp(call, true);
        if (call.find('/') != std::string::npos) {
            std::vector<std::string> parts;
            for (const std::string& part : split(call, '/'))
                if (!part.empty() && !designators.count(part) &&
                    !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    parts.push_back(part);
            if (!cty.exactCalls.count(call) && !parts.empty()) {
                const std::string& base =
                    parts.size() >= 2 && parts[1].size() < parts[0].size() ? parts[1] : parts[0];
                z = cty.lookUp(base, false);
            }
        }
        if (!z) continue;
        std::string key = cty.entities[z->entity].key;
        if (auto parent = waeParents.find(key); parent != waeParents.end()) key = parent->second;
        ++calls[key];
    }
    return calls;
}

std::string measuredClass(int calls) { return calls == 0 ? "A" : calls < commonCalls ? "B" : ""; }

int fairRecords(int calls) {
    return std::clamp(static_cast<int>(std::lround(static_cast<double>(calls) / callsPerRecord)), 1,
                      maxFairRecords);
}

struct Output {
    int number;
    std::string prefix;
    std::string difficulty;
    Zones zones;
    int region;
    std::string name;
};

struct Group {
    const Entity* entity;
    std::string name;
    std::vector<const Record*> records;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: gen_country_list CTY_DAT MASTER_SCP COUNTRY_RECORDS OUTPUT_FILE\n";
        return 2;
    }
    const Cty cty = readCty(argv[1]);
    const std::map<std::string, int> calls = activity(cty, argv[2]);
    const std::vector<Record> records = readRecords(argv[3]);
    const std::string recordsFile = argv[3];

    std::vector<Group> groups;
    for (const Record& r : records) {
        const std::string where = recordsFile + ":" + std::to_string(r.line);
        const Entity* e = cty.find(r.entity);
        if (!e || !e->dxcc) fail(where + ": no DXCC entity \"" + r.entity + "\" in cty.dat");
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.entity == e; });
        if (g == groups.end()) {
            groups.push_back({e, plainName(e->name), {}});
            g = groups.end() - 1;
        } else if (g->records.back()->entity != r.entity) {
            fail(where + ": the records of \"" + r.entity + "\" must stand together");
        }
        if (!r.name.empty()) g->name = r.name;
        g->records.push_back(&r);
    }
    for (const Entity& e : cty.entities)
        if (e.dxcc &&
            std::none_of(groups.begin(), groups.end(), [&](const Group& g) { return g.entity == &e; }))
            fail("no record for " + e.key + " (" + e.name + ")");

    auto folded = [](std::string name) {
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    std::sort(groups.begin(), groups.end(),
              [&](const Group& a, const Group& b) { return folded(a.name) < folded(b.name); });

    std::vector<Output> out;
    int next = 1;
    for (const Group& g : groups) {
        const bool home = g.entity->key == homeEntity;
        // Numbers run in the order of the names; 151 is the home country's wherever it stands.
        if (next == homeNumber || (home && next < homeNumber)) next = homeNumber + 1;
        const int number = home ? homeNumber : next++;
        if (number > maxNumber) fail("more than " + std::to_string(maxNumber) + " country numbers");
        if (g.name.size() > maxNameLength || !nameIsSendable(g.name))
            fail("name \"" + g.name + "\" needs at most 29 letters, digits, blanks or \"-\"");
        if (home && (g.records.size() != homeRecords || g.records.front()->prefix != "JA"))
            fail("the home country needs twelve records, the first with prefix JA");
        const auto counted = calls.find(g.entity->key);
        const int heard = counted == calls.end() ? 0 : counted->second;
        if (!home && static_cast<int>(g.records.size()) > fairRecords(heard) + 1)
            fail(g.name + " has " + std::to_string(g.records.size()) + " records for " +
                 std::to_string(heard) + " calls, at most " + std::to_string(fairRecords(heard) + 1));
        const std::string difficulty = g.records.front()->mostWanted ? "AA" : measuredClass(heard);

        for (const Record* r : g.records) {
            const std::string where = recordsFile + ":" + std::to_string(r->line);
            const std::size_t entity = static_cast<std::size_t>(g.entity - cty.entities.data());
            std::set<Zones> found;
            if (r->unlisted)
                found.insert({entity, g.entity->cqZone, g.entity->ituZone});
            else
                for (const std::string& call : possibleCalls(r->prefix)) {
                    const std::optional<Zones> z = cty.lookUp(call, r->prefix.size() >= 5);
                    if (!z)
                        recordFault(where + ": cty.dat does not know " + call);
                    else if (z->entity != entity)
                        recordFault(where + ": " + call + " belongs to " + cty.entities[z->entity].name);
                    else
                        found.insert(*z);
                    if (!z || z->entity != entity) break;
                }
            if (found.size() > 1)
                recordFault(where + ": the calls of " + r->prefix + " lie in several zones");
            if (found.size() != 1) continue;

            const double lat = r->position ? r->position->first : g.entity->latitude;
            const double lon = r->position ? r->position->second : g.entity->longitude;
            const int region = r->region ? r->region : regions::nearest(lat, lon).number;
            if (home && region != regions::home) fail("the home country lies outside the home region");
            out.push_back({number, r->prefix, difficulty, *found.begin(), region, g.name});
        }
    }
    if (recordFaults) fail(std::to_string(recordFaults) + " records refused");
    if (out.size() > maxRecords) fail("more than " + std::to_string(maxRecords) + " records");

    std::ofstream file(argv[4], std::ios::binary);
    for (const Output& o : out)
        file << o.number << ',' << o.prefix << ',' << o.difficulty << ',' << o.zones.cqZone << ','
             << o.zones.ituZone << ',' << o.region << ',' << o.name << "\r\n";
    file << "0,OWARI,,0,0,0,END\r\n";
    if (!file.flush()) fail(std::string("cannot write ") + argv[4]);
    return 0;
}
