#include "Colour.h"

#include "ColourShift.h"
#include "EngineGlobals.h"
#include "PictureStatistics.h"

ColourShift CurrentColourShift() {
    // Only a shift reads the statistics, so only a shift waits for a picture
    // whose statistics are still being computed.
    if (CoefY != 0 || CoefU != 0 || CoefV != 0)
        AwaitAve();
    return {CoefY, CoefU, CoefV, SigmaY, SigmaU, SigmaV};
}

void RgbToYuv(unsigned char r, unsigned char g, unsigned char b, unsigned char* y, unsigned char* u,
              unsigned char* v) {
    ToYuv(r, g, b, y, u, v);
}

void YuvToRgb(unsigned char y, unsigned char u, unsigned char v, unsigned char* r, unsigned char* g,
              unsigned char* b) {
    ToRgb(y, u, v, r, g, b);
}

void CnvYuv(unsigned char* red, unsigned char* green, unsigned char* blue) {
    CurrentColourShift().Apply(red, green, blue);
}

void CalcAve() {
    InitAve();
    if (bmp0 != nullptr)
        StoreAve(MeasurePicture(*bmp0, /*parallel=*/true, {}));
}

void CalcAveInBackground() {
    InitAve();
    if (bmp0 == nullptr || bmp0->Empty())
        return;
    MeasureInBackground(*bmp0);
}
