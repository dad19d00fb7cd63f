// The median filters of pass 2 in vector form, sixteen frame pixels side by
// side. Each cell of a block gets the key R + G + B with its place in the
// block (row-major) below it: the keys of a block are then distinct, and
// ordering them orders the cells by R + G + B with equal sums in row-major
// order, exactly as the exchange sort of MedianBlock leaves them. A selection
// network finds the middle key, and its low bits name the cell whose pixel
// is the result.
#include "MedianNetwork.h"
#include "VectorCells.h"
#include "VectorPasses.h"

#include <vector>

namespace {

constexpr int Lanes = 16;

// Bits the place of a cell in an N x N block takes below its sum.
template <int N> constexpr int PlaceBits = N == 3 ? 4 : 5;
static_assert(((765 << PlaceBits<5>) | 24) <= 32767, "the keys of a 5 x 5 block fit 16 bits");

typedef short Short16 __attribute__((vector_size(32)));

// Keys of one frame row, sum << PlaceBits, for columns -N/2 .. dstW - 1 + N/2
// (the edge columns repeated) and Lanes more, so that the last group of a
// row reads whole.
// (A type of this file's own in the vector: a library template made for
// these instructions could otherwise be linked in for code that runs
// everywhere.)
struct Key {
    short bits;
};

template <int N> struct KeyRow {
    std::vector<Key> keys;

    void Fill(const unsigned char* row, int dstW) {
        // Every entry but the tail is written below; the tail, zeroed when the
        // row is first sized, stays zero (the width is that of the pass).
        keys.resize(size_t(dstW + 2 * (N / 2) + Lanes));
        Key* out = keys.data() + N / 2;
        for (int x = -(N / 2); x < dstW + N / 2; ++x) {
            const unsigned char* px = row + 3 * ClampIndex(x, dstW - 1);
            out[x].bits = static_cast<short>((px[0] + px[1] + px[2]) << PlaceBits<N>);
        }
    }
};

// The median pixels of frame row r, columns i .. i + count - 1.
template <int N>
ENGINE_INLINE void MedianGroup(const Pass& p, const KeyRow<N>* const (&rows)[N], int r, int i,
                               int count, unsigned char* out) {
    Short16 v[N * N];
#pragma GCC unroll 25
    for (int cell = 0; cell < N * N; ++cell) {
        const int k = cell / N, l = cell % N;
        Short16 keys;
        std::memcpy(&keys, rows[k]->keys.data() + i + l, sizeof keys);
        v[cell] = keys | static_cast<short>(cell);
    }
    SelectMiddle<N * N>(
        v, [](Short16 a, Short16 b) { return Short16(_mm256_min_epi16(__m256i(a), __m256i(b))); },
        [](Short16 a, Short16 b) { return Short16(_mm256_max_epi16(__m256i(a), __m256i(b))); });
    const Short16 place = v[N * N / 2] & static_cast<short>((1 << PlaceBits<N>)-1);
    for (int lane = 0; lane < count; ++lane) {
        const int cell = place[lane];
        const int k = cell / N, l = cell % N;
        const unsigned char* px = p.srcRows[ClampIndex(r - N / 2 + k, p.dstH - 1)] +
                                  3 * ClampIndex(i + lane - N / 2 + l, p.dstW - 1);
        std::memcpy(out + 3 * (i + lane), px, 3);
    }
}

// Rows are taken in bands, so that the keys of a frame row serve the N
// rows whose blocks hold it.
constexpr int BandRows = 16;

template <int N> void MedianPassVector(const Pass& p) {
    ForEachBand(p.dstH, BandRows, [&](int firstRow, int endRow) {
        // Keys of frame rows firstRow - N/2 .. endRow - 1 + N/2, row y at
        // ring[(y - firstRow + N/2) % N] while in use.
        KeyRow<N> ring[N];
        auto fill = [&](int y) {
            ring[(y - firstRow + N / 2) % N].Fill(p.srcRows[ClampIndex(y, p.dstH - 1)], p.dstW);
        };
        for (int y = firstRow - N / 2; y < firstRow + N / 2; ++y)
            fill(y);
        for (int r = firstRow; r < endRow; ++r) {
            fill(r + N / 2);
            const KeyRow<N>* rows[N];
            for (int k = 0; k < N; ++k)
                rows[k] = &ring[(r - N / 2 + k - firstRow + N / 2) % N];
            unsigned char* out = p.dstRows[r];
            for (int i = 0; i < p.dstW; i += Lanes)
                MedianGroup<N>(p, rows, r, i, std::min(Lanes, p.dstW - i), out);
        }
    });
}

}  // namespace

bool MedianWithVectors(const Pass& p) {
    // A frame whose points may turn grey takes the plain form's test per pixel.
    if (p.MayTurnGrey())
        return false;
    switch (p.n) {
    case 3: MedianPassVector<3>(p); return true;
    case 5: MedianPassVector<5>(p); return true;
    default: return false;
    }
}
