#pragma once
// What the benchmarks that drive the program's windows share: a large test
// picture, the main window showing it, and a main() on Qt's offscreen
// platform with a 1920 x 1080 screen (unless QT_QPA_PLATFORM says
// otherwise), so that display frames are those of a common desktop: a
// picture is fitted into at most 1720 x 900 pixels.
#include "Bitmap.h"
#include "SDIMAIN.h"
#include "Unit2.h"

#include <QApplication>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <memory>

inline constexpr int PictureWidth = 6000;
inline constexpr int PictureHeight = 4000;

// A PictureWidth x PictureHeight picture of busy colour patterns.
inline void FillPicture(TBitmap* bitmap) {
    bitmap->SetSize(PictureWidth, PictureHeight);
    bitmap->SetPixelFormat(pf24bit);
    for (int y = 0; y < PictureHeight; ++y) {
        unsigned char* row = bitmap->ScanLine(y);
        for (int x = 0; x < PictureWidth; ++x) {
            row[3 * x] = static_cast<unsigned char>(x * 7 + y);
            row[3 * x + 1] = static_cast<unsigned char>(y * 3);
            row[3 * x + 2] = static_cast<unsigned char>(x ^ y);
        }
    }
}

// The window with the picture displayed as a load leaves it (Fit, Adj and
// Full on) and the start-up interpolation, bicubic 4x4.
inline std::unique_ptr<TSDIAppForm> ShowLargePicture() {
    InitEngineGlobals();
    InitMainGlobals();
    InitOutputGlobals();
    auto form = std::make_unique<TSDIAppForm>();
    form->show();
    FillPicture(bmp0);
    CurrentFile = QStringLiteral("/pictures/large.png");
    form->CheckBox_Fit->SetChecked(true);
    form->CheckBox_Adj->SetChecked(true);
    form->CheckBox_Full->SetChecked(true);
    ImgDisp(6, RenderCaller::ImgGetSub);
    return form;
}

inline int RunDesktopBenchmarks(int argc, char** argv) {
    QTemporaryFile screens;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screens.open()) {
        screens.write(R"({"screens":[{"name":"desktop","x":0,"y":0,"width":1920,"height":1080,)"
                      R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toUtf8());
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
