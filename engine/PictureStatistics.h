#pragma once
// The YUV means and population deviations of a picture, the globals AveY ...
// SigmaV that hold them for the source picture, and computing them on a
// thread of their own after a load: the first render of a picture needs them
// only when it shifts colours, so the picture does not wait for them to be
// shown. Which picture is the source picture is Colour.h's business (CalcAve,
// CalcAveInBackground), so this unit needs nothing of the view state.
#include "Bitmap.h"

#include <stop_token>

// Means and population standard deviations of Y, U and V over bmp0. After a
// load they may still be on their way (CalcAveInBackground): AwaitAve()
// before reading them.
extern double AveY;
extern double AveU;
extern double AveV;
extern double SigmaY;
extern double SigmaU;
extern double SigmaV;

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
// Sets AveY ... SigmaV to 0, forgetting statistics being computed.
void InitAve();

// Starts computing the statistics of the pixels `picture` holds now on one
// core of its own, in place of any being computed; the picture may change or
// go meanwhile. AveY ... SigmaV stay as they are until AwaitAve.
void MeasureInBackground(const TBitmap& picture);
// Waits for statistics being computed, if any, and stores them in AveY ...
// SigmaV. A render that shifts colours calls it (CurrentColourShift).
void AwaitAve();
// Forgets statistics being computed (a new picture came); InitAve calls it.
void DropPendingAve();
