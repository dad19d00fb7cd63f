#pragma once
// Which vector instructions the passes use. Every form gives the same bytes
// as the plain one; tests force each form the processor has to show that.

// From the narrowest to the widest.
enum class VectorForm {
    Plain,   // no vector instructions
    Avx2,    // four doubles a register
    Avx512,  // eight doubles a register (AVX-512 F, BW, DQ and VL)
};

// The widest form this processor runs, found once at the first call.
VectorForm WidestVectorForm();

// Holds the passes to the given form or a narrower one; the start value is
// the widest form (no limit).
void LimitVectorForm(VectorForm widest);

// The form the passes use now: the narrower of the limit and what the
// processor runs.
VectorForm ActiveVectorForm();

// true lifts the limit, false holds the passes to the plain form.
void AllowVectorPasses(bool allowed);

// True when the passes use a vector form now.
bool VectorPassesAvailable();
