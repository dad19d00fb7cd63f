#include "Colour.h"

#include "ColourShift.h"
#include "EngineGlobals.h"
#include "ParallelRows.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

ColourShift CurrentColourShift() {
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

void InitAve() {
    AveY = AveU = AveV = 0.0;
    SigmaY = SigmaU = SigmaV = 0.0;
}

namespace {

// Y, U and V bytes of the pixels of rows first..first+count-1, row after row.
void RowsToYuv(const TBitmap& bmp, int first, int count, std::vector<unsigned char>& yuv) {
    const int w = bmp.Width();
    yuv.resize(size_t(count) * size_t(w) * 3);
    ForEachRow(count, [&](int k) {
        const unsigned char* px = bmp.ScanLine(first + k);
        unsigned char* out = yuv.data() + size_t(k) * size_t(w) * 3;
        for (int x = 0; x < w; ++x, px += 3, out += 3)
            ToYuv(px[2], px[1], px[0], &out[0], &out[1], &out[2]);
    });
}

}  // namespace

void CalcAve() {
    InitAve();
    const TBitmap* bmp = bmp0;
    if (bmp == nullptr || bmp->Width() <= 0 || bmp->Height() <= 0)
        return;
    const int w = bmp->Width();
    const int h = bmp->Height();
    // The pixels go through in bands of rows: a band is converted on every
    // core, then added up in picture order. Whole sums do not depend on the
    // order, but the squared deviations are added one by one in the order of
    // the pixels so that the result does not depend on the number of cores.
    const int bandRows = std::max(1, (1 << 20) / w);
    std::vector<unsigned char> yuv;
    std::int64_t sumY = 0, sumU = 0, sumV = 0;
    for (int first = 0; first < h; first += bandRows) {
        const int count = std::min(bandRows, h - first);
        RowsToYuv(*bmp, first, count, yuv);
        for (size_t i = 0; i < yuv.size(); i += 3) {
            sumY += yuv[i];
            sumU += yuv[i + 1];
            sumV += yuv[i + 2];
        }
    }
    const double aveY = static_cast<double>(sumY) / w / h;
    const double aveU = static_cast<double>(sumU) / w / h;
    const double aveV = static_cast<double>(sumV) / w / h;
    // (value - mean)^2 for every byte value, the same doubles as formed pixel
    // by pixel.
    std::array<double, 256> devY, devU, devV;
    for (int value = 0; value < 256; ++value) {
        devY[value] = (value - aveY) * (value - aveY);
        devU[value] = (value - aveU) * (value - aveU);
        devV[value] = (value - aveV) * (value - aveV);
    }
    double squaresY = 0, squaresU = 0, squaresV = 0;
    for (int first = 0; first < h; first += bandRows) {
        const int count = std::min(bandRows, h - first);
        RowsToYuv(*bmp, first, count, yuv);
        for (size_t i = 0; i < yuv.size(); i += 3) {
            squaresY += devY[yuv[i]];
            squaresU += devU[yuv[i + 1]];
            squaresV += devV[yuv[i + 2]];
        }
    }
    AveY = aveY;
    AveU = aveU;
    AveV = aveV;
    SigmaY = std::sqrt(squaresY / w / h);
    SigmaU = std::sqrt(squaresU / w / h);
    SigmaV = std::sqrt(squaresV / w / h);
}
