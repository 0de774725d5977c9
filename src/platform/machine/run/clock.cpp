// Clock, calendar, counted loops and the random-number generator.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/machine/internal.h"
#include "platform/run.h"

namespace machine {
namespace {

struct Clock {
    std::mt19937_64 generator;
    std::mt19937_64 conditionsGenerator;
    std::mt19937_64 stationsGenerator;
    // Where the last counted loop was due to end: back-to-back loops keep to that schedule, so
    // the small costs between them (a poll, the latency of a real sleep) do not add up.
    double loopDeadline = -1;
};

Clock& clock() {
    static Clock c;
    return c;
}

constexpr double loopScheduleSlack = 0.001;

std::tm wallFields() {
    const auto seconds = static_cast<std::time_t>(std::floor(backend().wallClock()));
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return fields;
}

// The seed's bits as they are, so that every double gives its own sequence; the conditions'
// generator starts from them mixed, so that its numbers are not the game's own.
void seed(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    clock().generator.seed(bits);
    clock().conditionsGenerator.seed(bits ^ 0x9e3779b97f4a7c15ULL);
    clock().stationsGenerator.seed(bits ^ 0xc2b2ae3d27d4eb4fULL);
}

double unitDraw(std::mt19937_64& generator) { return static_cast<double>(generator() >> 11) * 0x1.0p-53; }

}  // namespace

void resetClock(double randomSeed) {
    clock() = Clock{};
    seed(randomSeed);
}

double localEpochSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    return static_cast<double>(ts.tv_sec + local.tm_gmtoff) + ts.tv_nsec * 1e-9;
}

double jstEpochSeconds() {
    constexpr long jstOffsetSeconds = 9 * 3600;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec + jstOffsetSeconds) + ts.tv_nsec * 1e-9;
}

LoopSpan scheduleCountedLoop(long passes) {
    double& deadline = clock().loopDeadline;
    const double n = now();
    const double from = (deadline >= 0 && n - deadline < loopScheduleSlack) ? deadline : n;
    deadline = from + platform::keySamplingTickSeconds(passes);
    return {from, deadline};
}

}  // namespace machine

namespace platform {

std::string timeOfDay() {
    const std::tm t = machine::wallFields();
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string calendarDate() {
    const std::tm t = machine::wallFields();
    char text[48];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
    return text;
}

double secondsSinceMidnight() {
    const double wall = machine::backend().wallClock();
    return wall - std::floor(wall / 86400) * 86400;
}

double random() { return machine::unitDraw(machine::clock().generator); }

double conditionsRandom() { return machine::unitDraw(machine::clock().conditionsGenerator); }
double stationsRandom() { return machine::unitDraw(machine::clock().stationsGenerator); }

void randomize(double seed) { machine::seed(seed); }

void countedLoop(long passes) { machine::waitUntil(machine::scheduleCountedLoop(passes).to); }

}  // namespace platform

namespace platform {

double keySamplingTickSeconds(long passes) {
    return static_cast<double>(std::max(passes, 0L)) * machine::countedLoopPassSeconds;
}

}  // namespace platform
