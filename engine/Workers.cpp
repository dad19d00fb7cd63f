#include "Workers.h"

#include "VectorPasses.h"

#include <omp.h>

#include <atomic>

namespace {
std::atomic<int> requestedWorkers{0};
std::atomic<bool> vectorsAllowed{true};
}  // namespace

void SetEngineWorkers(int workers) {
    requestedWorkers = workers > 0 ? workers : 0;
}

int EngineWorkers() {
    const int requested = requestedWorkers;
    if (requested > 0)
        return requested;
    const int available = omp_get_max_threads();
    return available > 0 ? available : 1;
}

void AllowVectorPasses(bool allowed) {
    vectorsAllowed = allowed;
}

// Here rather than beside the vector code, which is built for AVX2 and must
// not run before this test.
bool VectorPassesAvailable() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available && vectorsAllowed;
}
