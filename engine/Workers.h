#pragma once
// How a pass runs: on how many cores, and whether the passes may use the
// processor's vector instructions. Every pass gives the same bytes either
// way; tests force one worker and the plain form to show that.

// 0 (the start value) means every core of the machine.
void SetEngineWorkers(int workers);
// The number of workers a pass uses now (at least 1).
int EngineWorkers();

// true (the start value): the resampling and weighted filter passes use
// AVX2 where the processor has it.
void AllowVectorPasses(bool allowed);
