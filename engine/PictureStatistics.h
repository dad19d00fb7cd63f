#pragma once
// The YUV means and population deviations of a picture (CalcAve's work), and
// computing them on a thread of their own after a load: the first render of
// a picture needs them only when it shifts colours, so the picture does not
// wait for them to be shown.
#include "Bitmap.h"

#include <stop_token>

struct PictureStatistics {
    double aveY = 0, aveU = 0, aveV = 0;
    double sigmaY = 0, sigmaU = 0, sigmaV = 0;
};

// The statistics of `picture`, converted on every core when `parallel`; the
// same doubles either way. A picture without pixels gives all 0; a stop
// request gives all 0 as well.
PictureStatistics MeasurePicture(const TBitmap& picture, bool parallel, std::stop_token stop);
// Writes AveY ... SigmaV.
void StoreAve(const PictureStatistics& statistics);

// InitAve, then starts computing the statistics of the picture bmp0 holds
// now on one core of its own. AveY ... SigmaV stay 0 until AwaitAve.
void CalcAveInBackground();
// Waits for statistics being computed, if any, and stores them in AveY ...
// SigmaV. A render that shifts colours calls it (CurrentColourShift).
void AwaitAve();
// Forgets statistics being computed (a new picture came); InitAve calls it.
void DropPendingAve();
