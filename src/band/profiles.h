// A computer station's profile, drawn afresh from fixed lists whenever an exchange needs an
// item: operator's name, rig, antenna, town and signal report. Each draw consumes exactly one
// random number, so a seeded run reproduces the same profiles.
#pragma once

#include <string>

// In wabun mode the Japanese (half-width katakana, Shift-JIS) form.
std::string pickName(bool wabunMode);
std::string pickAntenna(bool wabunMode);
std::string pickRig(bool wabunMode);
// From the call-sign area (the third character of the call); "JR6" calls live in Okinawa.
std::string pickTown(const std::string& call);
std::string pickReport();
