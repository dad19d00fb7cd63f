#include "CieLab.h"

#include <algorithm>
#include <cmath>

namespace {

// The D65 white point in XYZ, with Y = 1.
constexpr double kWhiteX = 0.95047;
constexpr double kWhiteZ = 1.08883;

// The inverse of the L*a*b* companding function.
double FromLabScale(double t) {
    constexpr double kDelta = 6.0 / 29.0;
    return t > kDelta ? t * t * t : 3.0 * kDelta * kDelta * (t - 4.0 / 29.0);
}

// Linear light 0..1 to an 8-bit sRGB value, with the sRGB transfer curve.
uint8_t ToSrgb8(double linear) {
    linear = std::clamp(linear, 0.0, 1.0);
    const double encoded =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return uint8_t(std::lround(encoded * 255.0));
}

}  // namespace

Rgb8 LabToSrgb(double lightness, double a, double b) {
    const double fy = (lightness + 16.0) / 116.0;
    const double x = kWhiteX * FromLabScale(fy + a / 500.0);
    const double y = FromLabScale(fy);
    const double z = kWhiteZ * FromLabScale(fy - b / 200.0);
    // XYZ to linear sRGB (IEC 61966-2-1).
    return {ToSrgb8(3.2404542 * x - 1.5371385 * y - 0.4985314 * z),
            ToSrgb8(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z),
            ToSrgb8(0.0556434 * x - 0.2040259 * y + 1.0572252 * z)};
}
