#pragma once
// Pixel blocks, interpolation kernels and the one-pixel resampler.

// The red, green and blue values of the pixel block gathered last, row-major
// with index k * n + l. One set per thread, so the rows of a pass can be
// computed on several cores at once.
extern thread_local unsigned char RR[36];
extern thread_local unsigned char GG[36];
extern thread_local unsigned char BB[36];

// Gathers the n x n block into RR, GG, BB. kind 1 centres it on the source
// point (bounded by the source size), any other kind on the destination
// pixel (bounded by the destination size). Indices outside are clamped, so
// edges repeat.
void GetBlock(int dstX, int dstY, double srcX, double srcY, int kind, int mode, int n, int dstW,
              int dstH, int srcW, int srcH, unsigned char** rows);

// Weight of a sample at distance x (x >= 0) for an interpolation mode and
// window size.
double CalcW(int mode, int n, double x);

// Lanczos a = 2 and a = 3 kernel at distance index / 100, rounded to six
// decimals; 0.0 for an index outside 0..399.
double sinc2(int index);
double sinc3(int index);

// Resamples the source at (srcX, srcY) and writes red, green and blue.
void CnvZom(unsigned char* red, unsigned char* green, unsigned char* blue, int dstX, int dstY,
            double srcX, double srcY, int kind, int mode, int n, int dstW, int dstH, int srcW,
            int srcH, unsigned char** rows);
