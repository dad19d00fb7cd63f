/*
 * Turns the exception being handled into a text and shows it in an error box, guarding the showing
 * itself.
 */
#include "ExceptionHandling.h"

#include "Exception.h"
#include "MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <exception>
#include <new>

QString CurrentExceptionMessage() {
    try {
        // Rethrowing the current exception sorts it by type; Exception and bad_alloc come before
        // std::exception, which would otherwise catch both.
        throw;
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void ShowCurrentException() noexcept {
    try {
        QString message = CurrentExceptionMessage();
        // A modal dialog comes first so that the box stacks above it; the owner may still be null.
        QWidget* owner = QApplication::activeModalWidget();
        if (owner == nullptr)
            owner = QApplication::activeWindow();
        MessageBoxW(owner, message, QGuiApplication::applicationDisplayName(),
                    MB_OK | MB_ICONERROR);
    } catch (...) {
        // Nothing is left to report with; the program goes on.
    }
}
