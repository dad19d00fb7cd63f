// Handlers of the reset buttons and of the quarter-turn and mirror tool
// buttons of the main window.
#include "SDIMAIN.h"

#include "FrameSize.h"
#include "SysUtils.h"

namespace {

// The turn replaces the source picture itself, so it stays under every
// later angle, zoom and setting until the next load.
void TurnSource(int type, RenderCaller caller) {
    if (!DispOnece)
        return;
    Rotate90(bmp0, bmp0, type);
    ImgDisp(0, caller);
}

}  // namespace

// The angle reset needs only a current file, not a displayed picture.
void TSDIAppForm::OrgRExecute() {
    if (CurrentFile.isEmpty())
        return;
    fltdeg = 0.0;
    Edit_RC->SetText(FloatToStrF(fltdeg, ffFixed, 5, 2));
    ImgDisp(0, RenderCaller::OrgRExecute);
}

void TSDIAppForm::OrgPExecute() {
    if (!DispOnece)
        return;
    dX0 = 0;
    dY0 = 0;
    ImgDisp(0, RenderCaller::OrgPExecute);
}

// The zoom is set before Fit goes off, so the render that unchecking Fit
// runs is already at 100 percent.
void TSDIAppForm::OrgExecute() {
    if (!DispOnece)
        return;
    ratio = 100.0;
    CheckBox_Fit->SetChecked(false);
    ImgDisp(0, RenderCaller::OrgExecute);
}

// The coefficients are zeroed before the pass count, so the render that the
// count's change handler runs already shows them off.
void TSDIAppForm::RstExecute() {
    if (!DispOnece)
        return;
    CoefY = 0.0;
    CoefU = 0.0;
    CoefV = 0.0;
    CoefE = 0.0;
    SpinEdit_AC->SetValue(0);
    Edit_YC->SetText(FloatToStrF(CoefY, ffFixed, 2, 1));
    Edit_UC->SetText(FloatToStrF(CoefU, ffFixed, 2, 1));
    Edit_VC->SetText(FloatToStrF(CoefV, ffFixed, 2, 1));
    Edit_EC->SetText(FloatToStrF(CoefE, ffFixed, 2, 1));
    ImgDisp(0, RenderCaller::RstExecute);
}

void TSDIAppForm::RotateLClick() {
    TurnSource(TurnLeft, RenderCaller::RotateLClick);
}
void TSDIAppForm::RotateRClick() {
    TurnSource(TurnRight, RenderCaller::RotateRClick);
}
void TSDIAppForm::ReverseUDClick() {
    TurnSource(MirrorTopBottom, RenderCaller::ReverseUDClick);
}
void TSDIAppForm::ReverseLRClick() {
    TurnSource(MirrorLeftRight, RenderCaller::ReverseLRClick);
}
