/*
 * Builds the per-cell weights of the smoothing and sharpening blocks and applies them to one
 * pixel. CalcW2 gives the fixed smoothing weights, and CalcW3 gives the sharpening weights scaled
 * by the strength c. SmoothingWeights and SharpeningWeights lay either kind out row by row. CnvAve
 * and CnvEdge pass that table, with the block's position and size arguments, to the block
 * routines.
 */
#include "Filters.h"

#include "FilterKernels.h"
#include "Resampler.h"

namespace {

// The 5 x 5 Gaussian: the outer product of 1, 4, 6, 4, 1 with itself.
constexpr int Binomial5[5] = {1, 4, 6, 4, 1};

// Kernel of the graded all-neighbours sharpening; its centre is the 20.
constexpr int Graded5[5][5] = {
    {-1, -3, -4, -3, -1}, {-3, 0, 6, 0, -3},    {-4, 6, 20, 6, -4},
    {-3, 0, 6, 0, -3},    {-1, -3, -4, -3, -1},
};

bool Inside5(int j, int i) {
    return i >= 0 && i < 5 && j >= 0 && j < 5;
}

}  // namespace

double CalcW2(int mode, int n, int j, int i) {
    const int m = n / 2;
    switch (mode) {
    case 1: return 1.0 / 9.0;
    case 2: return 0.04;
    // This is the 3 x 3 Gaussian (1, 2, 1 by 1, 2, 1 over 16), so 0.25 + 4 * 0.125 + 4 * 0.0625 =
    // 1.
    case 3:
        if (i == m && j == m)
            return 0.25;
        return (i == m || j == m) ? 0.125 : 0.0625;
    // Example: the centre cell (2, 2) gets 6 * 6 / 256 = 0.140625, where 256 = 16 * 16 is the sum
    // of all 25 products.
    case 4: return Inside5(j, i) ? (Binomial5[i] * Binomial5[j]) / 256.0 : 0.0;
    default: return 1.0;
    }
}

// For the window size each mode is named with, modes 1 to 6 give the centre 1 + k * c / d and each
// of its k neighbours -c / d, so the weights sum to 1 and a flat area stays flat. With c = 1 in
// mode 1 the centre is 1.8 and the four cross cells are -0.2 each.
double CalcW3(double c, int mode, int n, int j, int i) {
    const int m = n / 2;
    const bool centre = i == m && j == m;
    switch (mode) {
    case 1:
        if (centre)
            return (c * 4) / 5 + 1;
        return (i == m || j == m) ? c / (-5.0) : 0.0;
    case 2:
        if (centre)
            return (c * 8) / 9 + 1;
        return (i == m || j == m) ? c / (-9.0) : 0.0;
    case 3:
        if (centre)
            return (c * 4) / 5 + 1;
        return (j == i || j == n - 1 - i) ? c / (-5.0) : 0.0;
    case 4:
        if (centre)
            return (c * 8) / 9 + 1;
        return (j == i || j == n - 1 - i) ? c / (-9.0) : 0.0;
    case 5: return centre ? (c * 8) / 9 + 1 : c / (-9.0);
    case 6: return centre ? (c * 24) / 25 + 1 : c / (-25.0);
    case 7:
        if (centre)
            return (c * 20) / 21 + 1;
        if (!Inside5(j, i))
            return 0.0;
        // The neighbours of Graded5 sum to -20, which balances the centre's 20 * c / 21, so mode 7
        // also sums to 1.
        if (Graded5[i][j] == -1)
            return c / (-21.0);
        return (c * Graded5[i][j]) / 21;
    default: return 1.0;
    }
}

CellWeights SmoothingWeights(int mode, int n) {
    CellWeights weights{};
    for (int i = 0; i < n && i < 6; ++i)
        for (int j = 0; j < n && j < 6; ++j)
            weights.w[i * n + j] = CalcW2(mode, n, j, i);
    return weights;
}

CellWeights SharpeningWeights(double c, int mode, int n) {
    CellWeights weights{};
    for (int i = 0; i < n && i < 6; ++i)
        for (int j = 0; j < n && j < 6; ++j)
            weights.w[i * n + j] = CalcW3(c, mode, n, j, i);
    return weights;
}

void CnvAve(unsigned char* red, unsigned char* green, unsigned char* blue, int dstX, int dstY,
            double srcX, double srcY, int kind, int mode, int n, int dstW, int dstH, int srcW,
            int srcH, unsigned char** rows) {
    SmoothPixel({RR, GG, BB}, SmoothingWeights(mode, n), red, green, blue, dstX, dstY, srcX, srcY,
                kind, mode, n, dstW, dstH, srcW, srcH, rows);
}

void CnvEdge(unsigned char* red, unsigned char* green, unsigned char* blue, int dstX, int dstY,
             double srcX, double srcY, double c, int kind, int mode, int n, int dstW, int dstH,
             int srcW, int srcH, unsigned char** rows) {
    GatherBlock({RR, GG, BB}, dstX, dstY, srcX, srcY, kind, mode, n, dstW, dstH, srcW, srcH, rows);
    WeightedBlock({RR, GG, BB}, SharpeningWeights(c, mode, n), n, red, green, blue);
}
