#pragma once
// Limits of the view values that the step buttons change, and the arithmetic
// that holds a stepped value to them. Kept free of controls so the rules can
// be checked on plain numbers.

// Rotation angle in degrees: it wraps around a full turn.
inline constexpr double MinDegree = 0.0;
inline constexpr double MaxDegree = 360.0;
// Angle step in degrees.
inline constexpr double MinDltDegree = 0.0;
inline constexpr double MaxDltDegree = 90.0;
// Brightness, blue and red shifts.
inline constexpr double MinCoefYUV = -3.0;
inline constexpr double MaxCoefYUV = 3.0;
// Sharpening strength.
inline constexpr double MinCoefE = -3.0;
inline constexpr double MaxCoefE = 30.0;

// Two comparisons: below the lower limit gives the lower limit, otherwise
// above the upper gives the upper. A NaN stays NaN (no value reaches here as
// one, and hiding it would mask a fault upstream).
double HoldToLimits(double value, double lower, double upper);

// A stepped angle that left the turn by more than a thousandth of a degree
// below, or reached within a thousandth of 360, is brought back by one full
// turn: 360.00 shows as 0.00, -15 as 345. At most one correction is made.
double WrapDegree(double degree);

// Held to lower .. upper, but a value less than a thousandth of a degree
// outside stays as it is: sums of stepped hundredths drift by far less.
double HoldNearLimits(double value, double lower, double upper);

// The angle step is held to 0 .. 90, but a value less than a thousandth of a
// degree outside stays as it is (it rounds to the limit on display anyway).
double LimitDltDegree(double step);
