#include "band/radio_paths.h"

#include <array>

namespace {

// From the regions' centres (the ones the propagation tables aim at); polar where the great
// circle passes north of 60 degrees.
constexpr std::array<RadioPath, 19> paths = {{
    {0, false},     {671, false},   {1895, false},  {4290, false},  {5920, false},
    {5300, false},  {8544, false},  {8120, true},   {9805, true},   {8772, true},
    {11015, false}, {12938, false}, {12851, false}, {7566, false},  {7007, false},
    {8989, false},  {10763, true},  {13298, false}, {17558, false},
}};

}  // namespace

RadioPath radioPathTo(int region) {
    if (region < 1 || region >= static_cast<int>(paths.size())) return paths[1];
    return paths[region];
}
