#pragma once
// Inline forms of the smoothing and sharpening of one pixel, shared by the
// public functions and the filter passes. The cell weights depend only on the
// mode, the window and the strength, so a pass works them out once into a
// table; every cell still gets the very value its weight function gives.
// Internal to the engine.
#include "PixelKernels.h"

// Weights of the n x n cells, row-major.
struct CellWeights {
    double w[36];
};

CellWeights SmoothingWeights(int mode, int n);
CellWeights SharpeningWeights(double c, int mode, int n);

// Sum of the gathered block with the cell weights, made bytes.
ENGINE_INLINE void WeightedBlock(const Block& block, const CellWeights& weights, int n,
                                 unsigned char* red, unsigned char* green, unsigned char* blue) {
    double sumR = 0.0, sumG = 0.0, sumB = 0.0;
    for (int cell = 0; cell < n * n && cell < 36; ++cell) {
        const double w = weights.w[cell];
        sumR += block.r[cell] * w;
        sumG += block.g[cell] * w;
        sumB += block.b[cell] * w;
    }
    *red = ToByte(sumR);
    *green = ToByte(sumG);
    *blue = ToByte(sumB);
}

// The cell at the middle place when the cells are ordered by R + G + B, cells
// of equal sums keeping their row-major order (as a neighbour-exchange sort
// that swaps only on a strictly smaller later key leaves them).
ENGINE_INLINE void MedianBlock(const Block& block, int n, unsigned char* red, unsigned char* green,
                               unsigned char* blue) {
    const int cells = n * n < 36 ? n * n : 36;
    if (cells <= 0)
        return;
    int key[36];
    unsigned char order[36];
    for (int cell = 0; cell < cells; ++cell) {
        key[cell] = block.r[cell] + block.g[cell] + block.b[cell];
        // Insertion keeps equal keys in their order, as the exchange sort does.
        int place = cell;
        while (place > 0 && key[cell] < key[order[place - 1]]) {
            order[place] = order[place - 1];
            --place;
        }
        order[place] = static_cast<unsigned char>(cell);
    }
    const int chosen = order[cells / 2];
    *red = block.r[chosen];
    *green = block.g[chosen];
    *blue = block.b[chosen];
}

// Smoothing of one pixel; weights must be SmoothingWeights(mode, n).
ENGINE_INLINE void SmoothPixel(const Block& block, const CellWeights& weights, unsigned char* red,
                               unsigned char* green, unsigned char* blue, int dstX, int dstY,
                               double srcX, double srcY, int kind, int mode, int n, int dstW,
                               int dstH, int srcW, int srcH, unsigned char* const* rows) {
    GatherBlock(block, dstX, dstY, srcX, srcY, kind, mode, n, dstW, dstH, srcW, srcH, rows);
    if (mode == 5 || mode == 6)
        MedianBlock(block, n, red, green, blue);
    else
        WeightedBlock(block, weights, n, red, green, blue);
}
