// The station profile draws: each takes one random number and picks from its fixed list.
#include <map>
#include <set>

#include "band/profiles.h"
#include "band_fixture.h"
#include "platform/run.h"
#include "platform/text.h"

namespace {

using band_test::BandTest;
using band_test::randomsOfSeed;
using platform::sjis;

// The suites here share the platform's single random number generator. randomsOfSeed(seed, n)
// returns the first n numbers of a seed and leaves the generator at the start of that seed, so the
// next draw meets v[0] again. The tests depend on that rewind.
class Profiles : public BandTest {};

TEST_F(Profiles, EveryDrawTakesExactlyOneRandomNumber) {
    const std::function<std::string()> draws[] = {
        [] { return pickName(true); },     [] { return pickName(false); },
        [] { return pickAntenna(true); },  [] { return pickAntenna(false); },
        [] { return pickRig(true); },      [] { return pickRig(false); },
        [] { return pickTown("JA1ABC"); }, [] { return pickTown("JR6ABC"); },
        [] { return pickReport(); },
    };
    for (const auto& draw : draws) {
        // Seeding again in each round makes every draw start at v[0]. After a draw that takes one
        // number the generator stands at v[1]; a draw that took none would leave v[0] next, and
        // one that took two would leave a third number.
        const std::vector<double> v = randomsOfSeed(3, 2);
        draw();
        EXPECT_EQ(platform::random(), v[1]);
    }
}

// The entry a random value selects, for a few values of each list.
TEST_F(Profiles, TheRandomValueSelectsTheEntry) {
    // The report rows probe the edges of the shares: 0.1 still gives 379, 0.2 is the start of 489
    // and 0.5 the start of 599. A value of 0.999 reaches the last entry of a list.
    const struct {
        std::function<std::string()> draw;
        double value;  // the draw's random number lies in [value, value + 0.001)
        std::string expected;
    } cases[] = {
        {[] { return pickName(false); }, 0.0, "TED"},
        {[] { return pickName(false); }, 0.999, "BOB"},
        {[] { return pickName(true); }, 0.8, sjis("ｵｵﾏﾒﾀﾞｳﾗ")},
        {[] { return pickName(true); }, 0.999, sjis("ﾏﾂﾀﾞ")},
        {[] { return pickAntenna(false); }, 0.999, "20MH 5ELE YAGI"},
        {[] { return pickAntenna(true); }, 0.0, sjis("ﾀｶｻ12ﾒｰﾄﾙﾉﾀﾞｲﾎﾟｰﾙ")},
        {[] { return pickRig(false); }, 0.5, "6146P RNG 200 WTS"},
        {[] { return pickRig(true); }, 0.0, sjis("ﾌｱｲﾅﾙ6BQ6  5 ﾜﾂﾄ")},
        {[] { return pickRig(true); }, 0.999, sjis("ﾌｧｲﾅﾙS2001ﾌﾟﾂｼﾕﾌﾟﾙ ﾆﾕｳﾘﾖｸ200 ﾜﾂﾄ")},
        {[] { return pickReport(); }, 0.1, "379"},
        {[] { return pickReport(); }, 0.2, "489"},
        {[] { return pickReport(); }, 0.4, "489"},
        {[] { return pickReport(); }, 0.5, "599"},
        {[] { return pickTown("JA1ABC"); }, 0.1, sjis("ﾄｳｷｮｳ")},
        {[] { return pickTown("JA1ABC"); }, 0.2, sjis("ﾖｺﾊﾏ")},
        {[] { return pickTown("JH8XYZ"); }, 0.999, sjis("ｲｹﾀﾞ")},
        {[] { return pickTown("JA6AB"); }, 0.4, sjis("ｶｺﾞｼﾏ")},
        {[] { return pickTown("JA6AB"); }, 0.7, sjis("ｶｺﾞｼﾏ")},
        {[] { return pickTown("JA0ABC"); }, 0.0, sjis("ﾅｶﾞﾉ")},
        {[] { return pickTown("W1ABC"); }, 0.999, sjis("ﾐﾖｳｺｳｺｳｹﾞﾝ")},  // third character a letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected + " at " + std::to_string(c.value));
        // A draw accepts no number from outside, so the loop looks for a seed whose first number
        // falls in the window. With a width of 0.001 that takes about a thousand seeds on average.
        int seed = 0;
        while (randomsOfSeed(seed, 1)[0] < c.value || randomsOfSeed(seed, 1)[0] >= c.value + 0.001) ++seed;
        // Puts the generator back at the start of the found seed, so the draw takes the very
        // number the search accepted.
        randomsOfSeed(seed, 1);
        EXPECT_EQ(c.draw(), c.expected);
    }
}

TEST_F(Profiles, TownsFollowTheCallSignArea) {
    const std::set<std::string> area1 = {"ﾄｳｷｮｳ",  "ﾖｺﾊﾏ",  "ﾐﾄ",  "ｳﾂﾉﾐﾔ", "ｶﾜｻｷ",
                                         "ﾊﾁｵｳｼﾞ", "ﾏｴﾊﾞｼ", "ﾁﾊﾞ", "ｱﾀﾐ"};
    const std::set<std::string> other = {"ﾅｶﾞﾉ", "ﾏﾂﾓﾄ",  "ｳｴﾀﾞ",   "ｶﾙｲｻﾞﾜ",    "ｲｲﾀﾞ",
                                         "ｺﾓﾛ",  "ﾆｲｶﾞﾀ", "ｼﾞﾖｳｴﾂ", "ﾐﾖｳｺｳｺｳｹﾞﾝ"};
    // Towns come back in Shift-JIS and are converted, since the expected sets are UTF-8 literals.
    // The area is read from the third character: W1AB has a letter there and JA has nothing, and
    // both fall to the same list as JA0XYZ.
    std::map<std::string, std::set<std::string>> seen;
    for (int i = 0; i < 400; ++i)
        for (const char* call : {"JA1ABC", "JR1ABC", "JR6ABC", "W1AB", "JA", "JA0XYZ"})
            seen[call].insert(platform::toUtf8(pickTown(call)));
    EXPECT_EQ(seen["JA1ABC"], area1);
    EXPECT_EQ(seen["JR1ABC"], area1);  // the Okinawa override needs the exact "JR6"
    EXPECT_EQ(seen["JR6ABC"], std::set<std::string>{"ｵｷﾅﾜ"});
    EXPECT_EQ(seen["W1AB"], other);
    EXPECT_EQ(seen["JA"], other);
    EXPECT_EQ(seen["JA0XYZ"], other);
}

TEST_F(Profiles, LongRunsCoverTheListsWithTheirShares) {
    std::map<std::string, int> reports;
    std::set<std::string> english, wabun, rigs, antennas;
    // With 20000 draws the standard deviation of a share of 0.5 is about 0.0035, so the tolerance
    // of 0.015 is more than four deviations wide.
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        ++reports[pickReport()];
        english.insert(pickName(false));
        wabun.insert(pickName(true));
        rigs.insert(pickRig(true));
        antennas.insert(pickAntenna(false));
    }
    EXPECT_NEAR(reports["379"] / double(n), 0.2, 0.015);
    EXPECT_NEAR(reports["489"] / double(n), 0.3, 0.015);
    EXPECT_NEAR(reports["599"] / double(n), 0.5, 0.015);
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(english.size(), 10u);
    EXPECT_EQ(wabun.size(), 20u);
    EXPECT_EQ(rigs.size(), 6u);
    EXPECT_EQ(antennas.size(), 8u);
    EXPECT_FALSE(antennas.count("20MH 7ELE YAGI"));
}

TEST_F(Profiles, TheSameSeedAndOrderGiveTheSameProfile) {
    auto profile = [] {
        return pickReport() + pickName(true) + pickRig(true) + pickAntenna(true) + pickTown("JA3XYZ");
    };
    // Going back to seed 42 must repeat the whole profile, which also shows that no draw carries
    // anything over from the first run.
    platform::randomize(42);
    const std::string first = profile();
    platform::randomize(42);
    EXPECT_EQ(profile(), first);
}

}  // namespace
