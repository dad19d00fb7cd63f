#include "ViewLimits.h"

namespace {
// Sums of stepped decimals drift by far less than this. The angle wraps this
// much before 360 so that a sum landing a hair under 360 shows as 0.00, not
// 360.00; the angle step keeps a value this close outside its range.
constexpr double DegreeTolerance = 0.001;
}  // namespace

double HoldToLimits(double value, double lower, double upper) {
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

double WrapDegree(double degree) {
    if (degree < MinDegree - DegreeTolerance)
        return degree + MaxDegree;
    if (degree > MaxDegree - DegreeTolerance)
        return degree - MaxDegree;
    return degree;
}

double HoldNearLimits(double value, double lower, double upper) {
    if (value < lower - DegreeTolerance)
        return lower;
    if (value > upper + DegreeTolerance)
        return upper;
    return value;
}

double LimitDltDegree(double step) {
    return HoldNearLimits(step, MinDltDegree, MaxDltDegree);
}
