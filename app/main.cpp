// The program: the application, the main window, the version box, the event
// loop. The main window is the main form: closing it ends the program.
#include "ABOUT.h"
#include "SDIMAIN.h"

#include "Translations.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GlimmoraSpin"));
    InstallJapaneseDesktopTexts();

    TSDIAppForm mainWindow;
    TAboutBox aboutBox(&mainWindow);
    mainWindow.show();
    application.exec();
    return 0;
}
