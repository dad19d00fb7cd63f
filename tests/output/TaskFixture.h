#pragma once
// A main window showing a picture, ready for an output task driven through
// its action, with the settings dialog and the save and print dialogs
// scripted and a temporary folder for the files written.
#include "OutputFixture.h"

#include "ExceptionHandling.h"
#include "MessageBox.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

struct TaskTest : OutputTest {
    TaskTest() {
        // A 100 x 50 picture shown 1:1 in a frame of its size.
        LoadTestPicture(100, 50);
        Boxes(false, false, false);
        xsizeI = 100;
        ysizeI = 50;
        ImgDisp(2, RenderCaller::ImgGetSub);
    }

    // The next showing of the settings dialog is closed with its OK button.
    void ConfirmSettings() {
        script.OperateForm([](QDialog& shown) { static_cast<TForm2&>(shown).Button_OK->click(); });
    }
    // Runs an action as a click does: an error that leaves it is shown in
    // the default error box.
    static void Run(TAction* action) {
        RunGuarded([action] { action->Execute(); });
    }
    // Puts a small picture into Image1, which only a render replaces.
    void Mark() { RenderInto(3, 3); }
    bool Marked() const { return Rendered()->Width() == 3; }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // The error boxes shown.
    QStringList Errors() const {
        QStringList errors;
        for (const ShownWindow& shown : script.Shown())
            if (shown.kind == ShownWindow::Kind::MessageBox && (shown.type & MB_ICONERROR))
                errors << shown.text;
        return errors;
    }

    QTemporaryDir dir;
};
