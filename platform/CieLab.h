#pragma once
// Colours given as CIE L*a*b*, shown in sRGB.
#include <cstdint>

struct Rgb8 {
    uint8_t red, green, blue;
};

// L* (0 to 100), a* and b* under the D65 white point of sRGB, so that
// white (100, 0, 0) stays 255, 255, 255 and no colour cast appears.
// Colours outside sRGB are held to its edge.
Rgb8 LabToSrgb(double lightness, double a, double b);
