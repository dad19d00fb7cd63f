#pragma once
// Conversion between RGB and YUV bytes, the brightness and tint shift of one
// pixel, and the YUV statistics of the source picture that scale it.

void RgbToYuv(unsigned char r, unsigned char g, unsigned char b, unsigned char* y, unsigned char* u,
              unsigned char* v);
void YuvToRgb(unsigned char y, unsigned char u, unsigned char v, unsigned char* r, unsigned char* g,
              unsigned char* b);
// Shifts Y, U and V by CoefY * SigmaY, CoefU * SigmaU and CoefV * SigmaV;
// leaves the pixel alone while all three coefficients are 0.
void CnvYuv(unsigned char* red, unsigned char* green, unsigned char* blue);
// Sets AveY ... SigmaV to 0.
void InitAve();
// Computes AveY ... SigmaV over bmp0 on every core; a picture without pixels
// leaves them 0. (PictureStatistics.h computes them in the background.)
void CalcAve();
