// The lively stations' operators from the shipped table: names and towns of the station's own
// country and call area, kept per call, and the station's own hour.
#include <algorithm>
#include <memory>

#include "band/operators.h"
#include "band_fixture.h"
#include "state/country_list.h"
#include "state/station_table.h"

namespace {

using band_test::BandTest;

// Checks the names, towns and local hours that stations get from the shipped table, then feeds the
// table's loader small texts of its own. The fixture loads the country list and the station table;
// a test turns a prefix into a country-list record and hands that record, with the call, to the
// lookup it checks. What a test expects is mostly read back from the same loaded table, so few
// names are fixed here. The loader test stands apart from the fixture, with its own machine, state
// and data.
class Operators : public BandTest {
protected:
    // The default argument lets TEST_F construct the fixture without arguments. The hour test
    // counts from this start time, so changing it shifts every hour expected there.
    explicit Operators(const std::string& start = "2026-01-15 12:00:00")
        : BandTest({.start = start, .shippedData = true}) {}

    void SetUp() override {
        loadCountryList(data);
        loadStationTable(data);
    }

    // Records count from 1 to countryCount inclusive, and the first exact match wins. ADD_FAILURE
    // does not stop the test, so the caller goes on with 0, which is no record.
    int recordOf(const std::string& prefix) const {
        for (int i = 1; i <= data.countryCount; ++i)
            if (countryPrefix(s, i) == prefix) return i;
        ADD_FAILURE() << "no record " << prefix;
        return 0;
    }

    // Goes from record to country number to table entry; at() throws for a country the table
    // lacks.
    const StationCountry& countryOf(int record) const {
        return data.stationTable.countries.at(countryNumber(s, record));
    }
};

struct OperatorCase {
    const char* call;
    const char* record;        // the country-list record the call was built from
    // Compared as it stands with a town's area, so '*' matches only towns that carry '*'
    // themselves.
    char area;                 // the call area its town must lie in, '*' for anywhere
    const char* largestTowns;  // the area's first towns, largest first
};

TEST_F(Operators, NamesAndTownsFitTheStationsCountryAndCallArea) {
    const OperatorCase cases[] = {
        {"WA6XYZ", "WA6", '6', "LOS ANGELES|SAN DIEGO|SAN JOSE"},
        {"VE3ABC", "VE3", '3', "TORONTO|OTTAWA|MISSISSAUGA"},
        {"VE2ABC", "VE2", '2', "MONTREAL|QUEBEC|LAVAL"},  // with French names
        {"DL1ABC", "DL", '*', "BERLIN|HAMBURG|MUNICH"},
        {"LU5DBP", "LU5D", '*', "BUENOS AIRES|CORDOBA|ROSARIO"},
        {"JA1ABC", "JA", '1', "TOKYO|YOKOHAMA|KAWASAKI"},
    };
    // Settles that the two Canadian areas differ, so that the VE2 and VE3 cases below really test
    // the choice by area.
    EXPECT_EQ(countryOf(recordOf("VE2")).areaNameGroups.at('2'), "fr");
    EXPECT_EQ(countryOf(recordOf("VE3")).areaNameGroups.at('3'), "en");
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(c.call);
        const int record = recordOf(c.record);
        const StationCountry& country = countryOf(record);
        const StationOperator& op = stationOperator(s, c.call, record);
        const auto areaNames = country.areaNameGroups.find(c.area);
        // An area's own name group goes before the country's: VE2ABC finds '2' and takes "fr".
        const std::string& group =
            areaNames != country.areaNameGroups.end() ? areaNames->second : country.nameGroup;
        const std::vector<std::string>& names = data.stationTable.names.at(group);
        EXPECT_NE(std::find(names.begin(), names.end(), op.name), names.end()) << op.name;
        // Name and area must match on the same town; the name alone could belong to another area.
        const bool inArea =
            std::any_of(country.towns.begin(), country.towns.end(),
                        [&](const StationTown& t) { return t.name == op.town && t.area == c.area; });
        EXPECT_TRUE(inArea) << op.town;
        std::string areaTowns;
        for (const StationTown& t : country.towns)
            if (t.area == c.area) areaTowns += t.name + "|";
        // The closing bar makes the last town match whole, not just as the start of a longer name.
        EXPECT_TRUE(areaTowns.starts_with(std::string(c.largestTowns) + "|")) << areaTowns;
    }
}

TEST_F(Operators, AStationKeepsItsOperatorForTheRun) {
    const int record = recordOf("LU5D");
    // A copy, so that the comparisons below are not of one object with itself.
    const StationOperator first = stationOperator(s, "LU5DBP", record);
    // Written through the returned reference; the next lookup must show the 1.
    stationOperator(s, "LU5DBP", record).contacts = 1;
    const StationOperator& again = stationOperator(s, "LU5DBP", record);
    EXPECT_EQ(again.name, first.name);
    EXPECT_EQ(again.town, first.town);
    EXPECT_EQ(again.rig, first.rig);
    EXPECT_EQ(again.contacts, 1);
    // Drawn from the call alone: a fresh run gives the same ham.
    const auto otherState = std::make_unique<CoreState>();
    CoreState& other = *otherState;
    // Only the loaded tables are shared; the operators met in s are not.
    other.data = s.data;
    EXPECT_EQ(stationOperator(other, "LU5DBP", record).name, first.name);
}

TEST_F(Operators, ACountryWithoutTownsGivesItsNameAsTheLocation) {
    const int record = recordOf("3Y0");  // Bouvet: nobody lives there
    EXPECT_EQ(stationOperator(s, "3Y0ABC", record).town, "BOUVET");
}

// 12:00 JST is 03:00 UTC: midnight in Buenos Aires, noon in Tokyo, 19:00 in Los Angeles.
TEST_F(Operators, TheHourIsTheStationsOwn) {
    EXPECT_EQ(stationLocalHour(s, "LU5DBP", recordOf("LU5D")), 0);
    EXPECT_EQ(stationLocalHour(s, "JA1ABC", recordOf("JA")), 12);
    // 3 less 8 is -5, which wraps to 19 on the evening before.
    EXPECT_EQ(stationLocalHour(s, "WA6XYZ", recordOf("WA6")), 19);
    // Another call area of the same country: 3 less 5 is -2, so 22.
    EXPECT_EQ(stationLocalHour(s, "WA1XYZ", recordOf("WA1")), 22);
    EXPECT_EQ(stationLocalHour(s, "DL1ABC", recordOf("DL")), 4);
}

// A fault in the table ends the start-up naming the file, the line and the field.
TEST(StationTable, AFaultNamesTheFileAndTheLine) {
    TestMachine machine;
    const auto state = std::make_unique<CoreState>();  // too large for the stack
    CoreState& s = *state;
    const auto built = std::make_unique<GameData>();
    GameData& data = *built;
    s.data = &data;
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"\"#\",\"header\"\r\n\"X\",1\r\n", "stations.dat: line 2: unknown record \"X\""},
        {"\"E\",16,\"minus three\",\"es\"\r\n", "stations.dat: line 1, UTC offset"},
        {"\"T\",16,\"12\",100,\"CORDOBA\"\r\n", "stations.dat: line 1: a bad call area"},
        {"\"N\",\"es\",\"JUAN\"\r\n", "stations.dat"},  // no END
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        machine.writeFile("stations.dat", c.text);
        const std::string message = fatalMessageOf([&data] { loadStationTable(data); });
        // A substring is enough, so the last case asks only that the file be named.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    machine.writeFile("stations.dat",
                      "\"E\",16,-3,\"es\"\r\n\"A\",16,3,-3,\"es\"\r\n\"N\",\"es\",\"JUAN\"\r\n"
                      "\"T\",16,\"3\",100,\"CORDOBA\"\r\n\"END\"\r\n");
    // An empty message means that the load ended without a fatal error.
    EXPECT_EQ(fatalMessageOf([&data] { loadStationTable(data); }), "");
    EXPECT_EQ(data.stationTable.countries.at(16).utcHours, -3);
    EXPECT_EQ(data.stationTable.countries.at(16).areaUtcHours.at('3'), -3);
    EXPECT_EQ(data.stationTable.countries.at(16).towns.at(0).name, "CORDOBA");
    EXPECT_EQ(data.stationTable.names.at("es").at(0), "JUAN");
}

}  // namespace
