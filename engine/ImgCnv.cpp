#include "ImgCnv.h"

#include "ColourShift.h"
#include "FilterKernels.h"
#include "ParallelRows.h"
#include "PassSetup.h"
#include "PixelKernels.h"
#include "VectorPasses.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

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
    unsigned char* out = p.dstRows[r];
    for (int i = first; i < end; ++i) {
        double sx, sy;
        if (!p.LimitedPoint(i, ps, pc, &sx, &sy)) {
            StoreGrey(out, i);
            continue;
        }
        unsigned char red = 0, green = 0, blue = 0;
        if constexpr (Mode == 0 && N == 1) {
            // Nearest neighbour: the block is the one pixel under the point,
            // taken straight from its row.
            const unsigned char* px = p.srcRows[ClampIndex(static_cast<int>(sy), p.srcH - 1)] +
                                      3 * ClampIndex(static_cast<int>(sx), p.srcW - 1);
            red = px[2];
            green = px[1];
            blue = px[0];
        } else {
            ResamplePixel(block, &red, &green, &blue, i, r, sx, sy, 1, mode, n, p.dstW, p.dstH,
                          p.srcW, p.srcH, p.srcRows);
        }
        if (shiftOn)
            shift.Apply(&red, &green, &blue);
        Store(out, i, red, green, blue);
    }
}

template <int Mode, int N> void ResamplePass(const Pass& p, const ColourShift& shift) {
    ForEachTile(p,
                [&](int r, int first, int end) { ResampleSpan<Mode, N>(p, shift, r, first, end); });
}

void RunResample(const Pass& p) {
    const ColourShift shift = CurrentColourShift();
    const VectorForm form = ActiveVectorForm();
    if (form == VectorForm::Avx512 && ResampleWithWideVectors(p, shift))
        return;
    if (form != VectorForm::Plain && ResampleWithVectors(p, shift))
        return;
    const bool known =
        WithInterpolation(p, [&]<int Mode, int N>() { ResamplePass<Mode, N>(p, shift); });
    if (!known)
        ResamplePass<-1, 0>(p, shift);
}

// Passes 2 and 3 over one frame row: the block around each frame pixel,
// smoothed, median-filtered or sharpened.
template <int N, bool Median> void FilterRow(const Pass& p, const CellWeights& weights, int r) {
    const int n = N > 0 ? N : p.n;
    const Block block{RR, GG, BB};
    double ps, pc;
    p.RowTerms(r, &ps, &pc);
    unsigned char* out = p.dstRows[r];
    const int kind = p.number;
    const bool mayTurnGrey = p.MayTurnGrey();
    for (int i = 0; i < p.dstW; ++i) {
        double sx = 0, sy = 0;
        if (mayTurnGrey && !p.LimitedPoint(i, ps, pc, &sx, &sy)) {
            StoreGrey(out, i);
            continue;
        }
        GatherBlock(block, i, r, sx, sy, kind, p.mode, n, p.dstW, p.dstH, p.srcW, p.srcH,
                    p.srcRows);
        unsigned char red = 0, green = 0, blue = 0;
        if (Median)
            MedianBlock(block, n, &red, &green, &blue);
        else
            WeightedBlock(block, weights, n, &red, &green, &blue);
        Store(out, i, red, green, blue);
    }
}

template <int N, bool Median> void FilterPass(const Pass& p, const CellWeights& weights) {
    ForEachRow(p.dstH, [&](int r) { FilterRow<N, Median>(p, weights, r); });
}

bool KeepsFrame(const Pass& p) {
    return (p.number == 2 || p.number == 3) && p.mode == 0 && p.n == 1 && !p.MayTurnGrey();
}

void RunFilter(const Pass& p) {
    // With no filter every frame pixel keeps its value and none turns grey,
    // so the rows are copied whole.
    if (KeepsFrame(p)) {
        ForEachRow(p.dstH,
                   [&](int r) { std::memcpy(p.dstRows[r], p.srcRows[r], size_t(p.dstW) * 3); });
        return;
    }
    const bool median = p.number == 2 && (p.mode == 5 || p.mode == 6);
    const CellWeights weights =
        p.number == 2 ? SmoothingWeights(p.mode, p.n) : SharpeningWeights(CoefE, p.mode, p.n);
    if (!median && VectorPassesAvailable() && FilterWithVectors(p, weights))
        return;
    if (median && VectorPassesAvailable() && MedianWithVectors(p))
        return;
    if (median)
        return p.n == 3   ? FilterPass<3, true>(p, weights)
               : p.n == 5 ? FilterPass<5, true>(p, weights)
                          : FilterPass<0, true>(p, weights);
    return p.n == 3   ? FilterPass<3, false>(p, weights)
           : p.n == 5 ? FilterPass<5, false>(p, weights)
                      : FilterPass<0, false>(p, weights);
}

// Pass 4: grey outside the picture, the frame pixel itself inside. Every
// pixel is tested; the runs of pixels on one side are copied or painted
// whole.
void RunMask(const Pass& p) {
    ForEachRow(p.dstH, [&](int r) {
        double ps, pc;
        p.RowTerms(r, &ps, &pc);
        const unsigned char* in = p.srcRows[r];
        unsigned char* out = p.dstRows[r];
        for (int i = 0; i < p.dstW;) {
            const bool on = p.OnPicture(i, ps, pc);
            int end = i + 1;
            while (end < p.dstW && p.OnPicture(end, ps, pc) == on)
                ++end;
            const size_t bytes = size_t(end - i) * 3;
            if (on)
                std::memcpy(out + 3 * i, in + 3 * i, bytes);
            else
                std::memset(out + 3 * i, Grey, bytes);
            i = end;
        }
    });
}

}  // namespace

void ImgCnv(int pass, TBitmap* src, TBitmap* dst, double degrees, int srcW, int srcH, int dstW,
            int dstH) {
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
    std::vector<unsigned char*> dstRows(size_t(p.dstH));
    for (int r = 0; r < p.dstH; ++r)
        dstRows[size_t(r)] = dst->ScanLine(r);
    p.dstRows = dstRows.data();
    if (pass == 1 && (p.srcW <= 0 || p.srcH <= 0)) {
        // A picture without pixels has nothing to sample: the frame is grey.
        for (unsigned char* row : dstRows)
            std::memset(row, Grey, size_t(p.dstW) * 3);
        return;
    }
    const std::vector<unsigned char*> srcRows = RowTable(src, pass == 1 ? p.srcH : p.dstH);
    p.srcRows = srcRows.data();

    CalcSinCos(degrees, &p.s, &p.c);
    PosInvZoom(1, xsizeI, ysizeI, &p.K, &p.J);
    std::vector<double> qc(size_t(p.dstW)), qs(size_t(p.dstW));
    for (int i = 0; i < p.dstW; ++i) {
        double px, unusedY;
        PosInvZoom(0, i, 0, &px, &unusedY);
        qc[size_t(i)] = (px - p.K) * p.c;
        qs[size_t(i)] = (px - p.K) * p.s;
    }
    p.qc = qc.data();
    p.qs = qs.data();

    switch (pass) {
    case 1: return RunResample(p);
    case 4: return RunMask(p);
    default: return RunFilter(p);
    }
}

bool PassKeepsFrame(int pass, int srcW, int srcH) {
    Pass p;
    p.number = pass;
    GetModSiz(pass, &p.mode, &p.n);
    p.srcW = srcW;
    p.srcH = srcH;
    return KeepsFrame(p);
}
