// The display pipeline: every picture shown or written out is rendered here
// from bmp0, the view settings, the fit check boxes and the screen.
//
// A render works in three pixel spaces, one step after the other:
//   source  bmp0's size, and that size turned by the angle at zoom 100
//           (CnvSize);
//   frame   the rendered picture: its size and zoom fitted from the turned
//           size, and the offsets that place the source in it, counted in
//           source pixels (ComputeFrameGeometry, FrameGeometry.h); then the
//           passes fill it (ImgCnv);
//   window  the window resized around the frame, in the screen's device
//           pixels and then in Qt's logical ones (ResizeWindow).
#include "SDIMAIN.h"

#include "FrameGeometry.h"
#include "ImgCnv.h"
#include "PictureWork.h"
#include "Stopwatch.h"
#include "SysUtils.h"
#include "Unit2.h"

#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

TStopwatch sw;

// Image1 holds an output render's frame itself, not a copy of it.
bool imageSharesFrame = false;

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
    const qreal pixelRatio = window->devicePixelRatioF();
    const int frameW = int(std::ceil((xsizeF - WADD) / pixelRatio));
    const int frameH = int(std::ceil((ysizeF - HADD) / pixelRatio));
    window->resize(std::max(WADD + frameW, WMIN), HADD + frameH);
    KeepOnScreen(window);
}

// The rest of the view an output render changes on its way: the zoom, the
// offsets, the frame before the Adj step and the angle of the last render.
// An output render puts them back with the angle and the frame, so that an
// output task leaves the view as it found it and the redraw after it shows
// the same frame again.
struct ViewFit {
    double ratio = 0, predeg = 0;
    int dX = 0, dY = 0, xsizeIpre = 0, ysizeIpre = 0;
};
ViewFit viewFitSwap;

// The last display render and what it was fitted from.
ShownFrame shownFrame;

}  // namespace

void ForgetShownFrame() {
    shownFrame = ShownFrame();
    viewFitSwap = ViewFit();
}

void PushParm(int dispMode) {
    fltdegSwap = fltdeg;
    xsizeISwap = xsizeI;
    ysizeISwap = ysizeI;
    if (dispMode >= 0)
        return;
    viewFitSwap = ViewFit{ratio, predeg, dX, dY, xsizeIpre, ysizeIpre};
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
    ratio = viewFitSwap.ratio;
    predeg = viewFitSwap.predeg;
    dX = viewFitSwap.dX;
    dY = viewFitSwap.dY;
    xsizeIpre = viewFitSwap.xsizeIpre;
    ysizeIpre = viewFitSwap.ysizeIpre;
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

namespace {

// The passes alternate between two frames; each pass writes every pixel of
// its destination, so no copy between them is needed. The frames outlive the
// render: a redraw of the same size reuses their memory instead of paying
// for fresh pages of a frame that may be 300 MB. Returns the frame that holds
// the result.
const TBitmap* RunPasses() {
    static TBitmap frameA, frameB;
    for (TBitmap* frame : {&frameA, &frameB}) {
        // A frame of another size goes before the new one is taken (its
        // pixels would only be overwritten), so no frame lives twice.
        if (frame->Width() != xsizeI || frame->Height() != ysizeI)
            frame->SetSize(0, 0);
        frame->SetSize(xsizeI, ysizeI);
        frame->SetPixelFormat(pf24bit);
    }
    TBitmap* work = &frameA;
    TBitmap* result = &frameB;
    auto pass = [&](int number, TBitmap* source, TBitmap* destination) {
        ImgCnv(number, source, destination, fltdeg, XSIZE0, YSIZE0, xsizeI, ysizeI);
    };
    pass(1, bmp0, work);
    // Without a smoothing filter pass 2 would only copy the frame, as would
    // pass 3 without sharpening.
    if (!PassKeepsFrame(2, XSIZE0, YSIZE0)) {
        for (int i = 0; i < AveNum; ++i) {
            pass(2, work, result);
            std::swap(work, result);
        }
    }
    if (!PassKeepsFrame(3, XSIZE0, YSIZE0)) {
        pass(3, work, result);
        std::swap(work, result);
    }
    pass(4, work, result);
    return result;
}

// Sets the view geometry globals for this render: the frame, the zoom, the
// offsets and, for a display render, the window size.
void FitFrame(int dispMode, int screenW, int screenH) {
    const bool display = dispMode >= 0;
    const TSDIAppForm* form = SDIAppForm;
    FrameInputs in;
    in.display = display;
    in.sourceW = XSIZE0;
    in.sourceH = YSIZE0;
    CnvSize(fltdeg, XSIZE0, YSIZE0, &in.turnedW, &in.turnedH);
    in.frameW = xsizeI;
    in.frameH = ysizeI;
    in.frameWPre = xsizeIpre;
    in.frameHPre = ysizeIpre;
    in.angleChanged = !(fltdeg == predeg);
    in.innerFit = form->RadioButton_Inner->Checked();
    in.ratio = ratio;
    in.panX = dX0;
    in.panY = dY0;
    in.fit = form->CheckBox_Fit->Checked();
    in.adj = form->CheckBox_Adj->Checked();
    in.full = form->CheckBox_Full->Checked();
    in.selLarge = SelLarge != 0;
    in.screenW = screenW;
    in.screenH = screenH;
    in.pixelRatio = form->devicePixelRatioF();

    const FrameGeometry out =
        dispMode == 0 ? RedrawFrameGeometry(in, shownFrame) : ComputeFrameGeometry(in);
    if (display)
        shownFrame = ShownFrame{true, in, out};
    ratio = out.ratio;
    xsizeIpre = out.frameWPre;
    ysizeIpre = out.frameHPre;
    xsizeI = out.frameW;
    ysizeI = out.frameH;
    dX = out.dX;
    dY = out.dY;
    if (display) {
        xsizeF = out.windowW;
        ysizeF = out.windowH;
    }
}

}  // namespace

void ImgDisp(int dispMode, RenderCaller caller) {
    // Nothing is loaded yet (the angle reset may ask before the first picture).
    if (bmp0 == nullptr || bmp0->Empty())
        return;
    const PictureWork rendering;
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
    FitFrame(dispMode, screenW, screenH);
    DebugPrint(caller);

    // An output frame (up to 300 MB) goes to Image1 without a copy, for the
    // output task to write. The next render lets it go first, so that it
    // writes into that frame instead of forcing a copy of it; the view takes
    // a copy, so that a redraw writes into frames that nothing else holds.
    if (imageSharesFrame) {
        form->Image1->Picture()->Assign(nullptr);
        imageSharesFrame = false;
    }
    const TBitmap* result = RunPasses();
    ResizeWindow(form);
    form->Image1->SetSize(xsizeI, ysizeI);
    if (display) {
        form->Image1->Picture()->Assign(result);
    } else {
        form->Image1->Picture()->Share(result);
        imageSharesFrame = true;
    }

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
