// Handlers of the main window's view controls: the zoom, angle, angle-step,
// colour and frame spin buttons, the processing-mode spin edits, and the
// frame-fit radio buttons and check boxes. The step arithmetic lives in
// ViewSteps.cpp; the resets and the quarter turns in ViewResets.cpp.
#include "SDIMAIN.h"
#include "ViewSteps.h"

namespace {

// A change that only the next render has to take into account.
void RedisplayOnceShown(RenderCaller caller) {
    if (DispOnece)
        ImgDisp(0, caller);
}

// A spin edit's setting is taken into the mode globals and shown.
void RedisplayAfter(void (*setting)(), RenderCaller caller) {
    if (!DispOnece)
        return;
    setting();
    ImgDisp(0, caller);
}

}  // namespace

// Processing-mode spin edits. The slide-show interval is read by the timer at
// each tick; its change only rewrites the hint, and only once a file is set.
void TSDIAppForm::SpinEdit_TChange() {
    if (CurrentFile.isEmpty())
        return;
    SpanSet();
}

void TSDIAppForm::SpinEdit_IMChange() {
    RedisplayAfter(
        [] {
            HokanModeSet();
            HokanSet();
        },
        RenderCaller::SpinEdit_IMChange);
}
void TSDIAppForm::SpinEdit_ISChange() {
    RedisplayAfter(HokanSet, RenderCaller::SpinEdit_ISChange);
}
void TSDIAppForm::SpinEdit_EMChange() {
    RedisplayAfter(EdgeSet, RenderCaller::SpinEdit_EMChange);
}
void TSDIAppForm::SpinEdit_AMChange() {
    RedisplayAfter(AveSet, RenderCaller::SpinEdit_AMChange);
}
void TSDIAppForm::SpinEdit_ACChange() {
    RedisplayAfter(AveNumSet, RenderCaller::SpinEdit_ACChange);
}

// Zoom by one decimal digit of the percentage.
void TSDIAppForm::ZInc4Execute() {
    ZoomIncDec(+1000.0);
}
void TSDIAppForm::ZInc3Execute() {
    ZoomIncDec(+100.0);
}
void TSDIAppForm::ZInc2Execute() {
    ZoomIncDec(+10.0);
}
void TSDIAppForm::ZInc1Execute() {
    ZoomIncDec(+1.0);
}
void TSDIAppForm::ZDec4Execute() {
    ZoomIncDec(-1000.0);
}
void TSDIAppForm::ZDec3Execute() {
    ZoomIncDec(-100.0);
}
void TSDIAppForm::ZDec2Execute() {
    ZoomIncDec(-10.0);
}
void TSDIAppForm::ZDec1Execute() {
    ZoomIncDec(-1.0);
}

// Angle by the angle step; the angle step by one decimal digit of degrees.
void TSDIAppForm::RIncExecute() {
    RotateIncDec(+dltdeg);
}
void TSDIAppForm::RDecExecute() {
    RotateIncDec(-dltdeg);
}
void TSDIAppForm::DltRInc4Execute() {
    DltRotateIncDec(+10.0);
}
void TSDIAppForm::DltRIncI3Execute() {
    DltRotateIncDec(+1.0);
}
void TSDIAppForm::DltRInc2Execute() {
    DltRotateIncDec(+0.1);
}
void TSDIAppForm::DltRInc1Execute() {
    DltRotateIncDec(+0.01);
}
void TSDIAppForm::DltRDec4Execute() {
    DltRotateIncDec(-10.0);
}
void TSDIAppForm::DltRDec3Execute() {
    DltRotateIncDec(-1.0);
}
void TSDIAppForm::DltRDec2Execute() {
    DltRotateIncDec(-0.1);
}
void TSDIAppForm::DltRDec1Execute() {
    DltRotateIncDec(-0.01);
}

// Colour shifts by a tenth; sharpening strength by units and tenths.
void TSDIAppForm::YIncExecute() {
    YIncDec(+0.1);
}
void TSDIAppForm::YDecExecute() {
    YIncDec(-0.1);
}
void TSDIAppForm::VIncExecute() {
    VIncDec(+0.1);
}
void TSDIAppForm::VDecExecute() {
    VIncDec(-0.1);
}
void TSDIAppForm::UIncExecute() {
    UIncDec(+0.1);
}
void TSDIAppForm::UDecExecute() {
    UIncDec(-0.1);
}
void TSDIAppForm::EInc2Execute() {
    EIncDec(+1.0);
}
void TSDIAppForm::EDec2Execute() {
    EIncDec(-1.0);
}
void TSDIAppForm::EInc1Execute() {
    EIncDec(+0.1);
}
void TSDIAppForm::EDec1Execute() {
    EIncDec(-0.1);
}

// Frame width and height by hundreds, tens and units of pixels.
void TSDIAppForm::WInc3Execute() {
    HsizeIncDec(+100);
}
void TSDIAppForm::WInc2Execute() {
    HsizeIncDec(+10);
}
void TSDIAppForm::WInc1Execute() {
    HsizeIncDec(+1);
}
void TSDIAppForm::WDec3Execute() {
    HsizeIncDec(-100);
}
void TSDIAppForm::WDec2Execute() {
    HsizeIncDec(-10);
}
void TSDIAppForm::WDec1Execute() {
    HsizeIncDec(-1);
}
void TSDIAppForm::HInc3Execute() {
    VsizeIncDec(+100);
}
void TSDIAppForm::HInc2Execute() {
    VsizeIncDec(+10);
}
void TSDIAppForm::HInc1Execute() {
    VsizeIncDec(+1);
}
void TSDIAppForm::HDec3Execute() {
    VsizeIncDec(-100);
}
void TSDIAppForm::HDec2Execute() {
    VsizeIncDec(-10);
}
void TSDIAppForm::HDec1Execute() {
    VsizeIncDec(-1);
}

// Frame-fit choices: the render reads the radio buttons and check boxes.
void TSDIAppForm::OuterExecute() {
    RedisplayOnceShown(RenderCaller::OuterExecute);
}
void TSDIAppForm::InnerExecute() {
    RedisplayOnceShown(RenderCaller::InnerExecute);
}
void TSDIAppForm::FitExecute() {
    RedisplayOnceShown(RenderCaller::FitExecute);
}
void TSDIAppForm::AdjExecute() {
    RedisplayOnceShown(RenderCaller::AdjExecute);
}
void TSDIAppForm::FullExecute() {
    RedisplayOnceShown(RenderCaller::FullExecute);
}
