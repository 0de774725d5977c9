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
//   (propagation_regions.h). No long path, no skewed or scattered paths.
// - Hops: all of one length, reflected by the F2 layer at 350 km, at most 4000 km each.
// - F2 layer: the critical frequency moves between a night value and a day value with an
//   illumination term. The term follows the square root of cos(solar zenith angle), rising
//   with a time constant of 1 h and decaying after sunset with 3 h (5 h at the equator, where
//   the layer holds up late into the evening). Day value 4.5 + 0.08 R MHz under an overhead
//   sun, night value 2.0 + 0.015 R MHz. At middle and high latitudes the winter hemisphere has
//   the higher day values and the lower nights (the seasonal anomaly, up to 35 % and 20 %;
//   a deeper night would put the winter night MUF of the long paths right on 7 MHz); day
//   values everywhere are up to 16 % higher at the equinoxes than at the solstices (the
//   semiannual anomaly); the crests 15 degrees either side of the equator are up to 30 %
//   stronger by day, and days beyond 60 degrees of latitude weaken by up to 20 % towards
//   80 degrees.
// - MUF: the critical frequency times the secant of the angle of incidence at the layer, at
//   the control points (the middle of a one-hop path, 2000 km from each end of a longer one);
//   the path's MUF is the lowest of them. A band is usable up to its MUF.
// - Lowest usable frequency: the loss a path adds is D-layer absorption where the ray crosses
//   100 km near both ends of every hop, each crossing
//   350 (1 + 0.0037 R) cos(zenith)^0.75 sec(incidence) / (f + 1.4)^2 dB with f in MHz,
//   plus 2 dB for every ground reflection and 20 log10(km / 1000) dB of spreading. The band is
//   usable while that stays at or under 50 dB at 7 MHz; the allowance grows by 35 dB per decade
//   of frequency, because atmospheric and man-made noise fall off towards the higher bands.
// - Sporadic E: from May to August, between 09 and 21 local time at the path's middle, on paths
//   that one E hop (110 km, up to 2300 km) spans; its critical frequency rises to 7 MHz at the
//   height of summer, and the band is usable up to it times the secant at the E layer.
// - A band is open in an hour when the F2 layer or sporadic E makes it usable. An hour whose
//   flag differs from both neighbours takes theirs: a single hour is a threshold, not an opening.
//
// With these, 28 MHz opens by day towards the south and North America around the equinoxes
// and least in summer, 3.5 and 7 MHz carry the long paths while they lie in darkness, and
// 14 MHz is open somewhere in most hours of every month.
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
constexpr double f2Height = 350, dLayerHeight = 100, eHeight = 110;  // km
constexpr double maxF2Hop = 4000, maxEsHop = 2300, controlPointDistance = 2000;  // km
constexpr double groundReflectionLoss = 2;  // dB
constexpr double absorptionFactor = 350, sunExponent = 0.75;
constexpr double lossAllowedAt7 = 50, noiseSlope = 35;  // dB, dB per decade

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

// The point `fraction` of the way along the great circle from a to b.
Point alongPath(Point a, Point b, double fraction) {
    const double p1 = radians(a.latitude), l1 = radians(a.longitude);
    const double p2 = radians(b.latitude), l2 = radians(b.longitude);
    const double d = regions::centralAngle(a.latitude, a.longitude, b.latitude, b.longitude);
    if (d < 1e-9) return a;
    const double wa = std::sin((1 - fraction) * d) / std::sin(d), wb = std::sin(fraction * d) / std::sin(d);
    const double x = wa * std::cos(p1) * std::cos(l1) + wb * std::cos(p2) * std::cos(l2);
    const double y = wa * std::cos(p1) * std::sin(l1) + wb * std::cos(p2) * std::sin(l2);
    const double z = wa * std::sin(p1) + wb * std::sin(p2);
    const double degrees = 180 / std::numbers::pi;
    return {std::atan2(z, std::hypot(x, y)) * degrees, std::atan2(y, x) * degrees};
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
        const double target = std::sqrt(std::max(cosZenith(p, dayOfYear, t), 0.0));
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
double equinoxBoost(int dayOfYear) { return 0.08 * (1 + std::cos(4 * std::numbers::pi * (dayOfYear - 80) / 365)); }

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
    const double season = std::exp(-std::pow((dayOfYear - 182) / 45.0, 2));
    const double hour = localSolarHour(p, utHours);
    if (dayOfYear < 121 || dayOfYear > 243 || hour < 9 || hour > 21) return 0;
    return 2 + 5 * season;
}

struct Path {
    Point from;
    Point to;
    double km;
    int hops;
    double hopKm;
};

Path pathTo(Point centre) {
    const Point home{homeLatitude, homeLongitude};
    Path path{home, centre, 0, 1, 0};
    path.km = earthRadius * regions::centralAngle(home.latitude, home.longitude, centre.latitude, centre.longitude);
    path.hops = std::max(1, static_cast<int>(std::ceil(path.km / maxF2Hop)));
    path.hopKm = path.km / path.hops;
    return path;
}

double f2Muf(const Path& path, int dayOfYear, double utHours) {
    const double m = secantAt(elevation(path.hopKm, f2Height), f2Height);
    std::vector<double> fractions;
    if (path.hops == 1) fractions = {0.5};
    else fractions = {controlPointDistance / path.km, 1 - controlPointDistance / path.km};
    double muf = 1e9;
    for (double f : fractions)
        muf = std::min(muf, m * criticalFrequencyF2(alongPath(path.from, path.to, f), dayOfYear, utHours));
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
            const Point p = alongPath(path.from, path.to, at / path.hops);
            const double sun = std::max(cosZenith(p, dayOfYear, utHours), 0.0);
            loss += absorptionFactor * (1 + 0.0037 * sunspotNumber) * std::pow(sun, sunExponent) * sec /
                    std::pow(megahertz + 1.4, 2.0);
        }
    }
    return loss;
}

// Noise falls with frequency, so a higher band tolerates more loss.
double lossAllowed(double megahertz) { return lossAllowedAt7 + noiseSlope * std::log10(megahertz / 7); }

bool sporadicEOpen(const Path& path, int dayOfYear, double utHours, double megahertz) {
    if (path.km > maxEsHop) return false;
    const double foEs = criticalFrequencyEs(alongPath(path.from, path.to, 0.5), dayOfYear, utHours);
    return megahertz <= foEs * secantAt(elevation(path.km, eHeight), eHeight);
}

bool isOpen(const Path& path, int dayOfYear, int jstHour, double megahertz) {
    const double ut = jstHour + 0.5 - 9;
    const bool f2 = megahertz <= f2Muf(path, dayOfYear, ut) &&
                    f2Loss(path, dayOfYear, ut, megahertz) <= lossAllowed(megahertz);
    return f2 || sporadicEOpen(path, dayOfYear, ut, megahertz);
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
        const Path path = pathTo({region.latitude, region.longitude});
        text += "\"" + std::string(region.name) + "\"\r\n";
        for (const Band& band : bands) {
            std::array<bool, 24> open{};
            for (int hour = 0; hour < 24; ++hour) open[hour] = isOpen(path, midMonthDay[month], hour, band.megahertz);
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
