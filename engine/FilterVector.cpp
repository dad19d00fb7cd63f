// Passes 2 and 3 with a weighted block in vector form: each lane (blue,
// green, red) adds the products of its cells and weights in the very order of
// the filter functions, so the bytes equal those of CnvAve and CnvEdge.
#include "VectorCells.h"
#include "VectorPasses.h"

namespace {

template <int N> void FilterPassVector(const Pass& p, const CellWeights& weights) {
    Double4 w[N * N];
    for (int cell = 0; cell < N * N; ++cell)
        w[cell] = Splat<Double4>(weights.w[cell]);
    ForEachRow(p.dstH, [&](int r) {
        // The block rows of this frame row, the edge rows repeated.
        const unsigned char* rows[N];
        for (int k = 0; k < N; ++k)
            rows[k] = p.srcRows[ClampIndex(r - N / 2 + k, p.dstH - 1)];
        double ps, pc;
        p.RowTerms(r, &ps, &pc);
        unsigned char* out = p.dstRows[r];
        const bool mayTurnGrey = p.MayTurnGrey();
        for (int i = 0; i < p.dstW; ++i) {
            double sx, sy;
            if (mayTurnGrey && !p.LimitedPoint(i, ps, pc, &sx, &sy)) {
                StoreGrey(out, i);
                continue;
            }
            int cols[N];
            for (int l = 0; l < N; ++l)
                cols[l] = 3 * ClampIndex(i - N / 2 + l, p.dstW - 1);
            const bool inner = cols[N - 1] < 3 * (p.dstW - 1);
            Double4 sum = Splat<Double4>(0.0);
#pragma GCC unroll 5
            for (int k = 0; k < N; ++k) {
#pragma GCC unroll 5
                for (int l = 0; l < N; ++l) {
                    const Double4 cell =
                        inner ? InnerCell(rows[k] + cols[l]) : Cell(rows[k] + cols[l]);
                    sum = sum + cell * w[k * N + l];
                }
            }
            StoreBytes(out, i, sum);
        }
    });
}

}  // namespace

bool FilterWithVectors(const Pass& p, const CellWeights& weights) {
    switch (p.n) {
    case 3: FilterPassVector<3>(p, weights); return true;
    case 5: FilterPassVector<5>(p, weights); return true;
    default: return false;
    }
}
