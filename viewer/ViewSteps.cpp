#include "ViewSteps.h"

#include "SDIMAIN.h"
#include "SysUtils.h"
#include "ViewLimits.h"

namespace {

// The shape of every shown step: add, bring the sum back into its range,
// show it in its edit, redisplay.
void StepShown(double& value, double step, double (*limit)(double), TEdit* edit, int precision,
               int digits, RenderCaller caller) {
    if (!DispOnece)
        return;
    value = limit(value + step);
    edit->SetText(FloatToStrF(value, ffFixed, precision, digits));
    ImgDisp(0, caller);
}

double HoldYUV(double value) {
    return HoldToLimits(value, MinCoefYUV, MaxCoefYUV);
}
double HoldE(double value) {
    return HoldToLimits(value, MinCoefE, MaxCoefE);
}

// A frame step asks for a frame of its own size: Full would override it, and
// with Fit off Adj would fit the frame back to the picture, so both go off
// first (each redisplays when it was on). The side is read after those
// renders and handed on unlimited; the render holds it to its range.
void FrameIncDec(int& side, int step, RenderCaller caller) {
    if (!DispOnece)
        return;
    TSDIAppForm* form = SDIAppForm;
    form->CheckBox_Full->SetChecked(false);
    if (!form->CheckBox_Fit->Checked())
        form->CheckBox_Adj->SetChecked(false);
    side += step;
    // A wider or taller frame with Fit and Adj on should grow the picture to
    // the new side, which needs the larger of the two fit ratios.
    SelLarge = form->CheckBox_Fit->Checked() && form->CheckBox_Adj->Checked() && step > 0 ? 1 : 0;
    ImgDisp(0, caller);
}

}  // namespace

void ZoomIncDec(double step) {
    if (!DispOnece)
        return;
    // A fitted zoom would be recomputed by the render; the step means the
    // user takes the zoom over from here.
    SDIAppForm->CheckBox_Fit->SetChecked(false);
    ratio = HoldToLimits(ratio + step, MinRatio, MaxRatio);
    ImgDisp(0, RenderCaller::ZoomIncDec);
}

void RotateIncDec(double step) {
    StepShown(fltdeg, step, WrapDegree, SDIAppForm->Edit_RC, 5, 2, RenderCaller::RotateIncDec);
}

void DltRotateIncDec(double step) {
    StepShown(dltdeg, step, LimitDltDegree, SDIAppForm->Edit_RD, 4, 2,
              RenderCaller::DltRotateIncDec);
}

void YIncDec(double step) {
    StepShown(CoefY, step, HoldYUV, SDIAppForm->Edit_YC, 2, 1, RenderCaller::YIncDec);
}
void VIncDec(double step) {
    StepShown(CoefV, step, HoldYUV, SDIAppForm->Edit_VC, 2, 1, RenderCaller::VIncDec);
}
void UIncDec(double step) {
    StepShown(CoefU, step, HoldYUV, SDIAppForm->Edit_UC, 2, 1, RenderCaller::UIncDec);
}
// The sharpening strength reaches two digits before the point.
void EIncDec(double step) {
    StepShown(CoefE, step, HoldE, SDIAppForm->Edit_EC, 3, 1, RenderCaller::EIncDec);
}

void HsizeIncDec(int step) {
    FrameIncDec(xsizeI, step, RenderCaller::HsizeIncDec);
}
void VsizeIncDec(int step) {
    FrameIncDec(ysizeI, step, RenderCaller::VsizeIncDec);
}
