#pragma once
// What a pass of ImgCnv needs that does not change from pixel to pixel, and
// the small steps every pass shares. Internal to the engine.
#include "Geometry.h"
#include "ParallelRows.h"
#include "PixelKernels.h"

constexpr unsigned char Grey = 128;

// The point transform is split so that each frame column's and each frame
// row's part is worked out once: the source point of (i, r) is
//   sx = (Q(i) * c - P(r) * s) + K,  sy = (Q(i) * s + P(r) * c) + J
// with the very products and sums of the full transform.
struct Pass {
    int number = 0;
    int mode = 0, n = 1;
    int srcW = 0, srcH = 0;  // the source picture's size: bounds the transform
    int dstW = 0, dstH = 0;  // the frame size actually written
    unsigned char* const* srcRows = nullptr;
    unsigned char* const* dstRows = nullptr;
    double s = 0, c = 1, K = 0, J = 0;
    const double* qc = nullptr;  // Q(i) * c per frame column
    const double* qs = nullptr;  // Q(i) * s per frame column

    // P(r) * s and P(r) * c of frame row r.
    ENGINE_INLINE void RowTerms(int r, double* ps, double* pc) const {
        double unusedX, py;
        PosInvZoom(0, 0, r, &unusedX, &py);
        *ps = (py - J) * s;
        *pc = (py - J) * c;
    }

    // The source point limited for passes 1 to 3: left and above the picture
    // give 0, right and below give the last column and row. False when the
    // pixel is to be grey.
    ENGINE_INLINE bool LimitedPoint(int i, double ps, double pc, double* sx, double* sy) const {
        const double x = (qc[i] - ps) + K;
        const double y = (qs[i] + pc) + J;
        *sx = x < 0 ? 0 : x > srcW ? srcW - 1 : x;
        *sy = y < 0 ? 0 : y > srcH ? srcH - 1 : y;
        return !(*sx < 0 || *sy < 0);
    }

    // Whether LimitedPoint can refuse a point at all: its limits are 0 and
    // the last column and row, so only a picture without pixels (a limit
    // below 0) turns any pixel grey. Passes 2 and 3, which sample the frame
    // and not the point, need the point only for this test.
    bool MayTurnGrey() const { return srcW < 1 || srcH < 1; }

    // Pass 4: the source point lies on the picture (its far edges included).
    ENGINE_INLINE bool OnPicture(int i, double ps, double pc) const {
        const double x = (qc[i] - ps) + K;
        const double y = (qs[i] + pc) + J;
        return !(x < 0 || x > srcW || y < 0 || y > srcH);
    }
};

ENGINE_INLINE void Store(unsigned char* out, int i, unsigned char red, unsigned char green,
                         unsigned char blue) {
    out[3 * i] = blue;
    out[3 * i + 1] = green;
    out[3 * i + 2] = red;
}

ENGINE_INLINE void StoreGrey(unsigned char* out, int i) {
    Store(out, i, Grey, Grey, Grey);
}

// A turned frame row runs across the source picture, touching a new source
// row every pixel or two; taking the frame in tiles keeps the source pixels
// a tile needs in the cache (and their pages in the TLB) while it is done.
constexpr int TileRows = 16;
constexpr int TileColumns = 64;

// Calls spanFn(r, first, end) for every row piece [first, end) of the frame,
// tile by tile, the bands of tiles spread over the workers.
template <class SpanFn> void ForEachTile(const Pass& p, SpanFn&& spanFn) {
    ForEachBand(p.dstH, TileRows, [&](int firstRow, int endRow) {
        for (int first = 0; first < p.dstW; first += TileColumns) {
            const int end = first + TileColumns < p.dstW ? first + TileColumns : p.dstW;
            for (int r = firstRow; r < endRow; ++r)
                spanFn(r, first, end);
        }
    });
}

// Calls run.template operator()<Mode, N>() with the (mode, window) pair of
// the pass when it is one the interpolation names offer, so that the pass
// runs with both as constants; false for any other pair.
template <class Run> bool WithInterpolation(const Pass& p, Run&& run) {
    switch (p.mode * 10 + p.n) {
    case 1: run.template operator()<0, 1>(); return true;
    case 12: run.template operator()<1, 2>(); return true;
    case 24: run.template operator()<2, 4>(); return true;
    case 26: run.template operator()<2, 6>(); return true;
    case 34: run.template operator()<3, 4>(); return true;
    case 46: run.template operator()<4, 6>(); return true;
    case 54: run.template operator()<5, 4>(); return true;
    case 56: run.template operator()<5, 6>(); return true;
    default: return false;
    }
}
