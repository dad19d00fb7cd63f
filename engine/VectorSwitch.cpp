#include "VectorSwitch.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<VectorForm> limit{VectorForm::Avx512};

VectorForm FindWidestForm() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"))
        return VectorForm::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return VectorForm::Avx2;
    return VectorForm::Plain;
}
}  // namespace

// In a file of its own rather than beside the vector code, which is built
// for those instructions and must not run before this test.
VectorForm WidestVectorForm() {
    static const VectorForm widest = FindWidestForm();
    return widest;
}

void LimitVectorForm(VectorForm widest) {
    limit = widest;
}

VectorForm ActiveVectorForm() {
    return std::min(limit.load(), WidestVectorForm());
}

void AllowVectorPasses(bool allowed) {
    LimitVectorForm(allowed ? VectorForm::Avx512 : VectorForm::Plain);
}

bool VectorPassesAvailable() {
    return ActiveVectorForm() != VectorForm::Plain;
}
