#pragma once
// The tiles of the vector forms of pass 1: the limited source points of a
// tile's pixels, the source area their blocks cover, and the walk over a band
// of tiles that asks for each tile's source while the one before is summed.
// Included only by the files built for vector instructions. Internal to the
// engine.
#include "VectorCells.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

// The frame is done in square tiles. A tile first works out the limited
// source points of its pixels; the vector forms then convert the source
// pixels their blocks cover (edges repeated, exactly as the block gathering
// clamps them) once, so a block cell costs one load instead of a conversion
// for every pixel that uses it.
constexpr int TileSide = 32;
constexpr int TilePixels = TileSide * TileSide;
// A tile whose blocks cover more source cells (a zoom far below 100) reads
// the source rows directly instead.
constexpr int MaxTileCells = 1 << 14;

struct TileScratch {
    // Room for sixteen more, so that a form taking up to sixteen pixels at a
    // time may read a tile's last group whole.
    double sx[TilePixels + 16], sy[TilePixels + 16];
    int x[TilePixels + 16], y[TilePixels + 16];  // sx and sy truncated
};

// Two per worker: the tile being summed and the next, whose points are
// worked out ahead so that its source pixels can be fetched meanwhile. Made
// at a worker's first tile, so that threads that never render carry none of
// it in their thread-local storage.
ENGINE_INLINE TileScratch* WorkerScratch() {
    thread_local std::unique_ptr<TileScratch[]> scratch;
    if (!scratch)
        scratch = std::make_unique<TileScratch[]>(2);
    return scratch.get();
}

// The limited source points of the tile's pixels, four at a time, each lane
// with the arithmetic of Pass::LimitedPoint, and the smallest and largest of
// their truncated coordinates. A picture with pixels never gives a point
// that LimitedPoint refuses (its limits are 0 and the last column and row),
// so pass 1 samples every frame pixel.
struct TileBounds {
    int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
};

// D and I are vectors of doubles and of ints with the same number of lanes.
template <class D, class I>
ENGINE_INLINE TileBounds TilePoints(const Pass& p, TileScratch& t, int firstRow, int endRow,
                                    int first, int end) {
    constexpr int L = sizeof(D) / sizeof(double);
    const D zero = Splat<D>(0.0), K = Splat<D>(p.K), J = Splat<D>(p.J);
    const D w = Splat<D>(p.srcW), h = Splat<D>(p.srcH);
    const D lastX = Splat<D>(p.srcW - 1), lastY = Splat<D>(p.srcH - 1);
    I lowX = I{} + INT32_MAX, highX = I{} + INT32_MIN, lowY = lowX, highY = highX;
    TileBounds bounds;
    for (int r = firstRow, at = 0; r < endRow; ++r) {
        double ps, pc;
        p.RowTerms(r, &ps, &pc);
        const D psL = Splat<D>(ps), pcL = Splat<D>(pc);
        int i = first;
        for (; i + L <= end; i += L, at += L) {
            D qc, qs;
            std::memcpy(&qc, p.qc + i, sizeof qc);
            std::memcpy(&qs, p.qs + i, sizeof qs);
            const D x = (qc - psL) + K;
            const D y = (qs + pcL) + J;
            const D sx = x < zero ? zero : (x > w ? lastX : x);
            const D sy = y < zero ? zero : (y > h ? lastY : y);
            const I ix = __builtin_convertvector(sx, I), iy = __builtin_convertvector(sy, I);
            std::memcpy(t.sx + at, &sx, sizeof sx);
            std::memcpy(t.sy + at, &sy, sizeof sy);
            std::memcpy(t.x + at, &ix, sizeof ix);
            std::memcpy(t.y + at, &iy, sizeof iy);
            lowX = ix < lowX ? ix : lowX;
            highX = ix > highX ? ix : highX;
            lowY = iy < lowY ? iy : lowY;
            highY = iy > highY ? iy : highY;
        }
        for (; i < end; ++i, ++at) {
            p.LimitedPoint(i, ps, pc, &t.sx[at], &t.sy[at]);
            t.x[at] = static_cast<int>(t.sx[at]);
            t.y[at] = static_cast<int>(t.sy[at]);
            bounds.minX = std::min(bounds.minX, t.x[at]);
            bounds.maxX = std::max(bounds.maxX, t.x[at]);
            bounds.minY = std::min(bounds.minY, t.y[at]);
            bounds.maxY = std::max(bounds.maxY, t.y[at]);
        }
    }
    for (int lane = 0; lane < L; ++lane) {
        bounds.minX = std::min(bounds.minX, lowX[lane]);
        bounds.maxX = std::max(bounds.maxX, highX[lane]);
        bounds.minY = std::min(bounds.minY, lowY[lane]);
        bounds.maxY = std::max(bounds.maxY, highY[lane]);
    }
    return bounds;
}

// The source rows a tile's blocks cover, from column x0 on for width
// columns (both within the picture), asked into the cache ahead of use. A
// turned tile walks across source rows, which defeats the processor's own
// prefetching; without this the pass waits on the source most of its time.
ENGINE_INLINE void FetchSource(const Pass& p, int x0, int width, int y0, int height) {
    const int first = ClampIndex(x0, p.srcW - 1), last = ClampIndex(x0 + width - 1, p.srcW - 1);
    const int top = ClampIndex(y0, p.srcH - 1), bottom = ClampIndex(y0 + height - 1, p.srcH - 1);
    for (int y = top; y <= bottom; ++y) {
        const unsigned char* row = p.srcRows[y];
        // The last byte of the last pixel too, on whichever cache line it is.
        for (int byte = 3 * first; byte < 3 * last + 3; byte += 64)
            _mm_prefetch(reinterpret_cast<const char*>(row + byte), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(row + 3 * last + 2), _MM_HINT_T0);
    }
}

// The cells a tile's N x N blocks cover: columns x0 .. x0 + width - 1, rows
// y0 .. y0 + height - 1, edge cells unclamped.
struct TileArea {
    std::int64_t x0, y0, width, height;
};

template <int N> ENGINE_INLINE TileArea AreaOf(const TileBounds& b) {
    // Cells before and after the one under the point (nearest neighbour's
    // block is that cell alone).
    constexpr int before = N == 1 ? 0 : N / 2 - 1, after = N / 2;
    const std::int64_t x0 = std::int64_t(b.minX) - before, y0 = std::int64_t(b.minY) - before;
    return {x0, y0, std::int64_t(b.maxX) + after - x0 + 1, std::int64_t(b.maxY) + after - y0 + 1};
}

// Whether a tile's blocks are few enough cells to convert once (not so for
// a zoom far below 100, whose blocks lie far apart).
ENGINE_INLINE bool Buffered(const TileBounds& b, const TileArea& a) {
    return b.minX <= b.maxX && a.width * a.height <= MaxTileCells;
}

// Calls tileFn(t, bounds, firstRow, endRow, first, end) for every tile of
// the frame, band by band over the workers, each band left to right; the
// points of a tile are worked out and its source asked for one tile ahead.
// N is the window of the blocks whose source is fetched; the points are
// worked out with the vectors D and I of TilePoints.
template <int N, class D, class I, class TileFn>
void ForEachTileAhead(const Pass& p, TileFn&& tileFn) {
    ForEachBand(p.dstH, TileSide, [&](int firstRow, int endRow) {
        TileScratch* scratch = WorkerScratch();
        TileScratch* now = &scratch[0];
        TileScratch* next = &scratch[1];
        auto ahead = [&](TileScratch& t, int first) {
            const TileBounds bounds =
                TilePoints<D, I>(p, t, firstRow, endRow, first, std::min(p.dstW, first + TileSide));
            const TileArea a = AreaOf<N>(bounds);
            if (Buffered(bounds, a))
                FetchSource(p, int(a.x0), int(a.width), int(a.y0), int(a.height));
            return bounds;
        };
        TileBounds bounds = ahead(*now, 0);
        for (int first = 0; first < p.dstW; first += TileSide) {
            const int end = std::min(p.dstW, first + TileSide);
            TileBounds nextBounds;
            if (end < p.dstW)
                nextBounds = ahead(*next, end);
            tileFn(*now, bounds, firstRow, endRow, first, end);
            std::swap(now, next);
            bounds = nextBounds;
        }
    });
}

}  // namespace
