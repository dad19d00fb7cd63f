#pragma once
// Files dropped on a window from the desktop. AcceptDroppedFiles registers
// window as a drop target: a drag that brings only local files is accepted,
// and the drop hands the list of their paths (as the desktop gives them,
// full paths) to handler. The handler runs guarded, after the drop has been
// accepted, so a message box it shows does not hold up the desktop.
#include <QStringList>

#include <functional>

class QWidget;

using TDropFilesHandler = std::function<void(const QStringList& paths)>;

// Registers (handler set) or unregisters (handler empty) the window.
void AcceptDroppedFiles(QWidget* window, TDropFilesHandler handler);
