/*
 * Keeps the one version box reachable through AboutBox, which is set when a box is built, and
 * fills and shows that box when the version button is clicked; Button_VClick uses AboutBox
 * directly, so a box must exist by then.
 */
#include "ABOUT.h"

#include "SDIMAIN.h"

#include "Modal.h"
#include "Screens.h"

#include <QShowEvent>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    AboutBox = this;
    setupUi(this);
    OKButton->SetModalResult(1);
}

TAboutBox::~TAboutBox() {
    // A newer box that has since taken AboutBox keeps it.
    if (AboutBox == this)
        AboutBox = nullptr;
}

void TAboutBox::showEvent(QShowEvent* event) {
    // A window restored by the desktop keeps where the user put it.
    if (!event->spontaneous())
        CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TSDIAppForm::Button_VClick() {
    AboutBox->ProductName->SetCaption(QStringLiteral("製品名：GlimmoraSpin(") + OS +
                                      QStringLiteral(")"));
    AboutBox->Version->SetCaption(QStringLiteral("バージョン 1.00"));
    AboutBox->Copyright->SetCaption(QStringLiteral(GS_COPYRIGHT));
    AboutBox->Comments->SetCaption(QStringLiteral(GS_DESCRIPTION));
    ShowModal(AboutBox);
}
