#include "FrameGeometry.h"

#include "SDIMAIN.h"

#include <algorithm>
#include <cmath>

namespace {

// A ratio that is no number (a frame of 0 over a turned size of 0) counts as
// below the lowest zoom, so the offsets always have a finite zoom to divide by.
double LimitRatio(double r) {
    if (!(r >= MinRatio))
        return MinRatio;
    if (r > MaxRatio)
        return MaxRatio;
    return r;
}

// The largest display frame side: the screen's side less the room kept free
// beside the frame for the window's toolbars and borders and the desktop's
// panels. That room is in logical pixels, like the window around the frame:
// on a screen scaled by 2 it takes twice as many device pixels, and the
// whole window still fits.
int LargestFrameSide(int screenSide, int room, double pixelRatio) {
    return screenSide - int(std::ceil(room * pixelRatio));
}

// The frame back in source pixels: the source centre lands on the frame
// centre, moved by the pan.
void PlaceSource(const FrameInputs& in, FrameGeometry& out) {
    out.dX = int((out.frameW * 100 / out.ratio - in.sourceW) * 0.5) + in.panX;
    out.dY = int((out.frameH * 100 / out.ratio - in.sourceH) * 0.5) + in.panY;
}

// Everything a fit starts from but the pan, which moves the picture in its
// frame and not the frame. The frame and zoom asked for are compared with
// those the shown view ended with: a step of either asks for another one.
bool FitsAsShown(const FrameInputs& in, const ShownFrame& shown) {
    const FrameInputs& was = shown.in;
    return shown.valid && in.display && !in.angleChanged && !in.selLarge &&
           in.innerFit == was.innerFit && in.sourceW == was.sourceW && in.sourceH == was.sourceH &&
           in.turnedW == was.turnedW && in.turnedH == was.turnedH &&
           in.frameW == shown.out.frameW && in.frameH == shown.out.frameH &&
           in.ratio == shown.out.ratio && in.fit == was.fit && in.adj == was.adj &&
           in.full == was.full && in.screenW == was.screenW && in.screenH == was.screenH &&
           in.pixelRatio == was.pixelRatio;
}

}  // namespace

FrameGeometry ComputeFrameGeometry(const FrameInputs& in) {
    FrameGeometry out;
    const int largestW = LargestFrameSide(in.screenW, WSUB, in.pixelRatio);
    const int largestH = LargestFrameSide(in.screenH, HSUB, in.pixelRatio);

    // The frame to fit. A changed angle under Fit and Adj starts from the
    // frame as it was before the last Adj step, so turning back and forth
    // does not creep.
    int frameW = in.frameW;
    int frameH = in.frameH;
    if (in.display) {
        if (in.full) {
            frameW = largestW;
            frameH = largestH;
        } else if (in.angleChanged && in.fit && in.adj) {
            frameW = in.frameWPre;
            frameH = in.frameHPre;
        }
    }

    // Frame over turned size: the zoom at which the turned source fills
    // each side of the frame.
    const double rX = LimitRatio(frameW * 100.0 / in.turnedW);
    const double rY = LimitRatio(frameH * 100.0 / in.turnedH);
    const bool takeLarger = in.display && in.selLarge && frameW < largestW && frameH < largestH;
    const double chosen = takeLarger ? std::max(rX, rY) : std::min(rX, rY);
    out.ratio = in.fit ? chosen : in.ratio;
    out.frameWPre = frameW;
    out.frameHPre = frameH;
    if (in.adj) {
        frameW = int(in.turnedW * out.ratio / 100);
        frameH = int(in.turnedH * out.ratio / 100);
    }
    // The upper limit comes last, so it wins where the two cross.
    frameW = std::max(frameW, MinSize);
    frameH = std::max(frameH, MinSize);
    if (in.display) {
        frameW = std::min(frameW, largestW);
        frameH = std::min(frameH, largestH);
    } else {
        frameW = std::min(frameW, MaxSize);
        frameH = std::min(frameH, MaxSize);
    }
    out.frameW = frameW;
    out.frameH = frameH;
    PlaceSource(in, out);

    out.windowW = std::max(WADD + frameW, WMIN);
    out.windowH = HADD + frameH;
    return out;
}

FrameGeometry RedrawFrameGeometry(const FrameInputs& in, const ShownFrame& shown) {
    if (!FitsAsShown(in, shown))
        return ComputeFrameGeometry(in);
    FrameGeometry out = shown.out;
    PlaceSource(in, out);
    return out;
}
