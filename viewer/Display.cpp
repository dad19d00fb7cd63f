// The display pipeline: every picture shown or written out is rendered here
// from bmp0, the view settings, the fit check boxes and the screen.
#include "SDIMAIN.h"

#include "ImgCnv.h"
#include "Stopwatch.h"
#include "SysUtils.h"
#include "Unit2.h"

#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

TStopwatch sw;

// An output frame keeps its sides unless the output angle lies nearer to 90
// or 270 degrees than to 0, 180 or 360; the diagonals 45 and 225 keep them,
// 135 and 315 exchange them.
bool OutputKeepsSides(double a) {
    if (a > 270.001)
        return 44.999 > 360 - a;
    if (a > 180.001)
        return 45.001 > a - 180;
    if (a > 90.001)
        return 44.999 > 180 - a;
    return 45.001 > a;
}

// A ratio that is no number (a frame of 0 over a turned size of 0) counts as
// below the lowest zoom, so the offsets always have a finite zoom to divide by.
double LimitRatio(double r) {
    if (!(r >= MinRatio))
        return MinRatio;
    if (r > MaxRatio)
        return MaxRatio;
    return r;
}

// Puts the view's angle and frame back when an output render ends, also
// when it ends by an exception.
struct ViewRestore {
    int dispMode;
    bool done = false;
    ~ViewRestore() {
        if (!done)
            PopParm(dispMode);
    }
};

// A window that has grown past the right or bottom edge of its screen moves
// back onto it, as far as the screen's top left corner allows.
void KeepOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const int left =
        std::max(free.left(), frame.left() + std::min(0, free.right() - frame.right()));
    const int top = std::max(free.top(), frame.top() + std::min(0, free.bottom() - frame.bottom()));
    if (left != frame.left() || top != frame.top())
        window->move(left, top);
}

// Gives the window the size of the last display render. The frame inside it
// is in screen pixels and the window in Qt's logical pixels: on a
// high-resolution screen (ratio above 1) the frame takes fewer of them.
void ResizeWindow(QWidget* window) {
    const qreal ratio = window->devicePixelRatioF();
    const int frameW = int(std::ceil((xsizeF - WADD) / ratio));
    const int frameH = int(std::ceil((ysizeF - HADD) / ratio));
    window->resize(std::max(WADD + frameW, WMIN), HADD + frameH);
    KeepOnScreen(window);
}

}  // namespace

void PushParm(int dispMode) {
    fltdegSwap = fltdeg;
    xsizeISwap = xsizeI;
    ysizeISwap = ysizeI;
    if (dispMode >= 0)
        return;
    fltdeg = Form2Deg;
    if (OutputKeepsSides(fltdeg)) {
        xsizeI = Form2Xsize;
        ysizeI = Form2Ysize;
    } else {
        xsizeI = Form2Ysize;
        ysizeI = Form2Xsize;
    }
}

void PopParm(int dispMode) {
    if (dispMode >= 0)
        return;
    fltdeg = fltdegSwap;
    xsizeI = xsizeISwap;
    ysizeI = ysizeISwap;
}

void StartTime() {
    sw = TStopwatch::Create();
    sw.Start();
    ComTime = QStringLiteral(" Time: 処理中");
}

// Minutes, seconds and hundredths (truncated) for a render under an hour.
QString ComTimeText(const TTimeSpan& elapsed) {
    return QStringLiteral(" Time: ") + elapsed.ToString().mid(3, 8);
}

QString ZoomText(double percent) {
    return FloatToStrF(percent, ffFixed, 5, 0) + QStringLiteral("%");
}

void StopTime() {
    sw.Stop();
    ComTime = ComTimeText(sw.Elapsed());
}

void ImgDisp(int dispMode, RenderCaller caller) {
    // Nothing is loaded yet (the angle reset may ask before the first picture).
    if (bmp0 == nullptr || bmp0->Empty())
        return;
    TSDIAppForm* form = SDIAppForm;
    const bool display = dispMode >= 0;

    int screenW = 0, screenH = 0;
    SelScreen(&screenW, &screenH);
    PushParm(dispMode);
    ViewRestore restore{dispMode};
    StartTime();

    XSIZE0 = bmp0->Width();
    YSIZE0 = bmp0->Height();
    ComSize = QStringLiteral(" (") + IntToStr(XSIZE0) + QStringLiteral("x") + IntToStr(YSIZE0) +
              QStringLiteral(")");
    int turnedW = 0, turnedH = 0;
    CnvSize(fltdeg, XSIZE0, YSIZE0, &turnedW, &turnedH);

    const bool fit = form->CheckBox_Fit->Checked();
    const bool adj = form->CheckBox_Adj->Checked();
    const bool full = form->CheckBox_Full->Checked();
    const int largestW = screenW - WSUB;
    const int largestH = screenH - HSUB;

    if (display) {
        // A changed angle under Fit and Adj starts from the frame as it was
        // before the last Adj step, so turning back and forth does not creep.
        const bool angleChanged = !(fltdeg == predeg);
        if (full) {
            xsizeI = largestW;
            ysizeI = largestH;
        } else if (angleChanged && fit && adj) {
            xsizeI = xsizeIpre;
            ysizeI = ysizeIpre;
        }
    }

    const double rX = LimitRatio(xsizeI * 100.0 / turnedW);
    const double rY = LimitRatio(ysizeI * 100.0 / turnedH);
    const bool takeLarger = display && SelLarge != 0 && xsizeI < largestW && ysizeI < largestH;
    const double chosen = takeLarger ? std::max(rX, rY) : std::min(rX, rY);
    if (fit)
        ratio = chosen;
    xsizeIpre = xsizeI;
    ysizeIpre = ysizeI;
    if (adj) {
        xsizeI = int(turnedW * ratio / 100);
        ysizeI = int(turnedH * ratio / 100);
    }
    xsizeI = std::max(xsizeI, MinSize);
    ysizeI = std::max(ysizeI, MinSize);
    if (display) {
        xsizeI = std::min(xsizeI, largestW);
        ysizeI = std::min(ysizeI, largestH);
    } else {
        xsizeI = std::min(xsizeI, MaxSize);
        ysizeI = std::min(ysizeI, MaxSize);
    }
    dX = int((xsizeI * 100 / ratio - XSIZE0) * 0.5) + dX0;
    dY = int((ysizeI * 100 / ratio - YSIZE0) * 0.5) + dY0;

    DebugPrint(caller);

    if (display) {
        xsizeF = std::max(WADD + xsizeI, WMIN);
        ysizeF = HADD + ysizeI;
    }

    // The passes alternate between two frames; each pass writes every pixel
    // of its destination, so no copy between them is needed. The frames
    // outlive the render: a redraw of the same size reuses their memory
    // instead of paying for fresh pages of a frame that may be 300 MB.
    static TBitmap frameA, frameB;
    for (TBitmap* frame : {&frameA, &frameB}) {
        frame->SetSize(xsizeI, ysizeI);
        frame->SetPixelFormat(pf24bit);
    }
    TBitmap* work = &frameA;
    TBitmap* result = &frameB;
    auto pass = [&](int number, TBitmap* source, TBitmap* destination) {
        ImgCnv(number, source, destination, fltdeg, XSIZE0, YSIZE0, xsizeI, ysizeI);
    };
    pass(1, bmp0, work);
    for (int i = 0; i < AveNum; ++i) {
        pass(2, work, result);
        std::swap(work, result);
    }
    pass(3, work, result);
    std::swap(work, result);
    pass(4, work, result);

    ResizeWindow(form);
    form->Image1->SetSize(xsizeI, ysizeI);
    form->Image1->Picture()->Assign(result);

    form->Edit_ZC->SetText(ZoomText(ratio));
    form->Edit_W->SetText(IntToStr(xsizeI));
    form->Edit_H->SetText(IntToStr(ysizeI));

    // The render that ends a drag keeps the probed position in the caption.
    if (mouse_down)
        mouse_down = false;
    else
        ComPos.clear();

    StopTime();
    FormCapDisp();

    if (dispMode != 0)
        DispOnece = true;
    SelLarge = 0;
    predeg = fltdeg;
    restore.done = true;
    PopParm(dispMode);
}
