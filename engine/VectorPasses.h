#pragma once
// The vector forms of the resampling pass and the weighted filter passes:
// with AVX2 the three colour channels of a pixel side by side in one
// register, with AVX-512 eight pixels side by side. Each runs only when
// ActiveVectorForm allows it. Internal to the engine.
#include "ColourShift.h"
#include "FilterKernels.h"
#include "PassSetup.h"
#include "VectorSwitch.h"

// Runs pass 1 for the interpolations of the mode names; false when it does
// not take the pass. Four doubles a register (AVX2).
bool ResampleWithVectors(const Pass& p, const ColourShift& shift);

// The same with eight pixels side by side (AVX-512), sixteen for nearest
// neighbour.
bool ResampleWithWideVectors(const Pass& p, const ColourShift& shift);

// Runs pass 2 or 3 with a weighted 3 x 3 or 5 x 5 block (not the medians);
// false when it does not take the pass.
bool FilterWithVectors(const Pass& p, const CellWeights& weights);

// Runs the median filters of pass 2 (3 x 3 and 5 x 5) with AVX2; false when
// it does not take the pass.
bool MedianWithVectors(const Pass& p);
