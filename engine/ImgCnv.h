#pragma once
// Image conversion engine: turns, zooms, tints, smooths and sharpens a 24-bit
// picture into a frame, one pass at a time. Plain computation on the view
// globals and row tables; no window is involved.
#include "Bitmap.h"
#include "Colour.h"
#include "EngineGlobals.h"
#include "Filters.h"
#include "FrameSize.h"
#include "Geometry.h"
#include "ModeNames.h"
#include "Resampler.h"
#include "VectorSwitch.h"
#include "Workers.h"

// One pass over the frame dstW x dstH:
//   1 resamples the source picture turned by the angle and shifts its colour,
//   2 smooths, 3 sharpens the frame held by src,
//   4 paints grey (128) every frame pixel whose source point lies outside.
// srcW and srcH are the source picture's size in every pass. src and dst must
// be different bitmaps; dst is written only within its own size.
void ImgCnv(int pass, TBitmap* src, TBitmap* dst, double degrees, int srcW, int srcH, int dstW,
            int dstH);

// True when pass 2 or 3 at the current settings gives every frame pixel
// unchanged (no filter, or sharpening strength 0, on a picture with pixels),
// so that a caller may skip it and keep the frame it has.
bool PassKeepsFrame(int pass, int srcW, int srcH);
