// The program: the application, the main window, the version box, the event
// loop.
#include "ABOUT.h"
#include "SDIMAIN.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TSDIAppForm mainWindow;
    TAboutBox aboutBox(&mainWindow);
    mainWindow.show();
    application.exec();
    return 0;
}
