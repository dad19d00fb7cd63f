#pragma once
// The scene every engine benchmark times: a 6000 x 4000 picture turned by 30
// degrees into its outer frame (7198 x 6466) at zoom 100, and the render's
// passes on it as the display pipeline runs them.
#include "ImgCnv.h"

#include <string_view>

namespace bench {

constexpr int SourceW = 6000;
constexpr int SourceH = 4000;
constexpr double Degrees = 30.0;

// Short names of the interpolations, in the order of HokanModes.
inline constexpr const char* HokanLabels[] = {"nearest",  "bilinear", "bicubic4", "bicubic6",
                                              "lanczos4", "lanczos6", "spline4",  "spline6"};

struct Scene {
    TBitmap source, work, result;
    int frameW = 0, frameH = 0;

    Scene() {
        source.SetPixelFormat(pf24bit);
        source.SetSize(SourceW, SourceH);
        // Smooth ramps with a fine pattern on top, so every kernel has
        // something to do.
        for (int y = 0; y < SourceH; ++y) {
            unsigned char* row = source.ScanLine(y);
            for (int x = 0; x < SourceW; ++x) {
                row[3 * x] = static_cast<unsigned char>((x ^ y) & 255);
                row[3 * x + 1] = static_cast<unsigned char>(y * 255 / SourceH);
                row[3 * x + 2] = static_cast<unsigned char>(x * 255 / SourceW);
            }
        }
        CnvSize(Degrees, SourceW, SourceH, &frameW, &frameH);
        // The view the display pipeline sets up for zoom 100 and no pan.
        ratio = 100.0;
        xsizeI = frameW;
        ysizeI = frameH;
        dX = static_cast<int>((frameW * 100 / ratio - SourceW) * 0.5);
        dY = static_cast<int>((frameH * 100 / ratio - SourceH) * 0.5);
        for (TBitmap* frame : {&work, &result}) {
            frame->SetWidth(frameW);
            frame->SetHeight(frameH);
            frame->SetPixelFormat(pf24bit);
        }
        ResetModes();
        SetEngineWorkers(0);
        Pass(1, &source, &work);
    }

    // The start-up settings: bicubic 4 x 4, no smoothing, sharpening
    // strength 0, no colour shift.
    static void ResetModes() {
        Hokan = QString::fromUtf16(HokanModes[2].name);
        Ave = QString::fromUtf16(AveModes[0].name);
        Edge = QString::fromUtf16(EdgeModes[5].name);
        CoefY = CoefU = CoefV = CoefE = 0.0;
    }

    // Selects the interpolation by its short name; false for an unknown one.
    static bool SelectHokan(std::string_view label) {
        for (size_t m = 0; m < HokanModes.size(); ++m) {
            if (label == HokanLabels[m]) {
                Hokan = QString::fromUtf16(HokanModes[m].name);
                return true;
            }
        }
        return false;
    }

    void Pass(int pass, TBitmap* from, TBitmap* to) {
        ImgCnv(pass, from, to, Degrees, SourceW, SourceH, frameW, frameH);
    }

    // The render at the current settings with no smoothing pass, as the
    // display pipeline runs it: resampling, sharpening unless it would keep
    // the frame, then the grey mask, each pass from the frame the one before
    // wrote into the other.
    void DefaultRender() {
        Pass(1, &source, &work);
        TBitmap* frame = &work;
        if (!PassKeepsFrame(3, SourceW, SourceH)) {
            Pass(3, &work, &result);
            frame = &result;
        }
        Pass(4, frame, frame == &work ? &result : &work);
    }
};

}  // namespace bench
