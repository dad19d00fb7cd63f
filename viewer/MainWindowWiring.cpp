// Every event of the main window and the handler it runs, in one table, in
// the order of the controls on the form. A control not listed here runs
// nothing yet.
#include "SDIMAIN.h"

#include "SystemClose.h"

void TSDIAppForm::WireEvents() {
    // Runs a handler of this window.
    auto run = [this](void (TSDIAppForm::*handler)()) {
        return [this, handler] { (this->*handler)(); };
    };

    // ---- Controls that run an action -----------------------------------
    ToolButton1->SetAction(FileOpen1);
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
    CheckBox_Full->SetAction(Full);

    // ---- Window ----------------------------------------------------------
    RouteSystemClose(this, run(&TSDIAppForm::SysCloseCommand));

    // ---- Version box -------------------------------------------------------
    Button_V->OnClick = run(&TSDIAppForm::Button_VClick);

    // ---- Picture input -------------------------------------------------------

    // ---- View controls -------------------------------------------------------

    // ---- Stepping, slide show, deleting ----------------------------------------

    // ---- Output ------------------------------------------------------------------
}
