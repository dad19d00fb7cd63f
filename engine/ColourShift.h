#pragma once
// Inline forms of the colour conversions and of the brightness and tint
// shift, shared by the public functions and the resampling pass. Internal to
// the engine.
#include "PixelKernels.h"

ENGINE_INLINE void ToYuv(unsigned char r, unsigned char g, unsigned char b, unsigned char* y,
                         unsigned char* u, unsigned char* v) {
    *y = ToByte(((0.299 * r + 0.587 * g) + 0.114 * b) + 0.5);
    *u = ToByte(((-0.169 * r - 0.331 * g) + 0.5 * b) + 128.5);
    *v = ToByte(((0.5 * r - 0.419 * g) - 0.081 * b) + 128.5);
}

ENGINE_INLINE void ToRgb(unsigned char y, unsigned char u, unsigned char v, unsigned char* r,
                         unsigned char* g, unsigned char* b) {
    const double du = static_cast<double>(u - 128);
    const double dv = static_cast<double>(v - 128);
    const double dy = y;
    *r = ToByte((1.402 * dv + dy) + 0.5);
    *g = ToByte(((-0.344 * du + dy) - 0.714 * dv) + 0.5);
    *b = ToByte((dy + 1.772 * du) + 0.5);
}

// The shift of one component: value + coefficient * sigma + 0.5, truncated
// and held in 0..255.
ENGINE_INLINE unsigned char ShiftComponent(unsigned char value, double shift) {
    const int shifted = static_cast<int>(value + shift + 0.5);
    return static_cast<unsigned char>(shifted < 0 ? 0 : shifted > 255 ? 255 : shifted);
}

// The coefficients and statistics of one render, read once.
struct ColourShift {
    double coefY, coefU, coefV;
    double sigmaY, sigmaU, sigmaV;

    bool Active() const { return coefY != 0 || coefU != 0 || coefV != 0; }

    ENGINE_INLINE void Apply(unsigned char* red, unsigned char* green, unsigned char* blue) const {
        if (!Active())
            return;
        unsigned char y, u, v;
        ToYuv(*red, *green, *blue, &y, &u, &v);
        if (coefY != 0)
            y = ShiftComponent(y, coefY * sigmaY);
        if (coefU != 0)
            u = ShiftComponent(u, coefU * sigmaU);
        if (coefV != 0)
            v = ShiftComponent(v, coefV * sigmaV);
        ToRgb(y, u, v, red, green, blue);
    }
};

ColourShift CurrentColourShift();
