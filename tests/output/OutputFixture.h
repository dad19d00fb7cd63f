#pragma once
// A fresh main window, version box and settings dialog over globals at their
// start values, for each test of the output unit.
#include "../viewer/MainWindowFixture.h"

#include "DialogScript.h"
#include "Unit2.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

struct OutputTest : MainWindowTest {
    OutputTest() { dialog = std::make_unique<TForm2>(form.get()); }
    ~OutputTest() override { dialog.reset(); }

    // Puts a w x h picture into Image1, as an output render leaves it:
    // pixel (x, y) has blue 3x, green 5y and red x + y (each modulo 256).
    void RenderInto(int w, int h) {
        TBitmap picture;
        picture.SetSize(w, h);
        for (int y = 0; y < h; ++y) {
            unsigned char* row = picture.ScanLine(y);
            for (int x = 0; x < w; ++x) {
                row[3 * x] = static_cast<unsigned char>(3 * x);
                row[3 * x + 1] = static_cast<unsigned char>(5 * y);
                row[3 * x + 2] = static_cast<unsigned char>(x + y);
            }
        }
        form->Image1->Picture()->Assign(&picture);
    }
    // Puts a w x h picture of fine noise into Image1: every quantiser of a
    // JPEG then costs bytes, so a file grows with its quality.
    void RenderNoise(int w, int h) {
        TBitmap picture;
        picture.SetSize(w, h);
        FillNoise(picture);
        form->Image1->Picture()->Assign(&picture);
    }
    // Every byte of the picture from one fixed run of a linear
    // congruential generator: the same noise in every run.
    static void FillNoise(TBitmap& picture) {
        unsigned state = 12345;
        for (int y = 0; y < picture.Height(); ++y)
            for (int i = 0; i < 3 * picture.Width(); ++i) {
                state = state * 1103515245u + 12345u;
                picture.ScanLine(y)[i] = static_cast<unsigned char>(state >> 16);
            }
    }
    const TBitmap* Rendered() const { return form->Image1->Picture()->Bitmap(); }

    // Shows the dialog for task as DispForm2 does and operates it while it is
    // shown; what the operation leaves open closes as with the close box.
    void ShowDialog(int task, const std::function<void(TForm2&)>& operate) {
        script.OperateForm([&](QDialog&) { operate(*dialog); });
        DispForm2(task);
    }

    DialogScript script;  // no window of a test waits for a user
    std::unique_ptr<TForm2> dialog;
};

inline QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}
