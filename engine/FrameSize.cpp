/*
 * Sizes the frame for a turned picture and carries out quarter turns and mirrors of 24-bit
 * bitmaps. CnvSize gets its fit from a callable that SetFrameFitQuery keeps in a function-local
 * static; CnvSize asks it on every call and treats an empty one as outer fit. Rotate90 writes each
 * source pixel into a new bitmap, working on bands of rows in parallel, and gives that image to
 * dst only at the end.
 */
#include "FrameSize.h"

#include "EngineGlobals.h"
#include "Geometry.h"
#include "ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

std::function<bool()>& InnerFitQuery() {
    static std::function<bool()> query;
    return query;
}

bool InnerFitChosen() {
    const std::function<bool()>& query = InnerFitQuery();
    return query ? query() : false;
}

}  // namespace

void SetFrameFitQuery(std::function<bool()> innerChosen) {
    InnerFitQuery() = std::move(innerChosen);
}

void CnvSize(double degrees, int w, int h, int* frameW, int* frameH) {
    const double s = std::fabs(std::sin(PAI * degrees / 180));
    const double c = std::fabs(std::cos(PAI * degrees / 180));
    const double th = std::atan(static_cast<double>(h) / w);
    // m is the shorter side divided by the diagonal. For 200 x 100, th = atan(0.5) and m = sin(th)
    // = 100 / 223.6, about 0.447.
    const double m = w < h ? std::cos(th) : std::sin(th);
    double folded;
    int quadrant;
    CnvDeg(degrees, &folded, &quadrant);
    const double p = folded * PAI / 180;
    double t, v;
    // t and v are chosen so that at folded angle 0, t = m and the frame is exactly w x h, and at
    // folded angle 90, v = m and the frame is h x w.
    if (w >= h) {
        t = std::sin(th + p);
        v = std::sin((PAI * 0.5 + th) - p);
    } else {
        t = std::sin((PAI * 0.5 - th) + p);
        v = std::sin((PAI - th) - p);
    }
    // Outer fit is the bounding box. A 200 x 100 picture at 90 degrees gives 100 x 200; at 45
    // degrees both sides are 300 * 0.7071 + 0.5, truncated to 212.
    if (!InnerFitChosen()) {
        *frameW = static_cast<int>(h * s + w * c + 0.5);
        *frameH = static_cast<int>(w * s + h * c + 0.5);
        return;
    }
    // Near the picture's own orientation the frame keeps its proportions,
    // otherwise it takes the exchanged ones.
    const bool keepsSides = (quadrant % 2 == 0) ? folded < 45.001 : folded < 44.999;
    if (keepsSides) {
        *frameW = static_cast<int>(w * m / t + 0.5);
        *frameH = static_cast<int>(h * m / t + 0.5);
    } else {
        *frameW = static_cast<int>(h * m / v + 0.5);
        *frameH = static_cast<int>(w * m / v + 0.5);
    }
}

void Rotate90(TBitmap* src, TBitmap* dst, int turnType) {
    const int ws = src->Width();
    const int hs = src->Height();
    const bool quarter = turnType == TurnLeft || turnType == TurnRight;
    TBitmap turned;
    turned.SetWidth(quarter ? hs : ws);
    turned.SetHeight(quarter ? ws : hs);
    turned.SetPixelFormat(pf24bit);
    if (ws > 0 && hs > 0) {
        std::vector<unsigned char*> rows(static_cast<size_t>(turned.Height()));
        for (int y = 0; y < turned.Height(); ++y)
            rows[static_cast<size_t>(y)] = turned.ScanLine(y);
        const TBitmap* source = src;
        // Each source pixel lands in its own place of the result, so bands
        // of source rows are copied on several cores at once; a quarter turn
        // writes columns, so a band goes across in blocks that stay cached.
        constexpr int Band = 64;
        ForEachBand(hs, Band, [&](int firstRow, int endRow) {
            for (int firstX = 0; firstX < ws; firstX += Band) {
                const int endX = std::min(ws, firstX + Band);
                for (int y = firstRow; y < endRow; ++y) {
                    const unsigned char* from = source->ScanLine(y);
                    for (int x = firstX; x < endX; ++x) {
                        // Example for a 4 x 2 picture: TurnLeft sends (0, 0) to (0, 3), the
                        // bottom-left of the 2 x 4 result, and TurnRight sends it to (1, 0).
                        int tx = x, ty = y;
                        switch (turnType) {
                        case TurnLeft:
                            tx = y;
                            ty = ws - 1 - x;
                            break;
                        case TurnRight:
                            tx = hs - 1 - y;
                            ty = x;
                            break;
                        case Turn180:
                            tx = ws - 1 - x;
                            ty = hs - 1 - y;
                            break;
                        case MirrorTopBottom: ty = hs - 1 - y; break;
                        case MirrorLeftRight: tx = ws - 1 - x; break;
                        default: break;
                        }
                        std::memcpy(rows[static_cast<size_t>(ty)] + 3 * tx, from + 3 * x, 3);
                    }
                }
            }
        });
    }
    // The result shares the new pixels instead of copying them once more.
    dst->SetImage(turned.Image());
}
