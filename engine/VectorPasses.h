#pragma once
// The resampling pass and the weighted filter passes with the three colour
// channels of a pixel side by side in one vector register, on processors
// that have AVX2. Internal to the engine.
#include "ColourShift.h"
#include "FilterKernels.h"
#include "PassSetup.h"
#include "VectorSwitch.h"

// Runs pass 1 for the interpolations of the mode names (not nearest
// neighbour, which has nothing to sum); false when it does not take the pass.
bool ResampleWithVectors(const Pass& p, const ColourShift& shift);

// Runs pass 2 or 3 with a weighted 3 x 3 or 5 x 5 block (not the medians);
// false when it does not take the pass.
bool FilterWithVectors(const Pass& p, const CellWeights& weights);
