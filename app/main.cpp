// The program: the application, the main window, the version box, the output
// settings dialog, the event loop. The main window is the main form: closing
// it ends the program.
#include "ABOUT.h"
#include "DecodeReuse.h"
#include "SDIMAIN.h"
#include "Unit2.h"

#include "Translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QtGlobal>

namespace {

// Both lacks leave a program that works, so they are only reported: an
// installation missing a package shows up on the terminal instead of as
// English dialog buttons or blank tool buttons nobody can explain.
void WarnWithoutJapaneseDesktopTexts() {
    qWarning("GlimmoraSpin: Qt's Japanese translation qtbase_ja.qm is missing from %s "
             "(package qt6-translations-l10n); Qt's dialogs show English texts.",
             qUtf8Printable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

void WarnIfIconsCannotBeDrawn(const QWidget& window) {
    if (window.windowIcon().pixmap(32).isNull())
        qWarning("GlimmoraSpin: the program's SVG icons cannot be drawn "
                 "(Qt's SVG support, package libqt6svg6, is missing).");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // A picture named on the command line decodes while the window is built.
    // (After the application: the first thread to use Qt is its main thread.)
    if (const QStringList arguments = QCoreApplication::arguments().mid(1); arguments.size() == 1)
        DecodeAhead(arguments.first());
    QApplication::setApplicationName(QStringLiteral("GlimmoraSpin"));
    // Lets the desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("glimmoraspin"));
    if (!InstallJapaneseDesktopTexts())
        WarnWithoutJapaneseDesktopTexts();
    InitEngineGlobals();
    InitMainGlobals();
    InitOutputGlobals();

    {
        TSDIAppForm mainWindow;
        WarnIfIconsCannotBeDrawn(mainWindow);
        TAboutBox aboutBox(&mainWindow);
        TForm2 form2(&mainWindow);
        mainWindow.show();
        application.exec();
    }
    // Closing the window has freed the picture already; an end by another
    // way (the session ending) has not.
    FreeEngineGlobals();
    return 0;
}
