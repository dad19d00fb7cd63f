/*
 * Holds one pixel block per thread and the two Lanczos lookup tables, and gives the one-pixel
 * resampler its entry points as thin wrappers. Block gathering, kernel weights, table lookups and
 * resampling are passed on to the shared kernels, the block always being this thread's RR, GG and
 * BB.
 */
#include "Resampler.h"

#include "EngineGlobals.h"
#include "PixelKernels.h"

#include <cmath>

thread_local unsigned char RR[36];
thread_local unsigned char GG[36];
thread_local unsigned char BB[36];

namespace {

double Sinc(double x) {
    // The quotient would be 0/0 at x = 0, so its limit 1 is returned instead.
    if (x == 0.0)
        return 1.0;
    return std::sin(PAI * x) / (PAI * x);
}

// Entry i is the Lanczos kernel of order a at i / 100, rounded to six
// decimals, so that a weight costs one lookup instead of two sines.
std::array<double, 400> LanczosTable(int a) {
    std::array<double, 400> table{};
    for (int i = 0; i < 400; ++i) {
        const double x = i / 100.0;
        // At and past x = a the kernel is 0; for a = 2, entry 200 (x = 2.0) fails x < a, so
        // entries 200 to 399 hold 0.
        const double value = x < a ? Sinc(x) * Sinc(x / a) : 0.0;
        table[i] = std::round(value * 1e6) / 1e6;
    }
    return table;
}

}  // namespace

// The wide vector pass gathers from these same tables, so its weights match the one-pixel
// resampler's.
const std::array<double, 400> Lanczos2Table = LanczosTable(2);
const std::array<double, 400> Lanczos3Table = LanczosTable(3);

void GetBlock(int dstX, int dstY, double srcX, double srcY, int kind, int mode, int n, int dstW,
              int dstH, int srcW, int srcH, unsigned char** rows) {
    GatherBlock({RR, GG, BB}, dstX, dstY, srcX, srcY, kind, mode, n, dstW, dstH, srcW, srcH, rows);
}

double CalcW(int mode, int n, double x) {
    return KernelWeight(mode, n, x);
}

double sinc2(int index) {
    return LanczosEntry(Lanczos2Table, index);
}

double sinc3(int index) {
    return LanczosEntry(Lanczos3Table, index);
}

void CnvZom(unsigned char* red, unsigned char* green, unsigned char* blue, int dstX, int dstY,
            double srcX, double srcY, int kind, int mode, int n, int dstW, int dstH, int srcW,
            int srcH, unsigned char** rows) {
    ResamplePixel({RR, GG, BB}, red, green, blue, dstX, dstY, srcX, srcY, kind, mode, n, dstW, dstH,
                  srcW, srcH, rows);
}
