#pragma once
// What several benchmarks measure alike: this process's resident memory and
// the minimum and median of a run of timings.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// Kilobytes of a field of /proc/self/status: "VmRSS" now, "VmHWM" at the
// peak; -1 when the field is missing.
inline long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = field + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

// Starts a new peak: the kernel sets VmHWM back to VmRSS.
inline void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
