// The program: the application, the main window, the version box, the output
// settings dialog, the event loop. The main window is the main form: closing
// it ends the program.
#include "ABOUT.h"
#include "SDIMAIN.h"
#include "Unit2.h"

#include "Translations.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GlimmoraSpin"));
    InstallJapaneseDesktopTexts();

    TSDIAppForm mainWindow;
    TAboutBox aboutBox(&mainWindow);
    TForm2 form2(&mainWindow);
    mainWindow.show();
    application.exec();
    return 0;
}
