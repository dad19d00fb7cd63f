#pragma once
// The version box: product and word size, version, copyright and a one-line
// description. Created hidden at start-up, shown modally by Button_V.
#include "ui_ABOUT.h"

#include <QDialog>

class TAboutBox : public QDialog, public Ui::ABOUT {
public:
    explicit TAboutBox(QWidget* owner = nullptr);
    ~TAboutBox() override;

protected:
    // Centred on the screen at every showing, not on the main window.
    void showEvent(QShowEvent* event) override;
};

extern TAboutBox* AboutBox;
