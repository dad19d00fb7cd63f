// Pass 1 in vector form. Each lane does exactly the scalar arithmetic of the
// one-pixel resampler (the same products and sums in the same order, no fused
// multiply-add), so the bytes equal those of CnvZom; the channels of one
// pixel, or the window's distances, simply share one instruction.
#include "VectorPasses.h"
#include "VectorTiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

typedef double Double8 __attribute__((vector_size(64)));
typedef int Int8 __attribute__((vector_size(32)));
typedef std::int64_t Long4 __attribute__((vector_size(32)));
typedef std::int64_t Long8 __attribute__((vector_size(64)));

// Vector types holding the n distances of a window (lanes beyond n unused).
template <int N> struct Window {
    using Doubles = Double4;
    using Ints = Int4;
    using Mask = Long4;
    static constexpr Ints Steps = {0, 1, 2, 3};
};
template <> struct Window<6> {
    using Doubles = Double8;
    using Ints = Int8;
    using Mask = Long8;
    static constexpr Ints Steps = {0, 1, 2, 3, 4, 5, 6, 7};
};

// |v|, clearing the sign bit as fabs does.
template <class V, class M> ENGINE_INLINE V Abs(V v) {
    M bits;
    std::memcpy(&bits, &v, sizeof v);
    bits &= ~(M{} + (M{} + 1) * INT64_MIN);
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Four entries of a Lanczos table at once, 0.0 for an index outside 0..399
// as LanczosEntry gives.
ENGINE_INLINE Double4 TableEntries(const std::array<double, 400>& table, Int4 index) {
    const __m128i i = __m128i(index);
    const __m128i inside = _mm_and_si128(_mm_cmpgt_epi32(i, _mm_set1_epi32(-1)),
                                         _mm_cmplt_epi32(i, _mm_set1_epi32(400)));
    const __m256d mask = _mm256_castsi256_pd(_mm256_cvtepi32_epi64(inside));
    return Double4(_mm256_mask_i32gather_pd(_mm256_setzero_pd(), table.data(), i, mask, 8));
}

// The kernel weights of the window's distances, lane by lane as KernelWeight.
template <int Mode, int N, class V> ENGINE_INLINE V WeightsOf(V x) {
    if constexpr (Mode == 3 || Mode == 4) {
        const auto& table = Mode == 3 ? Lanczos2Table : Lanczos3Table;
        const auto index = __builtin_convertvector(x * 100.0, typename Window<N>::Ints);
        V w;
        for (unsigned half = 0; half < sizeof(V) / sizeof(Double4); ++half) {
            Int4 quarter;
            std::memcpy(&quarter, reinterpret_cast<const char*>(&index) + half * sizeof(Int4),
                        sizeof quarter);
            const Double4 entries = TableEntries(table, quarter);
            std::memcpy(reinterpret_cast<char*>(&w) + half * sizeof(Double4), &entries,
                        sizeof entries);
        }
        return w;
    } else {
        return PolynomialWeight(Mode, N, x);
    }
}

// Weights of the cells first .. first + N - 1 around the coordinate s.
template <int Mode, int N>
ENGINE_INLINE typename Window<N>::Doubles WindowWeights(int first, double s) {
    using W = Window<N>;
    const auto cells = __builtin_convertvector(first + W::Steps, typename W::Doubles);
    const auto distance =
        Abs<typename W::Doubles, typename W::Mask>(cells - Splat<typename W::Doubles>(s));
    return WeightsOf<Mode, N>(distance);
}

ENGINE_INLINE void StoreSum(const ColourShift& shift, bool shiftOn, unsigned char* out, int i,
                            const Double4& sum) {
    if (!shiftOn)
        return StoreBytes(out, i, sum);
    unsigned char red = ToByte(sum[2]), green = ToByte(sum[1]), blue = ToByte(sum[0]);
    shift.Apply(&red, &green, &blue);
    Store(out, i, red, green, blue);
}

template <int N>
ENGINE_INLINE Double4 WeightedSum(const Double4* block, int stride,
                                  const typename Window<N>::Doubles& wx,
                                  const typename Window<N>::Doubles& wy) {
    Double4 sum = Splat<Double4>(0.0);
#pragma GCC unroll 6
    for (int k = 0; k < N; ++k) {
        const auto w = wx * wy[k];
#pragma GCC unroll 6
        for (int l = 0; l < N; ++l)
            sum = sum + block[k * stride + l] * Splat<Double4>(w[l]);
    }
    return sum;
}

// True when the window's weights are those of a point on a whole cell: 1 at
// the cell under it, 0 (of either sign) at the others. Every product of
// such a row or column of the block is then 0, or a weight of the other
// axis times 1, so the sum takes only the line through that cell: a term 0
// leaves a sum unchanged (at most the sign of a zero sum, which makes the
// same byte). Points limited to the picture's edge all lie on whole cells.
template <int N> ENGINE_INLINE bool OnWholeCell(const typename Window<N>::Doubles& w) {
    using W = Window<N>;
    const auto unit = __builtin_convertvector(W::Steps == N / 2 - 1, typename W::Doubles) * -1.0;
    unsigned equal = 0;
    for (unsigned half = 0; half < sizeof(w) / sizeof(Double4); ++half) {
        __m256d a, b;
        std::memcpy(&a, reinterpret_cast<const char*>(&w) + half * sizeof a, sizeof a);
        std::memcpy(&b, reinterpret_cast<const char*>(&unit) + half * sizeof b, sizeof b);
        equal |= unsigned(_mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_EQ_OQ))) << (4 * half);
    }
    return (equal & ((1u << N) - 1)) == (1u << N) - 1;
}

// Adds to the sums of several pixels one line of their blocks: cells
// offset, offset + step, ... times the given weights.
template <int M, int N>
ENGINE_INLINE void AddLine(const Double4* const (&blocks)[M], int offset, int step,
                           const typename Window<N>::Doubles (&weights)[M], Double4 (&sums)[M]) {
#pragma GCC unroll 6
    for (int j = 0; j < N; ++j) {
#pragma GCC unroll 4
        for (int m = 0; m < M; ++m)
            sums[m] = sums[m] + blocks[m][offset + j * step] * Splat<Double4>(weights[m][j]);
    }
}

// Adds to the sums of several pixels their whole blocks, row by row. Each
// pixel keeps its own order of additions, while their chains of dependent
// additions overlap in time.
template <int M, int N>
ENGINE_INLINE void AddBlocks(const Double4* const (&blocks)[M], int stride,
                             const typename Window<N>::Doubles (&wx)[M],
                             const typename Window<N>::Doubles (&wy)[M], Double4 (&sums)[M]) {
#pragma GCC unroll 6
    for (int k = 0; k < N; ++k) {
        typename Window<N>::Doubles w[M];
#pragma GCC unroll 4
        for (int m = 0; m < M; ++m)
            w[m] = wx[m] * wy[m][k];
        AddLine<M, N>(blocks, k * stride, 1, w, sums);
    }
}

// The block of one pixel read straight from the source rows.
template <int Mode, int N> ENGINE_INLINE Double4 DirectSum(const Pass& p, double sx, double sy) {
    const int firstX = static_cast<int>(sx) + 1 - N / 2;
    const int firstY = static_cast<int>(sy) + 1 - N / 2;
    int cols[N];
    for (int l = 0; l < N; ++l)
        cols[l] = 3 * ClampIndex(firstX + l, p.srcW - 1);
    const unsigned char* rows[N];
    for (int k = 0; k < N; ++k)
        rows[k] = p.srcRows[ClampIndex(firstY + k, p.srcH - 1)];
    const auto wx = WindowWeights<Mode, N>(firstX, sx);
    const auto wy = WindowWeights<Mode, N>(firstY, sy);
    const bool inner = cols[N - 1] < 3 * (p.srcW - 1);
    Double4 sum = Splat<Double4>(0.0);
#pragma GCC unroll 6
    for (int k = 0; k < N; ++k) {
        const auto w = wx * wy[k];
#pragma GCC unroll 6
        for (int l = 0; l < N; ++l) {
            const Double4 cell = inner ? InnerCell(rows[k] + cols[l]) : Cell(rows[k] + cols[l]);
            sum = sum + cell * Splat<Double4>(w[l]);
        }
    }
    return sum;
}

// Pixels summed side by side where they all lie on the picture: four with
// a 4 x 4 window, two with the 6 x 6 window, whose weights take more
// registers.
template <int N> constexpr int Together = N <= 4 ? 4 : 2;

// The source columns x0 .. x0 + width - 1 of one row as cells, the columns
// beyond the picture repeating its edge pixels as the block gathering does.
ENGINE_INLINE void ConvertRow(const unsigned char* row, int srcW, int x0, int width,
                              Double4* cell) {
    int x = 0;
    auto one = [&](int at) {
        const int col = ClampIndex(x0 + at, srcW - 1);
        cell[at] = col < srcW - 1 ? InnerCell(row + 3 * col) : Cell(row + 3 * col);
    };
    for (; x < width && x0 + x <= 0; ++x)
        one(x);
    // Four pixels from one read of 16 bytes, while all 16 lie in the row: the
    // read covers five pixels and one byte of a sixth, which must exist too.
    for (; x + 4 <= width && 3 * (x0 + x) + int(sizeof(__m128i)) <= 3 * srcW; x += 4) {
        __m128i bytes;
        std::memcpy(&bytes, row + 3 * (x0 + x), sizeof bytes);
        cell[x] = Double4(_mm256_cvtepi32_pd(_mm_cvtepu8_epi32(bytes)));
        cell[x + 1] = Double4(_mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_srli_si128(bytes, 3))));
        cell[x + 2] = Double4(_mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_srli_si128(bytes, 6))));
        cell[x + 3] = Double4(_mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_srli_si128(bytes, 9))));
    }
    for (; x < width; ++x)
        one(x);
}

// A tile's cells as vectors of doubles, one set per worker.
thread_local std::vector<Double4> cells;

// Nearest neighbour: the pixel under each point, taken straight from its
// row, as four bytes where the pixel is not the last of its row.
void NearestTile(const Pass& p, const ColourShift& shift, const TileScratch& t, int firstRow,
                 int endRow, int first, int end) {
    const bool shiftOn = shift.Active();
    for (int r = firstRow, at = 0; r < endRow; ++r) {
        unsigned char* out = p.dstRows[r];
        for (int i = first; i < end; ++i, ++at) {
            const int x = ClampIndex(t.x[at], p.srcW - 1);
            const unsigned char* px = p.srcRows[ClampIndex(t.y[at], p.srcH - 1)] + 3 * x;
            if (shiftOn) {
                unsigned char red = px[2], green = px[1], blue = px[0];
                shift.Apply(&red, &green, &blue);
                Store(out, i, red, green, blue);
                continue;
            }
            std::uint32_t bytes;
            if (x < p.srcW - 1)
                std::memcpy(&bytes, px, 4);
            else
                bytes = px[0] | (std::uint32_t(px[1]) << 8) | (std::uint32_t(px[2]) << 16);
            // The fourth byte lands on the next pixel of the row, written
            // after this one by the same worker; the last pixel of a row
            // stores three.
            if (i + 1 < p.dstW) {
                std::memcpy(out + 3 * i, &bytes, 4);
            } else {
                std::memcpy(out + 3 * i, &bytes, 2);
                out[3 * i + 2] = static_cast<unsigned char>(bytes >> 16);
            }
        }
    }
}

template <int Mode, int N>
void ResampleTile(const Pass& p, const ColourShift& shift, TileScratch& t, const TileBounds& bounds,
                  int firstRow, int endRow, int first, int end) {
    const bool shiftOn = shift.Active();
    // Whether the kernel gives exactly 1 and 0 at whole distances: the
    // weights of every point on whole cells are those of the point 0.
    const bool unitKernel = OnWholeCell<N>(WindowWeights<Mode, N>(1 - N / 2, 0.0));
    const auto [x0, y0, width, height] = AreaOf<N>(bounds);
    const bool buffered = Buffered(bounds, {x0, y0, width, height});
    if (buffered) {
        cells.resize(size_t(width * height));
        for (int y = 0; y < height; ++y)
            ConvertRow(p.srcRows[ClampIndex(int(y0) + y, p.srcH - 1)], p.srcW, int(x0), int(width),
                       cells.data() + size_t(y) * size_t(width));
    }
    for (int r = firstRow, at = 0; r < endRow; ++r) {
        unsigned char* out = p.dstRows[r];
        for (int i = first; i < end; ++i, ++at) {
            const double sx = t.sx[at], sy = t.sy[at];
            if (buffered && i + Together<N> <= end) {
                // The weights of an axis whose points lie on whole cells are
                // not needed: that axis only picks the line through them.
                // Only table weights, fetched by gathers, are worth the
                // branches of leaving them out; the others are computed and
                // then tested.
                constexpr bool fromTable = Mode == 3 || Mode == 4;
                const Double4* blocks[Together<N>];
                bool wholeX = !fromTable || unitKernel, wholeY = wholeX;
#pragma GCC unroll 4
                for (int m = 0; m < Together<N>; ++m) {
                    const int bx = t.x[at + m] + 1 - N / 2;
                    const int by = t.y[at + m] + 1 - N / 2;
                    blocks[m] = cells.data() + size_t(by - y0) * size_t(width) + size_t(bx - x0);
                    if constexpr (fromTable) {
                        wholeX = wholeX && t.x[at + m] == t.sx[at + m];
                        wholeY = wholeY && t.y[at + m] == t.sy[at + m];
                    }
                }
                typename Window<N>::Doubles wx[Together<N>], wy[Together<N>];
                Double4 sums[Together<N>];
#pragma GCC unroll 4
                for (int m = 0; m < Together<N>; ++m) {
                    sums[m] = Splat<Double4>(0.0);
                    wx[m] = wy[m] = Splat<typename Window<N>::Doubles>(0.0);
                    if (!fromTable || wholeX || !wholeY)
                        wy[m] = WindowWeights<Mode, N>(t.y[at + m] + 1 - N / 2, t.sy[at + m]);
                    if (!fromTable || !wholeX)
                        wx[m] = WindowWeights<Mode, N>(t.x[at + m] + 1 - N / 2, t.sx[at + m]);
                    if constexpr (!fromTable) {
                        wholeX = wholeX && OnWholeCell<N>(wx[m]);
                        wholeY = wholeY && OnWholeCell<N>(wy[m]);
                    }
                }
                if (wholeX)
                    AddLine<Together<N>, N>(blocks, N / 2 - 1, int(width), wy, sums);
                else if (wholeY)
                    AddLine<Together<N>, N>(blocks, (N / 2 - 1) * int(width), 1, wx, sums);
                else
                    AddBlocks<Together<N>, N>(blocks, int(width), wx, wy, sums);
#pragma GCC unroll 4
                for (int m = 0; m < Together<N>; ++m)
                    StoreSum(shift, shiftOn, out, i + m, sums[m]);
                i += Together<N> - 1;
                at += Together<N> - 1;
                continue;
            }
            Double4 sum;
            if (buffered) {
                const int firstX = t.x[at] + 1 - N / 2;
                const int firstY = t.y[at] + 1 - N / 2;
                const Double4* block =
                    cells.data() + size_t(firstY - y0) * size_t(width) + size_t(firstX - x0);
                sum = WeightedSum<N>(block, int(width), WindowWeights<Mode, N>(firstX, sx),
                                     WindowWeights<Mode, N>(firstY, sy));
            } else {
                sum = DirectSum<Mode, N>(p, sx, sy);
            }
            StoreSum(shift, shiftOn, out, i, sum);
        }
    }
}

template <int Mode, int N> void ResamplePassVector(const Pass& p, const ColourShift& shift) {
    ForEachTileAhead<N, Double4, Int4>(p, [&](TileScratch& t, const TileBounds& bounds,
                                              int firstRow, int endRow, int first, int end) {
        if constexpr (Mode == 0)
            NearestTile(p, shift, t, firstRow, endRow, first, end);
        else
            ResampleTile<Mode, N>(p, shift, t, bounds, firstRow, endRow, first, end);
    });
}

}  // namespace

bool ResampleWithVectors(const Pass& p, const ColourShift& shift) {
    return WithInterpolation(p, [&]<int Mode, int N>() { ResamplePassVector<Mode, N>(p, shift); });
}
