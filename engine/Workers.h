#pragma once
// On how many cores a pass runs. Every pass gives the same bytes whatever the
// number; tests force one worker to show that.

// 0 (the start value) means every core of the machine.
void SetEngineWorkers(int workers);
// The number of workers a pass uses now (at least 1).
int EngineWorkers();
