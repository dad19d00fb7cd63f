// Built with AVX2 (see CMakeLists.txt) and only called when the processor has
// it. Each lane does exactly the scalar arithmetic of the one-pixel resampler
// (the same products and sums in the same order, no fused multiply-add), so
// the bytes equal those of CnvZom; the channels of one pixel, or the window's
// distances, simply share one instruction.
#include "ResampleVector.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

bool VectorResampleAvailable() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

namespace {

typedef double Double4 __attribute__((vector_size(32)));
typedef double Double8 __attribute__((vector_size(64)));
typedef int Int4 __attribute__((vector_size(16)));
typedef int Int8 __attribute__((vector_size(32)));
typedef std::int64_t Long4 __attribute__((vector_size(32)));
typedef std::int64_t Long8 __attribute__((vector_size(64)));

// Vector types holding the n distances of a window (lanes beyond n unused).
template <int N>
struct Window {
    using Doubles = Double4;
    using Ints = Int4;
    using Mask = Long4;
    static constexpr Ints Steps = {0, 1, 2, 3};
};
template <>
struct Window<6> {
    using Doubles = Double8;
    using Ints = Int8;
    using Mask = Long8;
    static constexpr Ints Steps = {0, 1, 2, 3, 4, 5, 6, 7};
};

template <class V>
ENGINE_INLINE V Splat(double x) {
    V v;
    for (unsigned i = 0; i < sizeof(V) / sizeof(double); ++i)
        v[i] = x;
    return v;
}

// |v|, clearing the sign bit as fabs does.
template <class V, class M>
ENGINE_INLINE V Abs(V v) {
    M bits;
    std::memcpy(&bits, &v, sizeof v);
    bits &= ~(M{} + (M{} + 1) * INT64_MIN);
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

template <class V>
ENGINE_INLINE V CubicV(double a, double b, double c, double d, V x) {
    return ((c * x) + ((a * x * x * x) + (b * x * x))) + d;
}

// The kernel weights of the window's distances, lane by lane as KernelWeight.
template <int Mode, int N, class V>
ENGINE_INLINE V WeightsOf(V x) {
    const V zero = Splat<V>(0.0);
    const V one = Splat<V>(1.0);
    const V two = Splat<V>(2.0);
    const V three = Splat<V>(3.0);
    if constexpr (Mode == 1 || (Mode == 5 && N == 2)) {
        return one - x;
    } else if constexpr (Mode == 2 && N == 2) {
        return x <= one ? CubicV(2.0, -3.0, 0.0, 1.0, x) : zero;
    } else if constexpr (Mode == 2 && N == 4) {
        return x <= one ? CubicV(1.5, -2.5, 0.0, 1.0, x)
                        : (x <= two ? CubicV(-0.5, 2.5, -4.0, 2.0, x) : zero);
    } else if constexpr (Mode == 2 && N == 6) {
        return x <= one ? CubicV(4.0 / 3.0, -(7.0 / 3.0), 0.0, 1.0, x)
             : x <= two ? CubicV(-(7.0 / 12.0), 3.0, -(59.0 / 12.0), 2.5, x)
             : (x <= three ? CubicV(1.0 / 12.0, -(2.0 / 3.0), 7.0 / 4.0, -1.5, x) : zero);
    } else if constexpr (Mode == 5 && N == 4) {
        return x <= one ? CubicV(1.0, -1.8, -0.2, 1.0, x)
                        : (x <= two ? CubicV(-(1.0 / 3.0), 1.8, -(46.0 / 15.0), 1.6, x) : zero);
    } else if constexpr (Mode == 5 && N == 6) {
        return x <= one ? CubicV(13.0 / 11.0, -(453.0 / 209.0), -(3.0 / 209.0), 1.0, x)
             : x <= two ? CubicV(-(6.0 / 11.0), 612.0 / 209.0, -(1038.0 / 209.0), 540.0 / 209.0, x)
             : (x <= three ? CubicV(1.0 / 11.0, -(159.0 / 209.0), 434.0 / 209.0, -(384.0 / 209.0), x)
                           : zero);
    } else {
        static_assert(Mode == 3 || Mode == 4);
        const auto& table = Mode == 3 ? Lanczos2Table : Lanczos3Table;
        const auto index = __builtin_convertvector(x * 100.0, typename Window<N>::Ints);
        V w;
        for (int l = 0; l < N; ++l)
            w[l] = LanczosEntry(table, index[l]);
        return w;
    }
}

// Weights of the cells first .. first + N - 1 around the coordinate s.
template <int Mode, int N>
ENGINE_INLINE typename Window<N>::Doubles WindowWeights(int first, double s) {
    using W = Window<N>;
    const auto cells = __builtin_convertvector(first + W::Steps, typename W::Doubles);
    const auto distance = Abs<typename W::Doubles, typename W::Mask>(cells - Splat<typename W::Doubles>(s));
    return WeightsOf<Mode, N>(distance);
}

// Blue, green and red of the pixel at p (and a fourth byte, unused). Reading
// four bytes is safe except at the very end of a row, where the fourth byte
// may lie past the picture.
ENGINE_INLINE Double4 FromBytes(std::uint32_t bytes) {
    return Double4(_mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(bytes)))));
}

ENGINE_INLINE Double4 Cell(const unsigned char* p) {
    std::uint32_t bytes;
    std::memcpy(&bytes, p, 4);
    return FromBytes(bytes);
}

ENGINE_INLINE Double4 LastCell(const unsigned char* p) {
    return FromBytes(p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16));
}

// One frame pixel's block: its rows and columns as the resampler gathers
// them (edges repeated) and the kernel weights of their unclamped positions.
template <int N>
struct PixelBlock {
    const unsigned char* rows[N];
    int cols[N];
    typename Window<N>::Doubles wx, wy;
    bool atLastColumn;
};

template <int Mode, int N>
ENGINE_INLINE void Prepare(const Pass& p, double sx, double sy, PixelBlock<N>& block) {
    const int firstX = static_cast<int>(sx) + 1 - N / 2;
    const int firstY = static_cast<int>(sy) + 1 - N / 2;
    const int boundX = p.srcW - 1;
    for (int l = 0; l < N; ++l)
        block.cols[l] = 3 * ClampIndex(firstX + l, boundX);
    for (int k = 0; k < N; ++k)
        block.rows[k] = p.srcRows[ClampIndex(firstY + k, p.srcH - 1)];
    block.wx = WindowWeights<Mode, N>(firstX, sx);
    block.wy = WindowWeights<Mode, N>(firstY, sy);
    block.atLastColumn = block.cols[N - 1] >= 3 * boundX;
}

template <int N>
ENGINE_INLINE Double4 WeightedSum(const PixelBlock<N>& block) {
    Double4 sum = Splat<Double4>(0.0);
#pragma GCC unroll 6
    for (int k = 0; k < N; ++k) {
        const auto w = block.wx * block.wy[k];
#pragma GCC unroll 6
        for (int l = 0; l < N; ++l) {
            const unsigned char* px = block.rows[k] + block.cols[l];
            const Double4 cell = block.atLastColumn ? LastCell(px) : Cell(px);
            sum = sum + cell * Splat<Double4>(w[l]);
        }
    }
    return sum;
}

// Two pixels summed side by side: each keeps its own order of additions, but
// the two chains of dependent additions overlap in time.
template <int N>
ENGINE_INLINE void WeightedSums(const PixelBlock<N>& a, const PixelBlock<N>& b, Double4& sumA, Double4& sumB) {
    sumA = Splat<Double4>(0.0);
    sumB = Splat<Double4>(0.0);
#pragma GCC unroll 6
    for (int k = 0; k < N; ++k) {
        const auto wa = a.wx * a.wy[k];
        const auto wb = b.wx * b.wy[k];
#pragma GCC unroll 6
        for (int l = 0; l < N; ++l) {
            sumA = sumA + Cell(a.rows[k] + a.cols[l]) * Splat<Double4>(wa[l]);
            sumB = sumB + Cell(b.rows[k] + b.cols[l]) * Splat<Double4>(wb[l]);
        }
    }
}

ENGINE_INLINE void StoreSum(const ColourShift& shift, bool shiftOn, unsigned char* out, int i, const Double4& sum) {
    unsigned char red = ToByte(sum[2]), green = ToByte(sum[1]), blue = ToByte(sum[0]);
    if (shiftOn)
        shift.Apply(&red, &green, &blue);
    Store(out, i, red, green, blue);
}

template <int Mode, int N>
void ResampleSpanVector(const Pass& p, const ColourShift& shift, int r, int first, int end) {
    const bool shiftOn = shift.Active();
    double ps, pc;
    p.RowTerms(r, &ps, &pc);
    unsigned char* out = p.dstRows[r];
    PixelBlock<N> blocks[2];
    int waiting = 0;  // pixels prepared and not yet summed
    int waitingAt = 0;
    for (int i = first; i < end; ++i) {
        double sx, sy;
        if (!p.LimitedPoint(i, ps, pc, &sx, &sy)) {
            StoreGrey(out, i);
            continue;
        }
        PixelBlock<N>& block = blocks[waiting];
        Prepare<Mode, N>(p, sx, sy, block);
        if (block.atLastColumn) {
            StoreSum(shift, shiftOn, out, i, WeightedSum(block));
            continue;
        }
        if (waiting == 0) {
            waiting = 1;
            waitingAt = i;
            continue;
        }
        Double4 sumA, sumB;
        WeightedSums(blocks[0], blocks[1], sumA, sumB);
        StoreSum(shift, shiftOn, out, waitingAt, sumA);
        StoreSum(shift, shiftOn, out, i, sumB);
        waiting = 0;
    }
    if (waiting != 0)
        StoreSum(shift, shiftOn, out, waitingAt, WeightedSum(blocks[0]));
}

template <int Mode, int N>
void ResamplePassVector(const Pass& p, const ColourShift& shift) {
    ForEachTile(p, [&](int r, int first, int end) { ResampleSpanVector<Mode, N>(p, shift, r, first, end); });
}

}  // namespace

bool ResampleWithVectors(const Pass& p, const ColourShift& shift) {
    switch (p.mode * 10 + p.n) {
    case 12: ResamplePassVector<1, 2>(p, shift); return true;
    case 24: ResamplePassVector<2, 4>(p, shift); return true;
    case 26: ResamplePassVector<2, 6>(p, shift); return true;
    case 34: ResamplePassVector<3, 4>(p, shift); return true;
    case 46: ResamplePassVector<4, 6>(p, shift); return true;
    case 54: ResamplePassVector<5, 4>(p, shift); return true;
    case 56: ResamplePassVector<5, 6>(p, shift); return true;
    default: return false;
    }
}
