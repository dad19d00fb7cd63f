#include "VectorSwitch.h"

#include <atomic>

namespace {
std::atomic<bool> vectorsAllowed{true};
}  // namespace

void AllowVectorPasses(bool allowed) {
    vectorsAllowed = allowed;
}

// In a file of its own rather than beside the vector code, which is built
// for AVX2 and must not run before this test.
bool VectorPassesAvailable() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available && vectorsAllowed;
}
