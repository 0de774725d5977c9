// The eighteen propagation regions shared by the country-list and the propagation-table
// generators. A country belongs to the region whose centre lies nearest to it, and the
// propagation model aims at each region's centre, so the two files always agree.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace regions {

struct Region {
    int number;
    const char* name;
    double latitude;   // degrees north
    double longitude;  // degrees east
};

// Centres sit where most of a region's stations are, not at its geometric middle.
inline constexpr std::array<Region, 18> all = {{
    {1, "Japan and nearby", 34.4, 132.5},
    {2, "East Asia", 34.0, 119.0},
    {3, "Southeast Asia", 10.0, 108.0},
    {4, "South Asia", 22.0, 80.0},
    {5, "Central Asia and Siberia", 52.0, 75.0},
    {6, "Middle East", 28.0, 46.0},
    {7, "Northern Europe", 60.0, 18.0},
    {8, "Western Europe", 48.0, 2.0},
    {9, "Central and Eastern Europe", 49.0, 22.0},
    {10, "North Africa", 30.0, 10.0},
    {11, "West and Central Africa", 5.0, 12.0},
    {12, "Southern and East Africa", -20.0, 32.0},
    {13, "Australia and New Zealand", -32.0, 147.0},
    {14, "Pacific islands", -8.0, -172.0},
    {15, "North America west", 40.0, -110.0},
    {16, "North America east", 39.0, -80.0},
    {17, "Central America and Caribbean", 15.0, -75.0},
    {18, "South America", -20.0, -58.0},
}};

inline constexpr int home = 1;

inline double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The angle between two points of the globe seen from its centre, in radians.
inline double centralAngle(double lat1, double lon1, double lat2, double lon2) {
    const double p1 = radians(lat1), p2 = radians(lat2), dl = radians(lon2 - lon1);
    const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    return std::acos(std::clamp(c, -1.0, 1.0));
}

inline const Region& nearest(double latitude, double longitude) {
    const Region* best = &all[0];
    for (const Region& r : all)
        if (centralAngle(latitude, longitude, r.latitude, r.longitude) <
            centralAngle(latitude, longitude, best->latitude, best->longitude))
            best = &r;
    return *best;
}

}  // namespace regions
