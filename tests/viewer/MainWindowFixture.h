#pragma once
// A fresh main window over globals at their start values, for each test.
#include "ABOUT.h"
#include "ImgCnv.h"
#include "SDIMAIN.h"
#include "Unit2.h"

// WaitUntil and the printing of texts in failures.
#include "../platform/UiTestSupport.h"

#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <memory>

// Puts every global that a render or a handler reads back to its start value.
inline void ResetMainGlobals() {
    InitEngineGlobals();
    InitMainGlobals();
    InitOutputGlobals();
}

// Sets a check box without running its handler, as a test's own setting.
inline void SetBox(QAbstractButton* box, bool checked) {
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

// A w x h picture whose pixel (x, y) has blue x, green y and red 200.
inline void LoadTestPicture(int w, int h) {
    bmp0->SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        unsigned char* row = bmp0->ScanLine(y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = static_cast<unsigned char>(x);
            row[3 * x + 1] = static_cast<unsigned char>(y);
            row[3 * x + 2] = 200;
        }
    }
}

struct MainWindowTest : ::testing::Test {
    MainWindowTest() {
        ResetMainGlobals();
        form = std::make_unique<TSDIAppForm>();
        about = std::make_unique<TAboutBox>(form.get());
    }
    ~MainWindowTest() override {
        about.reset();
        form.reset();
        ResetMainGlobals();
        FreeEngineGlobals();
    }

    // Fit, Adj and Full as a load leaves them, or as the test wants them.
    void Boxes(bool fit, bool adj, bool full) {
        SetBox(form->CheckBox_Fit, fit);
        SetBox(form->CheckBox_Adj, adj);
        SetBox(form->CheckBox_Full, full);
    }

    std::unique_ptr<TSDIAppForm> form;
    std::unique_ptr<TAboutBox> about;
};
