/*
 * Opens modal forms through an active DialogScript or through QDialog::exec, and queues a cancel
 * for the modal widget that is on top.
 */
#include "Modal.h"

#include "DialogScript.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QPointer>

int ShowModal(QDialog* form) {
    if (DialogScript* script = DialogScript::Active())
        return script->TakeForm(*form);
    return form->exec();
}

void PostCancelToActivePopup() {
    QPointer<QWidget> popup = QApplication::activeModalWidget();
    if (popup == nullptr)
        return;
    QMetaObject::invokeMethod(
        qApp,
        [popup] {
            // The popup may have been destroyed before the queued call runs; the QPointer then
            // reads null.
            if (popup == nullptr)
                return;
            if (auto* dialog = qobject_cast<QDialog*>(popup.data()))
                dialog->reject();
            else
                popup->close();
        },
        Qt::QueuedConnection);
}
