#include "ImgCnv.h"

#include "ColourShift.h"
#include "FilterKernels.h"
#include "ParallelRows.h"
#include "PixelKernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned char Grey = 128;

// Everything a pass needs that does not change from pixel to pixel. The
// point transform is split so that each frame column's and each frame row's
// part is worked out once: the source point of (i, r) is
//   sx = (Q(i) * c - P(r) * s) + K,  sy = (Q(i) * s + P(r) * c) + J
// with the very products and sums of the full transform.
struct Pass {
    int number = 0;
    int mode = 0, n = 1;
    int srcW = 0, srcH = 0;  // the source picture's size: bounds the transform
    int dstW = 0, dstH = 0;  // the frame size actually written
    std::vector<unsigned char*> srcRows, dstRows;
    double s = 0, c = 1, K = 0, J = 0;
    std::vector<double> qc, qs;  // Q(i) * c and Q(i) * s per frame column

    void PrepareTransform(double degrees) {
        CalcSinCos(degrees, &s, &c);
        PosInvZoom(1, xsizeI, ysizeI, &K, &J);
        qc.resize(size_t(dstW));
        qs.resize(size_t(dstW));
        for (int i = 0; i < dstW; ++i) {
            double px, unusedY;
            PosInvZoom(0, i, 0, &px, &unusedY);
            qc[size_t(i)] = (px - K) * c;
            qs[size_t(i)] = (px - K) * s;
        }
    }

    // P(r) * s and P(r) * c of frame row r.
    void RowTerms(int r, double* ps, double* pc) const {
        double unusedX, py;
        PosInvZoom(0, 0, r, &unusedX, &py);
        *ps = (py - J) * s;
        *pc = (py - J) * c;
    }

    // The source point limited for passes 1 to 3: left and above the picture
    // give 0, right and below give the last column and row.
    bool LimitedPoint(int i, double ps, double pc, double* sx, double* sy) const {
        const double x = (qc[size_t(i)] - ps) + K;
        const double y = (qs[size_t(i)] + pc) + J;
        *sx = x < 0 ? 0 : x > srcW ? srcW - 1 : x;
        *sy = y < 0 ? 0 : y > srcH ? srcH - 1 : y;
        return !(*sx < 0 || *sy < 0);
    }

    // Pass 4: the source point lies on the picture (its far edges included).
    bool OnPicture(int i, double ps, double pc) const {
        const double x = (qc[size_t(i)] - ps) + K;
        const double y = (qs[size_t(i)] + pc) + J;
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

std::vector<unsigned char*> RowTable(TBitmap* bmp, int rows) {
    // Read through the const rows so that a picture shared with another
    // bitmap is not copied just to be read.
    const TBitmap* readOnly = bmp;
    std::vector<unsigned char*> table(size_t(std::max(rows, 0)));
    for (int r = 0; r < rows; ++r)
        table[size_t(r)] = const_cast<unsigned char*>(readOnly->ScanLine(r));
    return table;
}

// Pass 1 over columns [first, end) of one frame row. Mode and window are
// template constants for the interpolations the names offer (Mode < 0: taken
// from the pass at run time).
template <int Mode, int N>
void ResampleSpan(const Pass& p, const ColourShift& shift, int r, int first, int end) {
    const int mode = Mode >= 0 ? Mode : p.mode;
    const int n = N > 0 ? N : p.n;
    const Block block{RR, GG, BB};
    const bool shiftOn = shift.Active();
    double ps, pc;
    p.RowTerms(r, &ps, &pc);
    unsigned char* out = p.dstRows[size_t(r)];
    for (int i = first; i < end; ++i) {
        double sx, sy;
        if (!p.LimitedPoint(i, ps, pc, &sx, &sy)) {
            StoreGrey(out, i);
            continue;
        }
        unsigned char red = 0, green = 0, blue = 0;
        ResamplePixel(block, &red, &green, &blue, i, r, sx, sy, 1, mode, n, p.dstW, p.dstH,
                      p.srcW, p.srcH, p.srcRows.data());
        if (shiftOn)
            shift.Apply(&red, &green, &blue);
        Store(out, i, red, green, blue);
    }
}

// A turned frame row runs across the source picture, touching a new source
// row every pixel or two; taking the frame in tiles keeps the source pixels
// a tile needs in the cache (and their pages in the TLB) while it is done.
constexpr int TileRows = 16;
constexpr int TileColumns = 64;

template <int Mode, int N>
void ResamplePass(const Pass& p) {
    const ColourShift shift = CurrentColourShift();
    ForEachBand(p.dstH, TileRows, [&](int firstRow, int endRow) {
        for (int first = 0; first < p.dstW; first += TileColumns) {
            const int end = std::min(p.dstW, first + TileColumns);
            for (int r = firstRow; r < endRow; ++r)
                ResampleSpan<Mode, N>(p, shift, r, first, end);
        }
    });
}

void RunResample(const Pass& p) {
    switch (p.mode * 10 + p.n) {
    case 1: return ResamplePass<0, 1>(p);
    case 12: return ResamplePass<1, 2>(p);
    case 24: return ResamplePass<2, 4>(p);
    case 26: return ResamplePass<2, 6>(p);
    case 34: return ResamplePass<3, 4>(p);
    case 46: return ResamplePass<4, 6>(p);
    case 54: return ResamplePass<5, 4>(p);
    case 56: return ResamplePass<5, 6>(p);
    default: return ResamplePass<-1, 0>(p);
    }
}

// Passes 2 and 3 over one frame row: the block around each frame pixel,
// smoothed, median-filtered or sharpened.
template <int N, bool Median>
void FilterRow(const Pass& p, const CellWeights& weights, int r) {
    const int n = N > 0 ? N : p.n;
    const Block block{RR, GG, BB};
    double ps, pc;
    p.RowTerms(r, &ps, &pc);
    unsigned char* out = p.dstRows[size_t(r)];
    const int kind = p.number;
    for (int i = 0; i < p.dstW; ++i) {
        double sx, sy;
        if (!p.LimitedPoint(i, ps, pc, &sx, &sy)) {
            StoreGrey(out, i);
            continue;
        }
        GatherBlock(block, i, r, sx, sy, kind, p.mode, n, p.dstW, p.dstH, p.srcW, p.srcH,
                    p.srcRows.data());
        unsigned char red = 0, green = 0, blue = 0;
        if (Median)
            MedianBlock(block, n, &red, &green, &blue);
        else
            WeightedBlock(block, weights, n, &red, &green, &blue);
        Store(out, i, red, green, blue);
    }
}

template <int N, bool Median>
void FilterPass(const Pass& p, const CellWeights& weights) {
    ForEachRow(p.dstH, [&](int r) { FilterRow<N, Median>(p, weights, r); });
}

void RunFilter(const Pass& p) {
    // With no filter every frame pixel keeps its value and none turns grey
    // (the limited point is never negative for a picture of at least one
    // pixel), so the rows are copied whole.
    if (p.mode == 0 && p.n == 1 && p.srcW >= 1 && p.srcH >= 1) {
        ForEachRow(p.dstH, [&](int r) {
            std::memcpy(p.dstRows[size_t(r)], p.srcRows[size_t(r)], size_t(p.dstW) * 3);
        });
        return;
    }
    const bool median = p.number == 2 && (p.mode == 5 || p.mode == 6);
    const CellWeights weights = p.number == 2 ? SmoothingWeights(p.mode, p.n)
                                              : SharpeningWeights(CoefE, p.mode, p.n);
    if (median)
        return p.n == 3 ? FilterPass<3, true>(p, weights)
             : p.n == 5 ? FilterPass<5, true>(p, weights)
                        : FilterPass<0, true>(p, weights);
    return p.n == 3 ? FilterPass<3, false>(p, weights)
         : p.n == 5 ? FilterPass<5, false>(p, weights)
                    : FilterPass<0, false>(p, weights);
}

// Pass 4: grey outside the picture, the frame pixel itself inside.
void RunMask(const Pass& p) {
    ForEachRow(p.dstH, [&](int r) {
        double ps, pc;
        p.RowTerms(r, &ps, &pc);
        const unsigned char* in = p.srcRows[size_t(r)];
        unsigned char* out = p.dstRows[size_t(r)];
        for (int i = 0; i < p.dstW; ++i) {
            if (p.OnPicture(i, ps, pc))
                std::memcpy(out + 3 * i, in + 3 * i, 3);
            else
                StoreGrey(out, i);
        }
    });
}

}  // namespace

void ImgCnv(int pass, TBitmap* src, TBitmap* dst, double degrees,
            int srcW, int srcH, int dstW, int dstH) {
    if (pass < 1 || pass > 4 || src == nullptr || dst == nullptr || src == dst)
        return;
    Pass p;
    p.number = pass;
    GetModSiz(pass, &p.mode, &p.n);
    p.srcW = srcW;
    p.srcH = srcH;
    // Never write outside the destination, nor read outside the frame that
    // passes 2 to 4 take from.
    p.dstW = std::min(dstW, dst->Width());
    p.dstH = std::min(dstH, dst->Height());
    if (pass == 1) {
        p.srcW = std::min(srcW, src->Width());
        p.srcH = std::min(srcH, src->Height());
    } else {
        p.dstW = std::min(p.dstW, src->Width());
        p.dstH = std::min(p.dstH, src->Height());
    }
    if (p.dstW <= 0 || p.dstH <= 0)
        return;
    p.dstRows.resize(size_t(p.dstH));
    for (int r = 0; r < p.dstH; ++r)
        p.dstRows[size_t(r)] = dst->ScanLine(r);
    if (pass == 1 && (p.srcW <= 0 || p.srcH <= 0)) {
        // A picture without pixels has nothing to sample: the frame is grey.
        for (unsigned char* row : p.dstRows)
            std::memset(row, Grey, size_t(p.dstW) * 3);
        return;
    }
    p.srcRows = RowTable(src, pass == 1 ? p.srcH : p.dstH);
    p.PrepareTransform(degrees);
    switch (pass) {
    case 1: return RunResample(p);
    case 4: return RunMask(p);
    default: return RunFilter(p);
    }
}
