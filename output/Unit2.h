#pragma once
// Output settings: the values the settings dialog edits and every output task
// reads. They live for the whole run, start from the values InitOutputGlobals
// gives them and are never stored between runs.

// Sets every output setting to its start value; called at start-up.
void InitOutputGlobals();

extern int Form2Jpeg;     // JPEG quality of saved files, 1..100
extern int Form2Png;      // PNG compression level of saved files, 0..9
extern int Form2Num;      // pictures in a turned series, 1..100
extern double Form2Step;  // angle step of a series in degrees, -90..90
extern int Form2Xsize;    // output frame width in pixels
extern int Form2Ysize;    // output frame height in pixels
extern double Form2Deg;   // angle of the next output render, set by each output task
