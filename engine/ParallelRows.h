#pragma once
// Spreads the rows of a pass over the engine's workers. Rows go out in small
// bands taken as workers get free, so a band stays in one core's cache and
// uneven rows (the grey area outside a turned picture) balance out. Every
// row is computed by the same code wherever it runs, so the bytes do not
// depend on the number of workers. Internal to the engine.
#include "Workers.h"

template <class RowFn>
void ForEachRow(int rows, RowFn&& rowFn) {
    const int workers = EngineWorkers();
    if (workers <= 1 || rows < 2) {
        for (int r = 0; r < rows; ++r)
            rowFn(r);
        return;
    }
#pragma omp parallel for schedule(dynamic, 4) num_threads(workers)
    for (int r = 0; r < rows; ++r)
        rowFn(r);
}
