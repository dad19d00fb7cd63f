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

// Pixels summed side by side where they all lie on the picture. Their
// weights are worked out across the group, lane m for pixel m, as the wide
// form does; each pixel's sum keeps the channels side by side, reading its
// weights from memory as broadcasts (which cost no shuffle) and its cells
// with plain loads from the converted tile.
constexpr int Group = 4;

// The kernel weights of the cells first + l of the group's pixels at the
// coordinates s, lane by lane as KernelWeight of |cell - s|.
template <int Mode, int N> ENGINE_INLINE Double4 GroupWeight(Int4 first, int l, Double4 s) {
    const Double4 cell = Double4(_mm256_cvtepi32_pd(__m128i(first + l)));
    const Double4 x = Abs<Double4, Long4>(cell - s);
    if constexpr (Mode == 3 || Mode == 4) {
        return TableEntries(Mode == 3 ? Lanczos2Table : Lanczos3Table,
                            __builtin_convertvector(x * 100.0, Int4));
    } else {
        return PlacedWeight<Mode, N>(l, x);
    }
}

// True when every pixel's weights of an axis are those of a point on a
// whole cell: exactly 1 at the cell under it, 0 (of either sign) at the
// others. Every product of such a row or column of a block is then 0, or a
// weight of the other axis times 1, so the sum takes only the line through
// that cell: a term 0 leaves a sum unchanged (at most the sign of a zero
// sum, which makes the same byte). Points limited to the picture's edge all
// lie on whole cells.
template <int N> ENGINE_INLINE bool OnWholeCells(const Double4 (&w)[N]) {
    int whole = 0xf;
    for (int l = 0; l < N; ++l)
        whole &= _mm256_movemask_pd(
            _mm256_cmp_pd(__m256d(w[l]), _mm256_set1_pd(l == N / 2 - 1 ? 1.0 : 0.0), _CMP_EQ_OQ));
    return whole == 0xf;
}

// Adds to the group's sums cells k in [K0, K0 + KN) times l in [L0, L0 +
// LN) of their blocks, row by row, each with weight wx[l] * wy[k]. Each
// pixel keeps its own order of additions, while their chains of dependent
// additions overlap in time.
template <int N, int K0, int KN, int L0, int LN>
ENGINE_INLINE void AddGroup(const Double4* const (&blocks)[Group], int stride,
                            const Double4 (&wx)[N], const Double4 (&wy)[N],
                            Double4 (&sums)[Group]) {
    alignas(32) double w[KN * LN][Group];
#pragma GCC unroll 6
    for (int k = 0; k < KN; ++k)
#pragma GCC unroll 6
        for (int l = 0; l < LN; ++l) {
            const Double4 product = wx[L0 + l] * wy[K0 + k];
            std::memcpy(w[k * LN + l], &product, sizeof product);
        }
#pragma GCC unroll 6
    for (int k = 0; k < KN; ++k)
#pragma GCC unroll 6
        for (int l = 0; l < LN; ++l)
#pragma GCC unroll 4
            for (int m = 0; m < Group; ++m)
                sums[m] = sums[m] + blocks[m][(K0 + k) * stride + L0 + l] *
                                        Double4(_mm256_broadcast_sd(&w[k * LN + l][m]));
}

// The four sums made bytes as ToByte does (see StoreBytes) and stored as
// pixels i .. i + 3, twelve bytes and nothing beyond them.
ENGINE_INLINE void StoreGroup(unsigned char* out, int i, const Double4 (&sums)[Group]) {
    __m128i words[Group];
    for (int m = 0; m < Group; ++m)
        words[m] = _mm256_cvttpd_epi32(_mm256_min_pd(
            _mm256_max_pd(__m256d(sums[m]), _mm256_setzero_pd()), _mm256_set1_pd(255.0)));
    const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(words[0], words[1]),
                                           _mm_packus_epi32(words[2], words[3]));
    const __m128i packed = _mm_shuffle_epi8(
        bytes, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 3 * i), packed);
    const std::uint32_t last = static_cast<std::uint32_t>(_mm_extract_epi32(packed, 2));
    std::memcpy(out + 3 * i + 8, &last, sizeof last);
}

// The group of pixels at at .. at + 3 of the tile, columns i .. i + 3 of
// out, from the tile's cells (columns x0 on, width a row, rows y0 on).
template <int Mode, int N>
ENGINE_INLINE void GroupTile(const ColourShift& shift, bool shiftOn, const TileScratch& t, int at,
                             const Double4* cells, int x0, int y0, int width, unsigned char* out,
                             int i) {
    Int4 x, y;
    Double4 sx, sy;
    LoadPoints(t, at, x, y, sx, sy);
    const Int4 firstX = x + (1 - N / 2), firstY = y + (1 - N / 2);
    Double4 wx[N], wy[N];
#pragma GCC unroll 6
    for (int l = 0; l < N; ++l) {
        wx[l] = GroupWeight<Mode, N>(firstX, l, sx);
        wy[l] = GroupWeight<Mode, N>(firstY, l, sy);
    }
    const Double4* blocks[Group];
    for (int m = 0; m < Group; ++m)
        blocks[m] = cells + size_t(firstY[m] - y0) * size_t(width) + size_t(firstX[m] - x0);
    Double4 sums[Group];
    for (int m = 0; m < Group; ++m)
        sums[m] = Splat<Double4>(0.0);
    if (OnWholeCells<N>(wx))
        AddGroup<N, 0, N, N / 2 - 1, 1>(blocks, width, wx, wy, sums);
    else if (OnWholeCells<N>(wy))
        AddGroup<N, N / 2 - 1, 1, 0, N>(blocks, width, wx, wy, sums);
    else
        AddGroup<N, 0, N, 0, N>(blocks, width, wx, wy, sums);
    if (!shiftOn)
        return StoreGroup(out, i, sums);
    for (int m = 0; m < Group; ++m)
        StoreSum(shift, true, out, i + m, sums[m]);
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
                bytes = PixelWord(px);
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
            if (buffered && i + Group <= end) {
                GroupTile<Mode, N>(shift, shiftOn, t, at, cells.data(), int(x0), int(y0),
                                   int(width), out, i);
                i += Group - 1;
                at += Group - 1;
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
