#pragma once
// The open and save dialogs.
//
// Filter() takes the program's filter text: description and pattern list
// pairs separated by vertical bars, patterns separated by semicolons
// ("BMP画像ファイル (*.bmp)|*.bmp|JPEG画像ファイル (*.jpg)|*.jpg"). FilterIndex()
// counts the pairs from 1; after a confirmed dialog it is the type the user
// chose, and the next showing starts with it. FileName() presets the name
// shown (a bare name or a full path) and is the full path chosen afterwards.
//
// Execute() shows Qt's own (non-native) file dialog modally and returns true
// when the user confirmed. The dialog starts in InitialDir(), else in the
// folder of a FileName() given as a full path, else, as a desktop's dialog
// does when the program names no folder, in the folder of the file last
// chosen in an open or save dialog (kept in the program's settings file, so
// across runs too), else in the working folder. Qt's dialog is used rather
// than the desktop's so that timers tick in its loop and
// PostCancelToActivePopup (Modal.h) can cancel it. The save dialog asks nothing about overwriting:
// the program asks that itself. While a DialogScript is alive, Execute() takes its answer from the
// script instead (DialogScript.h).
#include <QString>
#include <QStringList>

class QWidget;

// The filter text turned into Qt's name filters, one per pair, each
// "description (patterns)" with the patterns separated by blanks. A
// description that already ends with its patterns in parentheses is kept as
// it stands.
QStringList QtNameFilters(const QString& filter);

class TFileDialog {
public:
    explicit TFileDialog(QWidget* owner = nullptr) : owner_(owner) {}
    virtual ~TFileDialog() = default;

    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    QString InitialDir() const { return initialDir_; }
    void SetInitialDir(const QString& dir) { initialDir_ = dir; }
    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    bool Execute();
    // The folder the dialog starts in, as above (empty: the working folder).
    QString StartFolder() const;

protected:
    virtual bool Saving() const = 0;

private:
    QWidget* owner_;
    QString filter_;
    int filterIndex_ = 1;
    QString fileName_;
    QString initialDir_;
    QString title_;
};

// Chooses one existing file.
class TOpenDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;

protected:
    bool Saving() const override { return false; }
};

// Chooses a file name to write; the file need not exist.
class TSaveDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;

protected:
    bool Saving() const override { return true; }
};
