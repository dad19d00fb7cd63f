#pragma once
// Inline forms of the per-pixel operations. The public functions and the
// pass loops both use these, so a pass whose mode and window size are known
// at compile time runs the very same arithmetic with its loops unrolled and
// its kernel choice folded away. Internal to the engine.
#include <array>
#include <cmath>

#define ENGINE_INLINE [[gnu::always_inline]] inline

// A channel sum becomes a byte: below 0 gives 0, above 255.0 gives 255,
// anything else is truncated toward zero.
ENGINE_INLINE unsigned char ToByte(double v) {
    if (v < 0)
        return 0;
    if (v > 255.0)
        return 255;
    return static_cast<unsigned char>(static_cast<int>(v));
}

// Where one thread keeps its gathered block.
struct Block {
    unsigned char* r;
    unsigned char* g;
    unsigned char* b;
};

// Index value clamped to 0..bound: 0 or less gives 0, above bound gives bound.
ENGINE_INLINE int ClampIndex(int v, int bound) {
    if (v <= 0)
        return 0;
    return v > bound ? bound : v;
}

ENGINE_INLINE void GatherBlock(const Block& block, int dstX, int dstY, double srcX, double srcY,
                               int kind, int mode, int n, int dstW, int dstH, int srcW, int srcH,
                               unsigned char* const* rows) {
    if (n <= 0)
        return;
    int firstX, firstY, boundX, boundY;
    if (kind == 1) {
        firstX = static_cast<int>(srcX) - n / 2;
        firstY = static_cast<int>(srcY) - n / 2;
        boundX = srcW - 1;
        boundY = srcH - 1;
        if (mode != 0) {
            ++firstX;
            ++firstY;
        }
    } else {
        firstX = dstX - n / 2;
        firstY = dstY - n / 2;
        boundX = dstW - 1;
        boundY = dstH - 1;
    }
    int cols[6] = {};
#pragma GCC unroll 6
    for (int l = 0; l < n && l < 6; ++l)
        cols[l] = 3 * ClampIndex(firstX + l, boundX);
#pragma GCC unroll 6
    for (int k = 0; k < n && k < 6; ++k) {
        const unsigned char* row = rows[ClampIndex(firstY + k, boundY)];
#pragma GCC unroll 6
        for (int l = 0; l < n && l < 6; ++l) {
            const unsigned char* px = row + cols[l];
            block.r[k * n + l] = px[2];
            block.g[k * n + l] = px[1];
            block.b[k * n + l] = px[0];
        }
    }
}

// The Lanczos kernels at distances index / 100, rounded to six decimals.
extern const std::array<double, 400> Lanczos2Table;
extern const std::array<double, 400> Lanczos3Table;

ENGINE_INLINE double LanczosEntry(const std::array<double, 400>& table, int index) {
    return static_cast<unsigned>(index) < 400u ? table[static_cast<unsigned>(index)] : 0.0;
}

// a x^3 + b x^2 + c x + d, evaluated as (c x) + ((a x x x) + (b x x)) + d with
// every product formed left to right; a zero c adds nothing, so the same form
// serves the polynomials without a linear term. V is a double or a vector of
// them, each lane computed as the one double.
template <class V> ENGINE_INLINE V Cubic(double a, double b, double c, double d, V x) {
    return ((c * x) + ((a * x * x * x) + (b * x * x))) + d;
}

// The two pieces of the 4 x 4 cubic convolution kernel: distances up to 1,
// and from 1 to 2. At the distance 1, where they meet, both give +0.
template <class V> ENGINE_INLINE V CubicNear(V x) {
    return Cubic(1.5, -2.5, 0.0, 1.0, x);
}
template <class V> ENGINE_INLINE V CubicFar(V x) {
    return Cubic(-0.5, 2.5, -4.0, 2.0, x);
}

// The weights of the linear, cubic convolution and spline kernels (modes 1,
// 2 and 5) at the distance x, or at each lane of a vector of distances; other
// modes and windows give 0. The pass loops call it with constant mode and
// window, so the choice folds away.
template <class V> ENGINE_INLINE V PolynomialWeight(int mode, int n, V x) {
    const V zero{};
    const V one = zero + 1.0, two = zero + 2.0, three = zero + 3.0;
    if (mode == 1 || (mode == 5 && n == 2))
        return one - x;
    if (mode == 2 && n == 2)
        return x <= one ? Cubic(2.0, -3.0, 0.0, 1.0, x) : zero;
    if (mode == 2 && n == 4)
        return x <= one ? CubicNear(x) : (x <= two ? CubicFar(x) : zero);
    if (mode == 2 && n == 6)
        return x <= one ? Cubic(4.0 / 3.0, -(7.0 / 3.0), 0.0, 1.0, x)
               : x <= two
                   ? Cubic(-(7.0 / 12.0), 3.0, -(59.0 / 12.0), 2.5, x)
                   : (x <= three ? Cubic(1.0 / 12.0, -(2.0 / 3.0), 7.0 / 4.0, -1.5, x) : zero);
    if (mode == 5 && n == 4)
        return x <= one ? Cubic(1.0, -1.8, -0.2, 1.0, x)
                        : (x <= two ? Cubic(-(1.0 / 3.0), 1.8, -(46.0 / 15.0), 1.6, x) : zero);
    if (mode == 5 && n == 6)
        return x <= one ? Cubic(13.0 / 11.0, -(453.0 / 209.0), -(3.0 / 209.0), 1.0, x)
               : x <= two
                   ? Cubic(-(6.0 / 11.0), 612.0 / 209.0, -(1038.0 / 209.0), 540.0 / 209.0, x)
                   : (x <= three
                          ? Cubic(1.0 / 11.0, -(159.0 / 209.0), 434.0 / 209.0, -(384.0 / 209.0), x)
                          : zero);
    return zero;
}

// PolynomialWeight for the cell l (0 to n - 1) of a window that starts at
// the cell n / 2 - 1 left of (or above) a point that is never negative. For
// the 4 x 4 cubic convolution the inner two cells then lie at distances 0 to
// 1 and the outer two at 1 to 2 (rounding may reach either end, never
// beyond), so each cell needs one piece of the kernel, not both and a
// choice: where the pieces meet they agree.
template <int Mode, int N, class V> ENGINE_INLINE V PlacedWeight(int l, V x) {
    if constexpr (Mode == 2 && N == 4)
        return l == 1 || l == 2 ? CubicNear(x) : CubicFar(x);
    else
        return PolynomialWeight(Mode, N, x);
}

ENGINE_INLINE double KernelWeight(int mode, int n, double x) {
    switch (mode) {
    case 3: return LanczosEntry(Lanczos2Table, static_cast<int>(x * 100.0));
    case 4: return LanczosEntry(Lanczos3Table, static_cast<int>(x * 100.0));
    default: return PolynomialWeight(mode, n, x);
    }
}

// Resamples at (srcX, srcY): gathers the block, then sums it with the kernel
// weights of the unclamped cell positions, unnormalised.
ENGINE_INLINE void ResamplePixel(const Block& block, unsigned char* red, unsigned char* green,
                                 unsigned char* blue, int dstX, int dstY, double srcX, double srcY,
                                 int kind, int mode, int n, int dstW, int dstH, int srcW, int srcH,
                                 unsigned char* const* rows) {
    GatherBlock(block, dstX, dstY, srcX, srcY, kind, mode, n, dstW, dstH, srcW, srcH, rows);
    if (mode == 0) {
        *red = block.r[0];
        *green = block.g[0];
        *blue = block.b[0];
        return;
    }
    const int firstX = static_cast<int>(srcX) + 1 - n / 2;
    const int firstY = static_cast<int>(srcY) + 1 - n / 2;
    double wx[6] = {};
#pragma GCC unroll 6
    for (int l = 0; l < n && l < 6; ++l)
        wx[l] = KernelWeight(mode, n, std::fabs(static_cast<double>(firstX + l) - srcX));
    double sumR = 0.0, sumG = 0.0, sumB = 0.0;
#pragma GCC unroll 6
    for (int k = 0; k < n && k < 6; ++k) {
        const double wy = KernelWeight(mode, n, std::fabs(static_cast<double>(firstY + k) - srcY));
#pragma GCC unroll 6
        for (int l = 0; l < n && l < 6; ++l) {
            const double w = wx[l] * wy;
            sumR += block.r[k * n + l] * w;
            sumG += block.g[k * n + l] * w;
            sumB += block.b[k * n + l] * w;
        }
    }
    *red = ToByte(sumR);
    *green = ToByte(sumG);
    *blue = ToByte(sumB);
}
