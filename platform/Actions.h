#pragma once
// TAction: a command with a caption, hint, icon and keyboard shortcut, run by
// the controls linked to it and by its shortcut.
//
// A shortcut works without any menu: AddTo(window) registers the action with
// the window, so the shortcut acts wherever the focus is inside that window.
// OnExecute runs guarded when the shortcut or a linked control triggers the
// action; Execute() runs it directly (exceptions reach the caller).
#include <QAction>
#include <QKeySequence>

#include <functional>

class QKeyEvent;

class TAction : public QAction {
    Q_OBJECT

public:
    explicit TAction(QObject* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    QKeySequence ShortCut() const { return shortcut(); }
    void SetShortCut(const QKeySequence& keys) { setShortcut(keys); }
    // Registers the action with a window, so that its shortcut works there.
    void AddTo(QWidget* window);

    // Runs OnExecute now (nothing when it is not set).
    void Execute();

    std::function<void()> OnExecute;
};

// True when a key press is the shortcut of an enabled action of the window
// that holds widget. Edits let such keys go to the window (Ctrl+A runs the
// window's action rather than selecting the edit's text), as the program's
// shortcuts take precedence over the focused control's own keys.
bool IsWindowShortcut(const QWidget* widget, const QKeyEvent* key);

// The standard edit actions: cut, copy and paste act on the edit that has
// the focus (a QLineEdit or TEdit) and do nothing otherwise. Their shortcuts
// are Ctrl+X, Ctrl+C and Ctrl+V.
class TEditCut : public TAction {
    Q_OBJECT

public:
    explicit TEditCut(QObject* parent = nullptr);
};

class TEditCopy : public TAction {
    Q_OBJECT

public:
    explicit TEditCopy(QObject* parent = nullptr);
};

class TEditPaste : public TAction {
    Q_OBJECT

public:
    explicit TEditPaste(QObject* parent = nullptr);
};
