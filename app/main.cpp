// The program: the application, the main window, the version box, the event
// loop. The main window is the main form: closing it ends the program.
#include "ABOUT.h"
#include "SDIMAIN.h"

#include "Translations.h"
#include "Unit2.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GlimmoraSpin"));
    InstallJapaneseDesktopTexts();
    InitEngineGlobals();
    InitMainGlobals();
    InitOutputGlobals();

    {
        TSDIAppForm mainWindow;
        TAboutBox aboutBox(&mainWindow);
        mainWindow.show();
        application.exec();
    }
    // Closing the window has freed the picture already; an end by another
    // way (the session ending) has not.
    FreeEngineGlobals();
    return 0;
}
