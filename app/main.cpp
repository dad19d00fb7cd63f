// The program: the application, the main window, the version box, the event
// loop. The main window is the main form: closing it ends the program.
#include "ABOUT.h"
#include "DecodeReuse.h"
#include "SDIMAIN.h"

#include "Translations.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // A picture named on the command line decodes while the window is built.
    // (After the application: the first thread to use Qt is its main thread.)
    if (argc == 2)
        DecodeAhead(QString::fromLocal8Bit(argv[1]));
    QApplication::setApplicationName(QStringLiteral("GlimmoraSpin"));
    InstallJapaneseDesktopTexts();

    TSDIAppForm mainWindow;
    TAboutBox aboutBox(&mainWindow);
    mainWindow.show();
    application.exec();
    return 0;
}
