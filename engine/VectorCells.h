#pragma once
// Pixels as vectors of doubles (blue, green, red and an unused lane), for the
// vector forms of the passes. Included only by the files built with AVX2.
#include "PassSetup.h"
#include "PixelKernels.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace {

typedef double Double4 __attribute__((vector_size(32)));
typedef int Int4 __attribute__((vector_size(16)));

template <class V> ENGINE_INLINE V Splat(double x) {
    V v;
    for (unsigned i = 0; i < sizeof(V) / sizeof(double); ++i)
        v[i] = x;
    return v;
}

ENGINE_INLINE Double4 FromBytes(std::uint32_t bytes) {
    return Double4(
        _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(bytes)))));
}

// The three bytes of the pixel at p as a word (blue, green, red, a zero
// byte on top), read byte by byte: safe for the last pixel of a row.
ENGINE_INLINE std::uint32_t PixelWord(const unsigned char* p) {
    return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
}

// Blue, green and red of the pixel at p as doubles.
ENGINE_INLINE Double4 Cell(const unsigned char* p) {
    return FromBytes(PixelWord(p));
}

// The same with one read of four bytes, for a pixel that is not the last of
// its row (the fourth byte would lie past the picture there).
ENGINE_INLINE Double4 InnerCell(const unsigned char* p) {
    std::uint32_t bytes;
    std::memcpy(&bytes, p, 4);
    return FromBytes(bytes);
}

// The three sums made bytes as ToByte does (below 0 gives 0, above 255 gives
// 255, the rest truncated) and stored as pixel i.
ENGINE_INLINE void StoreBytes(unsigned char* out, int i, const Double4& sum) {
    const __m256d held =
        _mm256_min_pd(_mm256_max_pd(__m256d(sum), _mm256_setzero_pd()), _mm256_set1_pd(255.0));
    const __m128i words = _mm256_cvttpd_epi32(held);
    const __m128i halves = _mm_packus_epi32(words, words);
    const std::uint32_t bytes =
        static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(halves, halves)));
    std::memcpy(out + 3 * i, &bytes, 2);
    out[3 * i + 2] = static_cast<unsigned char>(bytes >> 16);
}

}  // namespace
