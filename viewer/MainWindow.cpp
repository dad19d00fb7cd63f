// The main window: its preparation at start-up, the caption, and closing.
#include "SDIMAIN.h"

#include "FrameSize.h"
#include "PictureInput.h"
#include "SysUtils.h"

#include <QCoreApplication>

// The form's icons are bundled into this library; a static library needs
// its resources registered by hand, once.
static void LoadFormResources() {
    static bool loaded = false;
    if (loaded)
        return;
    Q_INIT_RESOURCE(icons);
    loaded = true;
}

TSDIAppForm::TSDIAppForm(QWidget* owner) : QWidget(owner) {
    LoadFormResources();
    // Code called from here reaches the window through SDIAppForm.
    SDIAppForm = this;
    setupUi(this);
    move(197, 111);  // the designed place on the screen
    // The engine sizes a turned frame by the fit chosen here.
    SetFrameFitQuery([this] { return RadioButton_Inner->Checked(); });
    CreateComponents();
    ApplySpinEditDesign();
    WireEvents();

    setWindowTitle(QStringLiteral("GlimmoraSpin(") + OS + QStringLiteral(")"));
    Edit_RC->SetText(FloatToStrF(fltdeg, ffFixed, 4, 2));
    Edit_RD->SetText(FloatToStrF(dltdeg, ffFixed, 4, 2));
    Edit_ZC->SetText(ZoomText(ratio));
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
    OpenCommandLineFile(QCoreApplication::arguments().mid(1));

    DebugOpen(1, 0);
}

TSDIAppForm::~TSDIAppForm() {
    if (SDIAppForm != this)
        return;
    SetFrameFitQuery(nullptr);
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
                               ExtractFileName(CurrentFile) + ComSize + ComPos + ComSlide +
                               ComTime);
}
