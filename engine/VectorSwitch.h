#pragma once
// Whether the resampling and weighted filter passes may use the processor's
// vector instructions. Every pass gives the same bytes either way; tests
// force the plain form to show that.

// true (the start value): the passes use AVX2 where the processor has it.
void AllowVectorPasses(bool allowed);

// True when the processor runs the vector forms and they are allowed.
bool VectorPassesAvailable();
