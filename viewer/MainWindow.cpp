// The main window: its preparation at start-up, the caption, and closing.
#include "SDIMAIN.h"

#include "SysUtils.h"

// The form's icons are bundled into this library; a static library needs
// its resources registered by hand.
static void LoadFormResources() {
    Q_INIT_RESOURCE(icons);
}

TSDIAppForm::TSDIAppForm(QWidget* owner) : QWidget(owner) {
    LoadFormResources();
    // Code called from here reaches the window through SDIAppForm.
    SDIAppForm = this;
    setupUi(this);
    move(197, 111);  // the designed place on the screen
    CreateComponents();
    ApplySpinEditDesign();
    WireEvents();

    setWindowTitle(QStringLiteral("GlimmoraSpin(") + OS + QStringLiteral(")"));
    Edit_RC->SetText(FloatToStrF(fltdeg, ffFixed, 4, 2));
    Edit_RD->SetText(FloatToStrF(dltdeg, ffFixed, 4, 2));
    Edit_ZC->SetText(FloatToStrF(ratio, ffFixed, 5, 0) + QStringLiteral("%"));
    SpanSet();
    HokanModeSet();
    HokanSet();
    EdgeSet();
    AveSet();
    AveNumSet();
    Button_SE->SetEnabled(false);
    Button_SP->SetEnabled(!Button_SE->Enabled());
    FormCapDisp();
    // Dropped files are accepted from here on: the wiring has bound the drop
    // route to its handler.

    // ---- the command-line file opens here, before the debug log ----

    DebugOpen(1, 0);
}

TSDIAppForm::~TSDIAppForm() {
    if (SDIAppForm == this)
        SDIAppForm = nullptr;
}

void TSDIAppForm::SysCloseCommand() {
    // The program ends with the window: no timer may load into the freed
    // picture while the application winds down.
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    delete bmp0;
    bmp0 = nullptr;
    close();
}

void FormCapDisp() {
    SDIAppForm->setWindowTitle(QStringLiteral("GlimmoraSpin(") + OS + QStringLiteral(") ") +
                               ExtractFileName(CurrentFile) + ComSize + ComPos + ComSlide + ComTime);
}
