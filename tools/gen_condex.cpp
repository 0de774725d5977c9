// Builds the twelve monthly propagation tables, condex/condex.jan .. condex.dec
// ("condex.jly" for July): for each of the eighteen regions, each band and each JST hour,
// whether stations there can be heard from Japan.
//
// Usage: gen_condex OUTPUT_DIR        (writes OUTPUT_DIR/condex/condex.*)
//
// The model is our own and deliberately simple: a climatological "usually open", not a
// forecast for a given day. Its assumptions:
// - Solar activity: a smoothed sunspot number R of 80, the middle of an ordinary cycle.
// - Time: the 15th of each month; the flag of JST hour h stands for h:30 (UT = JST - 9).
//   The sun's declination follows the day of the year; the equation of time is ignored.
// - Paths: the short great circle from Tokyo (35.7 N, 139.7 E) to the region's centre
//   (propagation_regions.h), and the long way round as well where the short way is 8000 km or
//   more; a region is open when either path is. The home region's centre (670 km) stands only
//   for the shortest domestic paths, so the home region also tries Sapporo, Fukuoka and Naha.
//   No skewed or scattered paths.
// - Hops: all of one length, reflected by the F2 layer at 350 km, at most 4000 km each.
// - F2 layer: the critical frequency moves between a night value and a day value with an
//   illumination term. The term follows the square root of cos(0.865 x solar zenith angle):
//   at 350 km the layer stays lit until the sun is 14 degrees below the horizon, which keeps
//   the summer nights of the far north bright. It rises with a time constant of 1 h and decays
//   after sunset with 3 h (5 h at the equator, where the layer holds up late into the
//   evening). Day value 4.5 + 0.08 R MHz under an overhead sun, night value 2.0 + 0.015 R MHz.
//   At middle and high latitudes the winter hemisphere has the higher day values and the
//   lower nights (the seasonal anomaly, up to 35 % and 20 %); day values everywhere are up to
//   16 % higher at the equinoxes than at the solstices (the semiannual anomaly); the crests
//   15 degrees either side of the equator are up to 30 % stronger by day, and days beyond 60
//   degrees of latitude weaken by up to 20 % towards 80 degrees.
// - MUF: the critical frequency times the secant of the angle of incidence at the layer, at
//   the control points (the middle of a one-hop path, 2000 km from each end of a longer one);
//   the path's MUF is the lowest of them. A band is usable up to its MUF.
// - Lowest usable frequency: the loss a path adds is D-layer absorption where the ray crosses
//   100 km near both ends of every hop, each crossing
//   400 (1 + 0.0037 R) cos(0.881 zenith) sec(incidence) / (f + 1.4)^2 dB with f in MHz (the D
//   layer absorbs from before sunrise, and most where the ray leaves Japan at a low angle),
//   plus 2 dB for every ground reflection and 20 log10(km / 1000) dB of spreading. The band is
//   usable while that stays at or under 50 dB at 7 MHz; the allowance grows by 60 dB per decade
//   of frequency, because atmospheric and man-made noise fall off towards the higher bands and
//   their antennas have gain.
// - Sporadic E: from May to August, between 09 and 21 local time at the path's middle, on paths
//   that one E hop (110 km, up to 2300 km) spans; its critical frequency rises from 2 MHz to
//   10 MHz at the height of summer (a season two months wide either side of July 1), and the
//   band is usable up to it times the secant at the E layer.
// - A band is open in an hour when the F2 layer or sporadic E makes it usable. An hour whose
//   flag differs from both neighbours takes theirs: a single hour is a threshold, not an opening.
//
// What the tables then give, against what is heard from Japan (hours JST):
// - 14 MHz to Europe: in winter from about 14-15 to 20, by the short way; the long way round
//   stays below its allowance, so the long-path opening before it is not given. In summer from
//   about 17-18 to 00, and in the morning as well (03-12), which is longer than is heard.
// - 7 MHz: Europe in winter from the evening (17-21) until an hour or two after sunrise in
//   Japan (08-09); North America from the afternoon (14-15) until about midnight. The
//   morning opening to North America around 04-06 is not given: the model's absorption at the
//   American end, in its afternoon, closes it.
// - Domestic and near paths: 7 MHz open through the evening, 14 MHz by day in every month,
//   21 and 28 MHz by day from May to August by sporadic E.
// - 28 MHz: by day to Australia, New Zealand and the Pacific in every month, to North America
//   in the morning around the equinoxes and in winter (the west), closed to North America in
//   summer; to Europe only a short evening opening around the equinoxes.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "propagation_regions.h"

namespace {

using regions::radians;

constexpr double earthRadius = 6371;  // km
constexpr double sunspotNumber = 80;
constexpr double homeLatitude = 35.7, homeLongitude = 139.7;
constexpr double f2Height = 350, dLayerHeight = 100, eHeight = 110;              // km
constexpr double maxF2Hop = 4000, maxEsHop = 2300, controlPointDistance = 2000;  // km
constexpr double groundReflectionLoss = 2;                                       // dB
constexpr double absorptionFactor = 400, twilightScale = 0.881;
constexpr double f2SunlitScale = 90.0 / 104;            // the layer is lit until the sun is 14 degrees down
constexpr double minShortForLongPath = 8000;            // km
constexpr double esPeakGain = 8;                        // MHz above the 2 MHz floor at midsummer
constexpr double lossAllowedAt7 = 50, noiseSlope = 60;  // dB, dB per decade

// Band index 1..5 as the tables number them, with the frequency the model uses.
struct Band {
    const char* heading;
    double megahertz;
};
constexpr std::array<Band, 5> bands = {{{"28", 28.0}, {"21", 21.0}, {"14", 14.0}, {"7", 7.0}, {"3.5", 3.5}}};

constexpr std::array<const char*, 12> monthNames = {"jan", "feb", "mar", "apr", "may", "jun",
                                                    "jly", "aug", "sep", "oct", "nov", "dec"};
constexpr std::array<int, 12> midMonthDay = {15, 46, 74, 105, 135, 166, 196, 227, 258, 288, 319, 349};

struct Point {
    double latitude;
    double longitude;
};

// Domestic paths run from 600 to 1600 km; the home region's centre stands for the short ones.
constexpr std::array<Point, 3> domesticEnds = {{{43.1, 141.4}, {33.6, 130.4}, {26.2, 127.7}}};

struct Vector {
    double x, y, z;
};

Vector unitVector(Point p) {
    const double phi = radians(p.latitude), lambda = radians(p.longitude);
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

Point pointOf(Vector v) {
    const double degrees = 180 / std::numbers::pi;
    return {std::atan2(v.z, std::hypot(v.x, v.y)) * degrees, std::atan2(v.y, v.x) * degrees};
}

// Take-off angle of a hop of `hopKm` reflected at `height`.
double elevation(double hopKm, double height) {
    const double theta = hopKm / (2 * earthRadius);
    return std::atan((std::cos(theta) - earthRadius / (earthRadius + height)) / std::sin(theta));
}

// Secant of the angle of incidence at `height` for a ray leaving the ground at `elevationAngle`.
double secantAt(double elevationAngle, double height) {
    const double s = earthRadius * std::cos(elevationAngle) / (earthRadius + height);
    return 1 / std::sqrt(1 - s * s);
}

double declination(int dayOfYear) { return -23.44 * std::cos(2 * std::numbers::pi * (dayOfYear + 10) / 365); }

double cosZenith(Point p, int dayOfYear, double utHours) {
    const double hourAngle = radians((utHours + p.longitude / 15 - 12) * 15);
    const double phi = radians(p.latitude), delta = radians(declination(dayOfYear));
    return std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle);
}

double localSolarHour(Point p, double utHours) {
    const double h = std::fmod(utHours + p.longitude / 15, 24);
    return h < 0 ? h + 24 : h;
}

// The F2 layer's illumination term at utHours, after three days of following the sun.
double illumination(Point p, int dayOfYear, double utHours) {
    const double step = 1.0 / 12;  // five minutes
    const double decay = 3 + 2 * std::exp(-std::pow(p.latitude / 20, 2));
    double e = 0;
    for (double t = utHours - 72; t <= utHours + 1e-9; t += step) {
        const double zenith = std::acos(std::clamp(cosZenith(p, dayOfYear, t), -1.0, 1.0));
        const double target = std::sqrt(std::max(std::cos(f2SunlitScale * zenith), 0.0));
        const double tau = target > e ? 1.0 : decay;
        e += (target - e) * (1 - std::exp(-step / tau));
    }
    return e;
}

// Positive in the local winter, negative in summer, fading towards the equator.
double winterness(Point p, int dayOfYear) {
    const double north = std::cos(2 * std::numbers::pi * (dayOfYear - 355) / 365);
    const double hemisphere = p.latitude >= 0 ? 1 : -1;
    return north * hemisphere * std::clamp(std::abs(p.latitude) / 35, 0.0, 1.0);
}

// The semiannual anomaly: a day-value gain that peaks at the equinoxes and is nil at the solstices.
double equinoxBoost(int dayOfYear) {
    return 0.08 * (1 + std::cos(4 * std::numbers::pi * (dayOfYear - 80) / 365));
}

double smoothStep(double low, double high, double x) {
    const double t = std::clamp((x - low) / (high - low), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double criticalFrequencyF2(Point p, int dayOfYear, double utHours) {
    const double w = winterness(p, dayOfYear);
    const double lat = std::abs(p.latitude);
    const double crest = 0.3 * std::exp(-std::pow((lat - 15) / 10, 2));
    const double polar = -0.2 * smoothStep(60, 80, lat);
    const double day =
        (4.5 + 0.08 * sunspotNumber) * (1 + 0.35 * w) * (1 + crest + polar) * (1 + equinoxBoost(dayOfYear));
    const double night = (2.0 + 0.015 * sunspotNumber) * (1 - 0.2 * w);
    const double e = illumination(p, dayOfYear, utHours);
    return night * (1 - e) + day * e;
}

// Sporadic E's critical frequency: a summer season and a daytime window.
double criticalFrequencyEs(Point p, int dayOfYear, double utHours) {
    const double season = std::exp(-std::pow((dayOfYear - 182) / 60.0, 2));
    const double hour = localSolarHour(p, utHours);
    if (dayOfYear < 121 || dayOfYear > 243 || hour < 9 || hour > 21) return 0;
    return 2 + esPeakGain * season;
}

// How strongly the sun ionises the D layer above p: it starts while the sun is still 12
// degrees below the horizon, since the layer sits high enough to be lit before the ground.
double absorbingSun(Point p, int dayOfYear, double utHours) {
    const double zenith = std::acos(std::clamp(cosZenith(p, dayOfYear, utHours), -1.0, 1.0));
    return std::max(std::cos(twilightScale * zenith), 0.0);
}

// A great circle from home, the short way to its target or the long way round.
struct Path {
    Vector start;
    Vector towards;  // unit tangent at the start, pointing along the path
    double km;
    int hops;
    double hopKm;
};

Path pathTo(Point target, bool longWay) {
    const Point home{homeLatitude, homeLongitude};
    const Vector a = unitVector(home), b = unitVector(target);
    const double angle =
        regions::centralAngle(home.latitude, home.longitude, target.latitude, target.longitude);
    const double s = (longWay ? -1 : 1) / std::sin(angle);
    const Vector t{(b.x - a.x * std::cos(angle)) * s, (b.y - a.y * std::cos(angle)) * s,
                   (b.z - a.z * std::cos(angle)) * s};
    Path path{a, t, earthRadius * (longWay ? 2 * std::numbers::pi - angle : angle), 1, 0};
    path.hops = std::max(1, static_cast<int>(std::ceil(path.km / maxF2Hop)));
    path.hopKm = path.km / path.hops;
    return path;
}

// The point `fraction` of the way along a path.
Point along(const Path& path, double fraction) {
    const double angle = fraction * path.km / earthRadius;
    const double c = std::cos(angle), s = std::sin(angle);
    return pointOf({path.start.x * c + path.towards.x * s, path.start.y * c + path.towards.y * s,
                    path.start.z * c + path.towards.z * s});
}

double f2Muf(const Path& path, int dayOfYear, double utHours) {
    const double m = secantAt(elevation(path.hopKm, f2Height), f2Height);
    std::vector<double> fractions;
    if (path.hops == 1)
        fractions = {0.5};
    else
        fractions = {controlPointDistance / path.km, 1 - controlPointDistance / path.km};
    double muf = 1e9;
    for (double f : fractions)
        muf = std::min(muf, m * criticalFrequencyF2(along(path, f), dayOfYear, utHours));
    return muf;
}

// Path loss beyond what every path shares: D-layer absorption, ground reflections and the
// spreading of a longer path, in dB.
double f2Loss(const Path& path, int dayOfYear, double utHours, double megahertz) {
    const double sec = secantAt(elevation(path.hopKm, f2Height), dLayerHeight);
    double loss = groundReflectionLoss * (path.hops - 1) + 20 * std::log10(path.km / 1000);
    // Where the ray crosses 100 km: a sixth of a hop from each of its ends.
    for (int hop = 0; hop < path.hops; ++hop) {
        for (double at : {hop + 1.0 / 6, hop + 5.0 / 6}) {
            const Point p = along(path, at / path.hops);
            loss += absorptionFactor * (1 + 0.0037 * sunspotNumber) * absorbingSun(p, dayOfYear, utHours) *
                    sec / std::pow(megahertz + 1.4, 2.0);
        }
    }
    return loss;
}

// Noise falls with frequency, so a higher band tolerates more loss.
double lossAllowed(double megahertz) { return lossAllowedAt7 + noiseSlope * std::log10(megahertz / 7); }

bool sporadicEOpen(const Path& path, int dayOfYear, double utHours, double megahertz) {
    if (path.km > maxEsHop) return false;
    const double foEs = criticalFrequencyEs(along(path, 0.5), dayOfYear, utHours);
    return megahertz <= foEs * secantAt(elevation(path.km, eHeight), eHeight);
}

bool isOpen(const Path& path, int dayOfYear, int jstHour, double megahertz) {
    const double ut = jstHour + 0.5 - 9;
    const bool f2 = megahertz <= f2Muf(path, dayOfYear, ut) &&
                    f2Loss(path, dayOfYear, ut, megahertz) <= lossAllowed(megahertz);
    return f2 || sporadicEOpen(path, dayOfYear, ut, megahertz);
}

// The paths that reach a region: the short way to its centre, the long way round where the
// short way is long enough for it to matter, and for the home region the far ends of the
// country itself.
std::vector<Path> pathsTo(const regions::Region& region) {
    const Point centre{region.latitude, region.longitude};
    std::vector<Path> paths = {pathTo(centre, false)};
    if (paths.front().km >= minShortForLongPath) paths.push_back(pathTo(centre, true));
    if (region.number == regions::home)
        for (Point end : domesticEnds) paths.push_back(pathTo(end, false));
    return paths;
}

// An hour that differs from both its neighbours (the day wraps round) takes their value: a
// single open or closed hour is the model sitting on a threshold, not a real opening or fade.
std::array<bool, 24> withoutLoneHours(const std::array<bool, 24>& open) {
    std::array<bool, 24> smoothed = open;
    for (int hour = 0; hour < 24; ++hour) {
        const bool before = open[(hour + 23) % 24], after = open[(hour + 1) % 24];
        if (before == after) smoothed[hour] = before;
    }
    return smoothed;
}

std::string monthTable(int month) {
    std::string text;
    for (const regions::Region& region : regions::all) {
        const std::vector<Path> paths = pathsTo(region);
        text += "\"" + std::string(region.name) + "\"\r\n";
        for (const Band& band : bands) {
            std::array<bool, 24> open{};
            for (int hour = 0; hour < 24; ++hour)
                open[hour] = std::any_of(paths.begin(), paths.end(), [&](const Path& path) {
                    return isOpen(path, midMonthDay[month], hour, band.megahertz);
                });
            text += band.heading;
            for (bool flag : withoutLoneHours(open)) text += flag ? ",1" : ",0";
            text += "\r\n";
        }
        text += std::to_string(region.number) + "\r\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gen_condex OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "condex";
    std::filesystem::create_directories(dir);
    for (int month = 0; month < 12; ++month) {
        const std::filesystem::path file = dir / (std::string("condex.") + monthNames[month]);
        std::ofstream out(file, std::ios::binary);
        out << monthTable(month);
        if (!out.flush()) {
            std::cerr << "gen_condex: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
