#pragma once
// Conversion between RGB and YUV bytes, the brightness and tint shift of one
// pixel, and the YUV statistics of the source picture bmp0 that scale it
// (measured and held by PictureStatistics.h).

void RgbToYuv(unsigned char r, unsigned char g, unsigned char b, unsigned char* y, unsigned char* u,
              unsigned char* v);
void YuvToRgb(unsigned char y, unsigned char u, unsigned char v, unsigned char* r, unsigned char* g,
              unsigned char* b);
// Shifts Y, U and V by CoefY * SigmaY, CoefU * SigmaU and CoefV * SigmaV;
// leaves the pixel alone while all three coefficients are 0.
void CnvYuv(unsigned char* red, unsigned char* green, unsigned char* blue);
// Computes AveY ... SigmaV over bmp0 on every core; a picture without pixels
// leaves them 0.
void CalcAve();
// InitAve, then starts computing the statistics of the picture bmp0 holds
// now on one core of its own. AveY ... SigmaV stay 0 until AwaitAve.
void CalcAveInBackground();
