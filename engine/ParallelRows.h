#pragma once
// Spreads the rows of a pass over the engine's workers. Rows go out in small
// bands taken as workers get free, so uneven rows (the grey area outside a
// turned picture) balance out. Every pixel is computed by the same code
// wherever it runs, so the bytes do not depend on the number of workers.
// Internal to the engine.
#include "Workers.h"

#include <algorithm>

// Calls bandFn(first, end) for the bands [first, end) of bandRows rows.
template <class BandFn> void ForEachBand(int rows, int bandRows, BandFn&& bandFn) {
    const int bands = (rows + bandRows - 1) / bandRows;
    const int workers = std::min(EngineWorkers(), bands);
    if (workers <= 1) {
        for (int b = 0; b < bands; ++b)
            bandFn(b * bandRows, std::min(rows, (b + 1) * bandRows));
        return;
    }
#pragma omp parallel for schedule(dynamic, 1) num_threads(workers)
    for (int b = 0; b < bands; ++b)
        bandFn(b * bandRows, std::min(rows, (b + 1) * bandRows));
}

template <class RowFn> void ForEachRow(int rows, RowFn&& rowFn) {
    ForEachBand(rows, 4, [&](int first, int end) {
        for (int r = first; r < end; ++r)
            rowFn(r);
    });
}
