// Pass 1 in the wide vector form: eight frame pixels side by side, one lane
// each, every lane doing exactly the scalar arithmetic of the one-pixel
// resampler (the same weights, products and sums in the same order, no fused
// multiply-add), so the bytes equal those of CnvZom. Across pixels the
// weights of a window are a handful of lane-wise operations, and two
// neighbouring block cells of eight pixels are one gather from the tile's
// cells, each held as the three bytes of a pixel in a word. Built for AVX-512
// F, BW, DQ and VL; runs only where WidestVectorForm found them.
#include "VectorPasses.h"
#include "VectorTiles.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

typedef double Double8 __attribute__((vector_size(64)));
typedef int Int8 __attribute__((vector_size(32)));

constexpr int Lanes = 8;

// A tile's cells as words (blue, green, red, a zero byte), one set per
// worker, made at its first tile. A type of this file's own rather than a
// vector of words: a library template made for these instructions could be
// linked in for code that runs everywhere.
struct TileWords {
    std::uint32_t at[MaxTileCells];
};

ENGINE_INLINE std::uint32_t* WorkerWords() {
    thread_local std::unique_ptr<TileWords> words;
    if (!words)
        words = std::make_unique<TileWords>();
    return words->at;
}

// The source columns x0 .. x0 + width - 1 of one row as words, the columns
// beyond the picture repeating its edge pixels as the block gathering does.
ENGINE_INLINE void WordRow(const unsigned char* row, int srcW, int x0, int width,
                           std::uint32_t* cell) {
    auto one = [&](int x) { cell[x] = PixelWord(row + 3 * ClampIndex(x0 + x, srcW - 1)); };
    int x = 0;
    for (; x < width && x0 + x <= 0; ++x)
        one(x);
    // Four pixels from one read of 16 bytes, while all 16 lie in the row.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    for (; x + 4 <= width && 3 * (x0 + x) + int(sizeof(__m128i)) <= 3 * srcW; x += 4) {
        __m128i bytes;
        std::memcpy(&bytes, row + 3 * (x0 + x), sizeof bytes);
        const __m128i four = _mm_shuffle_epi8(bytes, spread);
        std::memcpy(cell + x, &four, sizeof four);
    }
    for (; x < width; ++x)
        one(x);
}

ENGINE_INLINE Double8 Splat8(double x) {
    return Double8{} + x;
}

// Eight ints as doubles, exactly, in one instruction (the compiler's own
// conversion goes by halves).
ENGINE_INLINE Double8 ToDoubles(Int8 v) {
    return Double8(_mm512_cvtepi32_pd(__m256i(v)));
}

// |v|, clearing the sign bit as fabs does.
ENGINE_INLINE Double8 Abs(Double8 v) {
    return Double8(_mm512_abs_pd(__m512d(v)));
}

// The kernel weight of the cells at the given positions, cell l of their
// windows, for the coordinates s, lane by lane as KernelWeight of |cell - s|.
template <int Mode, int N> ENGINE_INLINE Double8 WeightOf(Int8 cell, int l, Double8 s) {
    const Double8 x = Abs(ToDoubles(cell) - s);
    if constexpr (Mode == 3 || Mode == 4) {
        const auto& table = Mode == 3 ? Lanczos2Table : Lanczos3Table;
        const __m256i index = _mm512_cvttpd_epi32(__m512d(x * 100.0));
        // Indices outside 0..399, taken as unsigned, give 0.0 as LanczosEntry.
        const __mmask8 inside = _mm256_cmplt_epu32_mask(index, _mm256_set1_epi32(400));
        return Double8(
            _mm512_mask_i32gather_pd(_mm512_setzero_pd(), inside, index, table.data(), 8));
    } else {
        return PlacedWeight<Mode, N>(l, x);
    }
}

// True when every lane of the window's weights is that of a point on a whole
// cell: exactly 1 at the cell under the point, 0 (of either sign) elsewhere.
template <int N> ENGINE_INLINE bool OnWholeCells(const Double8 (&w)[N]) {
    __mmask8 whole = 0xff;
    for (int l = 0; l < N; ++l)
        whole &= _mm512_cmp_pd_mask(__m512d(w[l]), _mm512_set1_pd(l == N / 2 - 1 ? 1.0 : 0.0),
                                    _CMP_EQ_OQ);
    return whole == 0xff;
}

struct Sums {
    Double8 blue = Splat8(0.0), green = Splat8(0.0), red = Splat8(0.0);
};

ENGINE_INLINE void AddCell(Int8 cell, const Double8& w, Sums& s) {
    const Int8 bytes = Int8{} + 255;
    // The word's top byte is 0, so red needs no mask.
    s.red = s.red + ToDoubles(cell >> 16) * w;
    s.green = s.green + ToDoubles((cell >> 8) & bytes) * w;
    s.blue = s.blue + ToDoubles(cell & bytes) * w;
}

// Adds cells k in [K0, K0 + KN) times l in [L0, L0 + LN) of the blocks, row
// by row, each with weight wx[l] * wy[k], to the sums. Leaving out rows or
// columns whose weights are all 0 changes no sum (a product 0 added leaves it
// as it is, up to the sign of a zero sum, which makes the same byte).
template <int N, int K0, int KN, int L0, int LN>
ENGINE_INLINE void AddCells(const std::uint32_t* cells, Int8 first, int width,
                            const Double8 (&wx)[N], const Double8 (&wy)[N], Sums& s) {
    const int* base = reinterpret_cast<const int*>(cells);
#pragma GCC unroll 6
    for (int k = K0; k < K0 + KN; ++k) {
        const Int8 row = first + k * width;
        int l = L0;
        // Two neighbouring cells of each pixel from one gather of 8 bytes.
#pragma GCC unroll 3
        for (; l + 2 <= L0 + LN; l += 2) {
            const __m512i pair = _mm512_i32gather_epi64(__m256i(row + l), base, 4);
            AddCell(Int8(_mm512_cvtepi64_epi32(pair)), wx[l] * wy[k], s);
            AddCell(Int8(_mm512_cvtepi64_epi32(_mm512_srli_epi64(pair, 32))), wx[l + 1] * wy[k], s);
        }
        if (l < L0 + LN)
            AddCell(Int8(_mm256_i32gather_epi32(base, __m256i(row + l), 4)), wx[l] * wy[k], s);
    }
}

// A sum made bytes as ToByte does: below 0 gives 0, above 255 gives 255, the
// rest truncated.
ENGINE_INLINE Int8 ToBytes(Double8 sum) {
    const Double8 zero = Splat8(0.0), top = Splat8(255.0);
    return Int8(_mm512_cvttpd_epi32(__m512d(sum < zero ? zero : (sum > top ? top : sum))));
}

// Stores count pixels (at most eight) from column i on, given as words blue
// | green << 8 | red << 16: each 128-bit half's four pixels packed into its
// first 12 bytes, the halves joined, and the bytes of the pixels stored
// under a mask (nothing beyond them is written).
ENGINE_INLINE void StorePixels(unsigned char* out, int i, int count, Int8 pixels) {
    const __m256i packed = _mm256_shuffle_epi8(
        __m256i(pixels), _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0,
                                          1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
    const __m256i joined =
        _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
    _mm256_mask_storeu_epi8(out + 3 * i, __mmask32((std::uint64_t(1) << (3 * count)) - 1), joined);
}

// The same for sixteen pixels in a 512-bit register.
ENGINE_INLINE void StorePixels16(unsigned char* out, int i, int count, __m512i pixels) {
    const __m512i packed =
        _mm512_shuffle_epi8(pixels, _mm512_broadcast_i32x4(_mm_setr_epi8(
                                        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1)));
    const __m512i joined = _mm512_permutexvar_epi32(
        _mm512_setr_epi32(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 15, 15, 15), packed);
    _mm512_mask_storeu_epi8(out + 3 * i, __mmask64((std::uint64_t(1) << (3 * count)) - 1), joined);
}

// A tile's source area as words.
ENGINE_INLINE void ConvertArea(const Pass& p, const TileArea& a, std::uint32_t* words) {
    for (int y = 0; y < int(a.height); ++y)
        WordRow(p.srcRows[ClampIndex(int(a.y0) + y, p.srcH - 1)], p.srcW, int(a.x0), int(a.width),
                words + size_t(y) * size_t(a.width));
}

// A tile too spread out to convert (a zoom far below 100): pixel by pixel
// straight from the source rows.
template <int Mode, int N>
void PixelTile(const Pass& p, const ColourShift& shift, const TileScratch& t, int firstRow,
               int endRow, int first, int end) {
    unsigned char r[36], g[36], b[36];
    const Block block{r, g, b};
    for (int row = firstRow, at = 0; row < endRow; ++row) {
        unsigned char* out = p.dstRows[row];
        for (int i = first; i < end; ++i, ++at) {
            unsigned char red, green, blue;
            ResamplePixel(block, &red, &green, &blue, i, row, t.sx[at], t.sy[at], 1, Mode, N,
                          p.dstW, p.dstH, p.srcW, p.srcH, p.srcRows);
            shift.Apply(&red, &green, &blue);
            Store(out, i, red, green, blue);
        }
    }
}

template <int Mode, int N>
void WideTile(const Pass& p, const ColourShift& shift, const TileScratch& t,
              const TileBounds& bounds, int firstRow, int endRow, int first, int end) {
    const TileArea a = AreaOf<N>(bounds);
    if (!Buffered(bounds, a))
        return PixelTile<Mode, N>(p, shift, t, firstRow, endRow, first, end);
    const int width = int(a.width);
    std::uint32_t* const words = WorkerWords();
    ConvertArea(p, a, words);
    const bool shiftOn = shift.Active();
    const int span = end - first;
    for (int row = firstRow, rowAt = 0; row < endRow; ++row, rowAt += span) {
        unsigned char* out = p.dstRows[row];
        for (int g = 0; g < span; g += Lanes) {
            const int count = span - g < Lanes ? span - g : Lanes, at = rowAt + g;
            Int8 x, y;
            Double8 sx, sy;
            LoadPoints(t, at, x, y, sx, sy);
            for (int lane = count; lane < Lanes; ++lane) {
                // Lanes past the tile's edge repeat its last pixel.
                x[lane] = x[count - 1];
                y[lane] = y[count - 1];
                sx[lane] = sx[count - 1];
                sy[lane] = sy[count - 1];
            }
            const Int8 firstX = x + (1 - N / 2), firstY = y + (1 - N / 2);
            Double8 wx[N], wy[N];
#pragma GCC unroll 6
            for (int l = 0; l < N; ++l) {
                wx[l] = WeightOf<Mode, N>(firstX + l, l, sx);
                wy[l] = WeightOf<Mode, N>(firstY + l, l, sy);
            }
            const Int8 cell0 = (firstY - int(a.y0)) * width + (firstX - int(a.x0));
            Sums s;
            if (OnWholeCells<N>(wx))
                AddCells<N, 0, N, N / 2 - 1, 1>(words, cell0, width, wx, wy, s);
            else if (OnWholeCells<N>(wy))
                AddCells<N, N / 2 - 1, 1, 0, N>(words, cell0, width, wx, wy, s);
            else
                AddCells<N, 0, N, 0, N>(words, cell0, width, wx, wy, s);
            const Int8 red = ToBytes(s.red), green = ToBytes(s.green), blue = ToBytes(s.blue);
            if (shiftOn) {
                for (int lane = 0; lane < count; ++lane) {
                    unsigned char r8 = static_cast<unsigned char>(red[lane]),
                                  g8 = static_cast<unsigned char>(green[lane]),
                                  b8 = static_cast<unsigned char>(blue[lane]);
                    shift.Apply(&r8, &g8, &b8);
                    Store(out, first + g + lane, r8, g8, b8);
                }
                continue;
            }
            StorePixels(out, first + g, count, blue | (green << 8) | (red << 16));
        }
    }
}

// Nearest neighbour, sixteen pixels at a time: each the word of the cell
// under its point (the area's words repeat the picture's edges as the
// clamped indices do).
void NearestWideTile(const Pass& p, const ColourShift& shift, const TileScratch& t,
                     const TileBounds& bounds, int firstRow, int endRow, int first, int end) {
    const TileArea a = AreaOf<1>(bounds);
    if (!Buffered(bounds, a))
        return PixelTile<0, 1>(p, shift, t, firstRow, endRow, first, end);
    std::uint32_t* const words = WorkerWords();
    ConvertArea(p, a, words);
    const __m512i x0 = _mm512_set1_epi32(int(a.x0)), y0 = _mm512_set1_epi32(int(a.y0));
    const __m512i width = _mm512_set1_epi32(int(a.width));
    const bool shiftOn = shift.Active();
    const int span = end - first;
    for (int row = firstRow, rowAt = 0; row < endRow; ++row, rowAt += span) {
        unsigned char* out = p.dstRows[row];
        for (int g = 0; g < span; g += 16) {
            const int count = span - g < 16 ? span - g : 16, at = rowAt + g;
            const __m512i x = _mm512_loadu_si512(t.x + at), y = _mm512_loadu_si512(t.y + at);
            const __m512i cell = _mm512_add_epi32(
                _mm512_mullo_epi32(_mm512_sub_epi32(y, y0), width), _mm512_sub_epi32(x, x0));
            const __mmask16 lanes = __mmask16((1u << count) - 1);
            __m512i pixels = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, cell,
                                                         reinterpret_cast<const int*>(words), 4);
            if (shiftOn) {
                alignas(64) std::uint32_t px[16];
                _mm512_store_si512(px, pixels);
                for (int lane = 0; lane < count; ++lane) {
                    unsigned char red = static_cast<unsigned char>(px[lane] >> 16),
                                  green = static_cast<unsigned char>(px[lane] >> 8),
                                  blue = static_cast<unsigned char>(px[lane]);
                    shift.Apply(&red, &green, &blue);
                    px[lane] = blue | (std::uint32_t(green) << 8) | (std::uint32_t(red) << 16);
                }
                pixels = _mm512_load_si512(px);
            }
            StorePixels16(out, first + g, count, pixels);
        }
    }
}

template <int Mode, int N> void ResamplePassWide(const Pass& p, const ColourShift& shift) {
    ForEachTileAhead<N, Double8, Int8>(p, [&](TileScratch& t, const TileBounds& bounds,
                                              int firstRow, int endRow, int first, int end) {
        if constexpr (Mode == 0)
            NearestWideTile(p, shift, t, bounds, firstRow, endRow, first, end);
        else
            WideTile<Mode, N>(p, shift, t, bounds, firstRow, endRow, first, end);
    });
}

}  // namespace

bool ResampleWithWideVectors(const Pass& p, const ColourShift& shift) {
    return WithInterpolation(p, [&]<int Mode, int N>() { ResamplePassWide<Mode, N>(p, shift); });
}
