#include "ViewSteps.h"

#include "SDIMAIN.h"
#include "SysUtils.h"
#include "ViewLimits.h"

// callerTag of each render names the control that asked for it in the
// render log; the numbers are shared with the other calling places.
namespace {

void CoefIncDec(double& coef, double step, double lower, double upper, TEdit* edit,
                int precision, int callerTag)
{
    if (!DispOnece)
        return;
    coef = HoldToLimits(coef + step, lower, upper);
    edit->SetText(FloatToStrF(coef, ffFixed, precision, 1));
    ImgDisp(0, callerTag);
}

// A frame step asks for a frame of its own size: Full would override it, and
// with Fit off Adj would fit the frame back to the picture, so both go off
// first (each redisplays when it was on). The side is read after those
// renders and handed on unlimited; the render holds it to its range.
void FrameIncDec(int& side, int step, int callerTag)
{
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
    ImgDisp(0, callerTag);
}

} // namespace

void ZoomIncDec(double step)
{
    if (!DispOnece)
        return;
    // A fitted zoom would be recomputed by the render; the step means the
    // user takes the zoom over from here.
    SDIAppForm->CheckBox_Fit->SetChecked(false);
    ratio = HoldToLimits(ratio + step, MinRatio, MaxRatio);
    ImgDisp(0, 13);
}

void RotateIncDec(double step)
{
    if (!DispOnece)
        return;
    fltdeg = WrapDegree(fltdeg + step);
    SDIAppForm->Edit_RC->SetText(FloatToStrF(fltdeg, ffFixed, 5, 2));
    ImgDisp(0, 33);
}

void DltRotateIncDec(double step)
{
    if (!DispOnece)
        return;
    dltdeg = LimitDltDegree(dltdeg + step);
    SDIAppForm->Edit_RD->SetText(FloatToStrF(dltdeg, ffFixed, 4, 2));
    ImgDisp(0, 34);
}

void YIncDec(double step) { CoefIncDec(CoefY, step, MinCoefYUV, MaxCoefYUV, SDIAppForm->Edit_YC, 2, 23); }
void VIncDec(double step) { CoefIncDec(CoefV, step, MinCoefYUV, MaxCoefYUV, SDIAppForm->Edit_VC, 2, 24); }
void UIncDec(double step) { CoefIncDec(CoefU, step, MinCoefYUV, MaxCoefYUV, SDIAppForm->Edit_UC, 2, 25); }
// The sharpening strength reaches two digits before the point.
void EIncDec(double step) { CoefIncDec(CoefE, step, MinCoefE, MaxCoefE, SDIAppForm->Edit_EC, 3, 26); }

void HsizeIncDec(int step) { FrameIncDec(xsizeI, step, 35); }
void VsizeIncDec(int step) { FrameIncDec(ysizeI, step, 36); }
