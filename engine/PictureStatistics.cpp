#include "PictureStatistics.h"

#include "ColourShift.h"
#include "ParallelRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Start values: 0, and InitAve.
double AveY;
double AveU;
double AveV;
double SigmaY;
double SigmaU;
double SigmaV;

namespace {

// Y, U and V bytes of rows [first, first + count), row after row. Each pixel
// is converted on its own, so spreading the rows over cores changes nothing.
void RowsToYuv(const TBitmap& bmp, int first, int count, bool parallel,
               std::vector<unsigned char>& yuv) {
    const int w = bmp.Width();
    yuv.resize(size_t(count) * size_t(w) * 3);
    auto convert = [&](int k) {
        const unsigned char* px = bmp.ScanLine(first + k);
        unsigned char* out = yuv.data() + size_t(k) * size_t(w) * 3;
        for (int x = 0; x < w; ++x, px += 3, out += 3)
            ToYuv(px[2], px[1], px[0], &out[0], &out[1], &out[2]);
    };
    if (parallel) {
        ForEachRow(count, convert);
        return;
    }
    for (int k = 0; k < count; ++k)
        convert(k);
}

}  // namespace

PictureStatistics MeasurePicture(const TBitmap& bmp, bool parallel, std::stop_token stop) {
    PictureStatistics result;
    const int w = bmp.Width();
    const int h = bmp.Height();
    if (w <= 0 || h <= 0)
        return result;
    // The pixels go through in bands of rows, converted (on every core when
    // parallel) and then added up in picture order. Whole sums do not depend
    // on the order, but the squared deviations are added one by one in the
    // order of the pixels, so the result is the same however it was run.
    // Bands of some megabytes keep the buffer small and the number of times
    // the cores meet low.
    const int bandRows = std::max(1, (8 << 20) / (3 * w));
    std::vector<unsigned char> yuv;
    std::int64_t sumY = 0, sumU = 0, sumV = 0;
    for (int first = 0; first < h; first += bandRows) {
        if (stop.stop_requested())
            return {};
        RowsToYuv(bmp, first, std::min(bandRows, h - first), parallel, yuv);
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
        if (stop.stop_requested())
            return {};
        RowsToYuv(bmp, first, std::min(bandRows, h - first), parallel, yuv);
        for (size_t i = 0; i < yuv.size(); i += 3) {
            squaresY += devY[yuv[i]];
            squaresU += devU[yuv[i + 1]];
            squaresV += devV[yuv[i + 2]];
        }
    }
    result.aveY = aveY;
    result.aveU = aveU;
    result.aveV = aveV;
    result.sigmaY = std::sqrt(squaresY / w / h);
    result.sigmaU = std::sqrt(squaresU / w / h);
    result.sigmaV = std::sqrt(squaresV / w / h);
    return result;
}

void StoreAve(const PictureStatistics& s) {
    AveY = s.aveY;
    AveU = s.aveU;
    AveV = s.aveV;
    SigmaY = s.sigmaY;
    SigmaU = s.sigmaU;
    SigmaV = s.sigmaV;
}

namespace {

// The statistics being computed for the picture last loaded. The thread
// works on its own reference to the pixels, so the picture (bmp0) may be
// turned, replaced or freed meanwhile; only the thread that awaits it
// touches the globals.
struct PendingAve {
    TBitmap picture;
    PictureStatistics result;
    std::jthread thread;  // last: joined before the members above go
};

std::mutex pendingLock;
std::unique_ptr<PendingAve> pending;

}  // namespace

void MeasureInBackground(const TBitmap& picture) {
    auto next = std::make_unique<PendingAve>();
    next->picture.SetImage(picture.Image());  // shares the pixels, copies nothing
    PendingAve* p = next.get();
    // One core: the render that follows a load has the others.
    p->thread = std::jthread([p](std::stop_token stop) {
        p->result = MeasurePicture(p->picture, /*parallel=*/false, stop);
    });
    const std::lock_guard<std::mutex> hold(pendingLock);
    pending = std::move(next);
}

void AwaitAve() {
    const std::lock_guard<std::mutex> hold(pendingLock);
    if (!pending)
        return;
    pending->thread.join();
    StoreAve(pending->result);
    pending.reset();
}

void DropPendingAve() {
    std::unique_ptr<PendingAve> dropped;
    {
        const std::lock_guard<std::mutex> hold(pendingLock);
        dropped = std::move(pending);
    }
    // Leaving scope asks the thread to stop and joins it.
}

void InitAve() {
    DropPendingAve();
    AveY = AveU = AveV = 0.0;
    SigmaY = SigmaU = SigmaV = 0.0;
}
