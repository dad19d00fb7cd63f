/*
 * Stores the worker count asked for; EngineWorkers returns it, or else OpenMP's thread limit, at
 * least 1.
 */
#include "Workers.h"

#include <omp.h>

#include <atomic>

namespace {
std::atomic<int> requestedWorkers{0};
}  // namespace

void SetEngineWorkers(int workers) {
    // Negative requests count as 0.
    requestedWorkers = workers > 0 ? workers : 0;
}

int EngineWorkers() {
    const int requested = requestedWorkers;
    if (requested > 0)
        return requested;
    const int available = omp_get_max_threads();
    return available > 0 ? available : 1;
}
