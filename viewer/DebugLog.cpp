// A log with one line per render, for tracing the frame and zoom rules. It
// is switched off (DebugNo 0); with 1 all renders go into one file in the
// program's state folder, with 2 the renders of each save go beside it.
#include "SDIMAIN.h"

#include <QDir>
#include <QFile>

namespace {

// $XDG_STATE_HOME/GlimmoraSpin/debug.txt, by default under ~/.local/state.
QString SharedLogPath() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    const QString folder = state + QStringLiteral("/GlimmoraSpin");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/debug.txt");
}

void OpenLog(const QString& path) {
    w1 = std::fopen(QFile::encodeName(path).constData(), "wt");
}

}  // namespace

void DebugOpen(int kind, int mode) {
    if (DebugNo == 1 && kind == 1) {
        OpenLog(SharedLogPath());
    } else if (DebugNo == 2 && kind == 1) {
        OpenLog(OutDir + (mode == 2 ? QStringLiteral("/debug.txt") : QStringLiteral("_debug.txt")));
    } else if (DebugNo == 2 && kind == 2) {
        if (w1 != nullptr)
            std::fclose(w1);
        w1 = nullptr;
    }
}

void DebugPrint(RenderCaller caller) {
    if (w1 == nullptr)
        return;
    const bool savedRender =
        caller == RenderCaller::FileSaveOne || caller == RenderCaller::FileSaveSeries;
    if (DebugNo == 1 || (DebugNo == 2 && savedRender))
        std::fprintf(w1, "%2d %4d %4d %4d %4d %10.6f %10.6f\n", static_cast<int>(caller), xsizeI,
                     ysizeI, dX, dY, fltdeg, ratio);
}
