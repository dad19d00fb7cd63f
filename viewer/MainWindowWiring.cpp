// Every event of the main window and the handler it runs, in one table, in
// the order of the controls on the form. A control not listed here runs
// nothing yet.
#include "SDIMAIN.h"

#include "DropTarget.h"
#include "SystemClose.h"

// Called once from the constructor, after the controls exist and before the start values are
// shown. Once it has run, dropped files reach their handler.
void TSDIAppForm::WireEvents() {
    // Runs a handler of this window.
    auto run = [this](void (TSDIAppForm::*handler)()) {
        // The member pointer is captured by value: it is a parameter of run and ends when run
        // returns, while this closure is kept by the control.
        return [this, handler] { (this->*handler)(); };
    };

    // ---- Controls that run an action -----------------------------------
    ToolButton1->SetAction(FileOpen1);
    // A tool button with an action runs whatever that action's OnExecute is bound to below, so the
    // button and its action share one handler.
    ToolButton2->SetAction(FileSave1);
    ToolButton3->SetAction(FileSave2);
    ToolButton4->SetAction(FilePrint1);
    ToolButton5->SetAction(ReverseLR);
    ToolButton6->SetAction(ReverseUD);
    ToolButton7->SetAction(RotateL);
    ToolButton8->SetAction(RotateR);
    ToolButton9->SetAction(FileDelete1);
    Button_OP->SetAction(OrgP);
    Button_O->SetAction(Org);
    Button_OR->SetAction(OrgR);
    Button_R->SetAction(Rst);
    Button_Ci->SetAction(Clipin);
    Button_Co->SetAction(Clipout);
    // The Full box runs through its action, so its click ends in FullExecute like any other
    // action.
    CheckBox_Full->SetAction(Full);

    // ---- Window ----------------------------------------------------------
    RouteSystemClose(this, run(&TSDIAppForm::SysCloseCommand));

    // ---- Version box -------------------------------------------------------
    Button_V->OnClick = run(&TSDIAppForm::Button_VClick);

    // ---- Picture input -------------------------------------------------------
    FileOpen1->OnExecute = run(&TSDIAppForm::FileOpen1Execute);
    // ClipinExecute does nothing during a slide show or when the clipboard holds no bitmap.
    Clipin->OnExecute = run(&TSDIAppForm::ClipinExecute);
    // Timer2 is switched on by ChkOpenOnece just before the open dialog runs for a first picture
    // taller than YsizeLimit. Its handler switches it off again, so it fires once per such start.
    Timer2->OnTimer = run(&TSDIAppForm::Timer2Timer);
    // WMDropFiles loads only when exactly one path is dropped, and not during a slide show.
    AcceptDroppedFiles(this, [this](const QStringList& paths) { WMDropFiles(paths); });

    // ---- View controls -------------------------------------------------------
    ReverseLR->OnExecute = run(&TSDIAppForm::ReverseLRClick);
    ReverseUD->OnExecute = run(&TSDIAppForm::ReverseUDClick);
    RotateL->OnExecute = run(&TSDIAppForm::RotateLClick);
    RotateR->OnExecute = run(&TSDIAppForm::RotateRClick);
    // Each spin button binds its up and down clicks to the matching pair of handlers, one step
    // size per button.
    SpinButton_R0->OnUpClick = run(&TSDIAppForm::RIncExecute);
    SpinButton_R0->OnDownClick = run(&TSDIAppForm::RDecExecute);
    SpinButton_R4->OnUpClick = run(&TSDIAppForm::DltRInc4Execute);
    SpinButton_R4->OnDownClick = run(&TSDIAppForm::DltRDec4Execute);
    SpinButton_R3->OnUpClick = run(&TSDIAppForm::DltRIncI3Execute);
    SpinButton_R3->OnDownClick = run(&TSDIAppForm::DltRDec3Execute);
    SpinButton_R2->OnUpClick = run(&TSDIAppForm::DltRInc2Execute);
    SpinButton_R2->OnDownClick = run(&TSDIAppForm::DltRDec2Execute);
    SpinButton_R1->OnUpClick = run(&TSDIAppForm::DltRInc1Execute);
    SpinButton_R1->OnDownClick = run(&TSDIAppForm::DltRDec1Execute);
    OrgP->OnExecute = run(&TSDIAppForm::OrgPExecute);
    Org->OnExecute = run(&TSDIAppForm::OrgExecute);
    OrgR->OnExecute = run(&TSDIAppForm::OrgRExecute);
    Rst->OnExecute = run(&TSDIAppForm::RstExecute);
    // The inner button's checked state is also read by the frame-fit query set in the constructor,
    // which sizes a turned frame.
    RadioButton_Outer->OnClick = run(&TSDIAppForm::OuterExecute);
    RadioButton_Inner->OnClick = run(&TSDIAppForm::InnerExecute);
    // ImgGetSub checks Fit, Adj and Full on each load. A box that was off runs its handler then,
    // which renders the new picture.
    CheckBox_Fit->OnClick = run(&TSDIAppForm::FitExecute);
    CheckBox_Adj->OnClick = run(&TSDIAppForm::AdjExecute);
    Full->OnExecute = run(&TSDIAppForm::FullExecute);
    SpinButton_Z4->OnUpClick = run(&TSDIAppForm::ZInc4Execute);
    SpinButton_Z4->OnDownClick = run(&TSDIAppForm::ZDec4Execute);
    SpinButton_Z3->OnUpClick = run(&TSDIAppForm::ZInc3Execute);
    SpinButton_Z3->OnDownClick = run(&TSDIAppForm::ZDec3Execute);
    SpinButton_Z2->OnUpClick = run(&TSDIAppForm::ZInc2Execute);
    SpinButton_Z2->OnDownClick = run(&TSDIAppForm::ZDec2Execute);
    SpinButton_Z1->OnUpClick = run(&TSDIAppForm::ZInc1Execute);
    SpinButton_Z1->OnDownClick = run(&TSDIAppForm::ZDec1Execute);
    SpinButton_W3->OnUpClick = run(&TSDIAppForm::WInc3Execute);
    SpinButton_W3->OnDownClick = run(&TSDIAppForm::WDec3Execute);
    SpinButton_W2->OnUpClick = run(&TSDIAppForm::WInc2Execute);
    SpinButton_W2->OnDownClick = run(&TSDIAppForm::WDec2Execute);
    SpinButton_W1->OnUpClick = run(&TSDIAppForm::WInc1Execute);
    SpinButton_W1->OnDownClick = run(&TSDIAppForm::WDec1Execute);
    SpinButton_H3->OnUpClick = run(&TSDIAppForm::HInc3Execute);
    SpinButton_H3->OnDownClick = run(&TSDIAppForm::HDec3Execute);
    SpinButton_H2->OnUpClick = run(&TSDIAppForm::HInc2Execute);
    SpinButton_H2->OnDownClick = run(&TSDIAppForm::HDec2Execute);
    SpinButton_H1->OnUpClick = run(&TSDIAppForm::HInc1Execute);
    SpinButton_H1->OnDownClick = run(&TSDIAppForm::HDec1Execute);
    SpinButton_Y1->OnUpClick = run(&TSDIAppForm::YIncExecute);
    SpinButton_Y1->OnDownClick = run(&TSDIAppForm::YDecExecute);
    // While the user types, these OnChange handlers can receive any integer. The ModeSettings
    // functions they reach use the value as read, with AveNumSet as the exception: it falls back
    // to 0 outside 0 to 5.
    SpinEdit_T->OnChange = run(&TSDIAppForm::SpinEdit_TChange);
    SpinEdit_IM->OnChange = run(&TSDIAppForm::SpinEdit_IMChange);
    SpinEdit_IS->OnChange = run(&TSDIAppForm::SpinEdit_ISChange);
    SpinEdit_EM->OnChange = run(&TSDIAppForm::SpinEdit_EMChange);
    SpinButton_E2->OnUpClick = run(&TSDIAppForm::EInc2Execute);
    SpinButton_E2->OnDownClick = run(&TSDIAppForm::EDec2Execute);
    SpinButton_E1->OnUpClick = run(&TSDIAppForm::EInc1Execute);
    SpinButton_E1->OnDownClick = run(&TSDIAppForm::EDec1Execute);
    SpinEdit_AM->OnChange = run(&TSDIAppForm::SpinEdit_AMChange);
    SpinEdit_AC->OnChange = run(&TSDIAppForm::SpinEdit_ACChange);
    SpinButton_V1->OnUpClick = run(&TSDIAppForm::VIncExecute);
    SpinButton_V1->OnDownClick = run(&TSDIAppForm::VDecExecute);
    SpinButton_U1->OnUpClick = run(&TSDIAppForm::UIncExecute);
    SpinButton_U1->OnDownClick = run(&TSDIAppForm::UDecExecute);
    // The mouse handlers need the button, shift state and position, so they are bound with their
    // own closures rather than through run.
    Image1->OnMouseDown = [this](TMouseButton button, TShiftState shift, int x, int y) {
        Image1MouseDown(button, shift, x, y);
    };
    Image1->OnMouseUp = [this](TMouseButton button, TShiftState shift, int x, int y) {
        Image1MouseUp(button, shift, x, y);
    };

    // ---- Stepping, slide show, deleting ----------------------------------------
    Button_BF->OnClick = run(&TSDIAppForm::Button_BFClick);
    Button_FW->OnClick = run(&TSDIAppForm::Button_FWClick);
    Button_SP->OnClick = run(&TSDIAppForm::Button_SPClick);
    Button_SE->OnClick = run(&TSDIAppForm::Button_SEClick);
    // Timer1 is switched off together with Timer2 in SysCloseCommand before bmp0 is freed.
    Timer1->OnTimer = run(&TSDIAppForm::Timer1Timer);
    FileDelete1->OnExecute = run(&TSDIAppForm::FileDelete1Execute);

    // ---- Output ------------------------------------------------------------------
    FileSave1->OnExecute = run(&TSDIAppForm::FileSave1Execute);
    FileSave2->OnExecute = run(&TSDIAppForm::FileSave2Execute);
    Clipout->OnExecute = run(&TSDIAppForm::ClipoutExecute);
    // Printing, like saving and copying out, is reached both from its tool button and from this
    // action.
    FilePrint1->OnExecute = run(&TSDIAppForm::FilePrint1Execute);
}
