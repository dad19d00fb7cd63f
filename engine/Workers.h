#pragma once
// How many cores a pass spreads its rows over. Every pass gives the same
// bytes whatever the count; tests force one worker to show that.

// 0 (the start value) means every core of the machine.
void SetEngineWorkers(int workers);
// The number of workers a pass uses now (at least 1).
int EngineWorkers();
