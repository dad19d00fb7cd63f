#pragma once
// Smoothing (moving average, Gaussian, median) and sharpening of one pixel
// from the block around its own position.

// Arguments 4 to 15 are those of GetBlock.
void CnvAve(unsigned char* red, unsigned char* green, unsigned char* blue, int dstX, int dstY,
            double srcX, double srcY, int kind, int mode, int n, int dstW, int dstH, int srcW,
            int srcH, unsigned char** rows);
// c is the sharpening strength; the arguments after it are GetBlock's 5 to 12.
void CnvEdge(unsigned char* red, unsigned char* green, unsigned char* blue, int dstX, int dstY,
             double srcX, double srcY, double c, int kind, int mode, int n, int dstW, int dstH,
             int srcW, int srcH, unsigned char** rows);
// Weight of block cell (row i, column j) for smoothing and for sharpening.
double CalcW2(int mode, int n, int j, int i);
double CalcW3(double c, int mode, int n, int j, int i);
