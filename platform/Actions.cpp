/*
 * Wraps QAction so that OnExecute runs when a linked control or a window shortcut triggers it, and
 * builds cut, copy and paste actions that act on the focused line edit.
 */
#include "Actions.h"

#include "ExceptionHandling.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

TAction::TAction(QObject* parent) : QAction(parent) {
    // With window context, the shortcut fires while any widget inside the window the action was
    // added to has the focus.
    setShortcutContext(Qt::WindowShortcut);
    connect(this, &QAction::triggered, this, [this] { RaiseEvent(OnExecute); });
}

void TAction::AddTo(QWidget* window) {
    window->addAction(this);
}

void TAction::Execute() {
    if (OnExecute)
        OnExecute();
}

bool IsWindowShortcut(const QWidget* widget, const QKeyEvent* key) {
    // Only an enabled action whose whole shortcut equals the pressed combination counts.
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : widget->window()->actions())
        if (action->isEnabled() && action->shortcut() == pressed)
            return true;
    return false;
}

namespace {

// The edit that has the focus, if any.
QLineEdit* FocusedEdit() {
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

template <class Edit>
void MakeEditAction(TAction* action, QKeySequence::StandardKey key, Edit operation) {
    action->SetShortCut(QKeySequence(key));
    // The focused edit is looked up each time the action runs. When another kind of widget has the
    // focus, nothing happens.
    action->OnExecute = [operation] {
        if (QLineEdit* edit = FocusedEdit())
            (edit->*operation)();
    };
}

}  // namespace

TEditCut::TEditCut(QObject* parent) : TAction(parent) {
    MakeEditAction(this, QKeySequence::Cut, &QLineEdit::cut);
}

TEditCopy::TEditCopy(QObject* parent) : TAction(parent) {
    MakeEditAction(this, QKeySequence::Copy, &QLineEdit::copy);
}

TEditPaste::TEditPaste(QObject* parent) : TAction(parent) {
    MakeEditAction(this, QKeySequence::Paste, &QLineEdit::paste);
}
