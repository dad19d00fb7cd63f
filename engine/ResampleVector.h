#pragma once
// Pass 1 with the three colour channels of a pixel side by side in one
// vector register, on processors that have AVX2. Internal to the engine.
#include "ColourShift.h"
#include "PassSetup.h"

// True when the processor runs the vector form.
bool VectorResampleAvailable();

// Runs pass 1 for the interpolations of the mode names (not nearest
// neighbour, which has nothing to sum); false when it does not take the pass.
bool ResampleWithVectors(const Pass& p, const ColourShift& shift);
