// Processor time of this process, for the benchmarks' CPU figures.
#pragma once

#include <sys/resource.h>

inline double usageSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

inline double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usageSeconds(usage);
}

// The calling thread alone: its processor time and how often it went to sleep.
struct ThreadUsage {
    double cpuSeconds;
    long sleeps;
};

inline ThreadUsage threadUsage() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usageSeconds(usage), usage.ru_nvcsw};
}
