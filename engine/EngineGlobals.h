#pragma once
// The view state the engine reads and the source statistics it writes. The
// viewer owns the values and writes them between renders; they live in the
// engine library so that it links on its own.
#include "Bitmap.h"

#include <QString>

// Pi as the nearest double, for degrees to radians.
inline constexpr double PAI = 3.14159265358979323846;

// Sets every global below to its start value: bmp0 a new empty picture (the
// old one freed), zoom 100, everything else zero or empty. The program calls
// it once at start-up, before the main window exists; tests call it before
// each case.
void InitEngineGlobals();
// Frees bmp0 and leaves it null: the program's last step, and each test's.
void FreeEngineGlobals();

// The source picture: created empty by InitEngineGlobals and alive until the
// window closes or FreeEngineGlobals runs.
extern TBitmap* bmp0;

// View geometry: zoom in percent, frame size in pixels, offsets in source
// pixels (derived by the display pipeline from frame, zoom and pan).
extern double ratio;
extern int xsizeI;
extern int ysizeI;
extern int dX;
extern int dY;

// Processing modes as their display names (see ModeNames.h).
extern QString Hokan;  // interpolation
extern QString Ave;    // smoothing
extern QString Edge;   // sharpening

// Brightness, blue and red shift (-3 to 3) and sharpening strength (-3 to 30).
extern double CoefY;
extern double CoefU;
extern double CoefV;
extern double CoefE;

// Means and population standard deviations of Y, U and V over bmp0. After a
// load they may still be on their way (CalcAveInBackground): AwaitAve()
// before reading them.
extern double AveY;
extern double AveU;
extern double AveV;
extern double SigmaY;
extern double SigmaU;
extern double SigmaV;
