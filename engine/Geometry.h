#pragma once
// The point transform between frame pixels and source points, and the
// folding of an angle into its quadrant.

// sin and cos of an angle in degrees.
void CalcSinCos(double degrees, double* sinValue, double* cosValue);
// (100 / ratio) * (x / d) - dX and likewise for y, d = 2.0 when flag is not 0
// (the source point of the frame centre from the frame size), else 1.0.
void PosInvZoom(int flag, int x, int y, double* outX, double* outY);
// Turns (px, py) about (cx, cy) by the angle whose sine and cosine are given.
void PosRotate(double s, double c, double cx, double cy, double px, double py, double* outX,
               double* outY);
// The source pixel under frame point (x, y), truncated toward zero, not limited.
void PosCnv(double degrees, int x, int y, int* srcX, int* srcY);
// Folds an angle (0 to under 360) into 0..90 and its quadrant 0..3, with the
// switch 0.001 degrees after 90, 180 and 270.
void CnvDeg(double degrees, double* folded, int* quadrant);
