#pragma once
// Scripting of the modal windows for tests.
//
// While a DialogScript object is alive, no modal window opens and nothing
// blocks: MessageBoxW, TOpenDialog/TSaveDialog::Execute, TPrintDialog::Execute
// and ShowModal each record what they would have shown and take the next
// answer queued for their kind, in the order queued:
//
//     DialogScript script;
//     script.Answer(IDYES);                       // next message box: Yes
//     script.ChooseFile("/tmp/out.png", 5);       // next file dialog: OK, 5th type
//     script.ConfirmPrint("/tmp/job.pdf");        // next print dialog: OK, to PDF
//     script.ConfirmPrintToQueue("office");       // next print dialog: OK, to a queue
//     script.OperateForm([](QDialog& form) { ... click its OK button ... });
//     ... run the code under test ...
//     EXPECT_EQ(script.MessageTexts(), QStringList{"...を削除しますか？"});
//
// With nothing queued for its kind a window gives its "closed" answer: a
// message box DefaultAnswer(type), a file or print dialog is cancelled, a
// form is closed without a button (result 0). Only one script may be alive
// at a time. Without a live script the real window opens and waits for a
// user, so a test keeps one alive wherever the code may show a window.
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

struct ShownWindow {
    enum class Kind { MessageBox, OpenDialog, SaveDialog, PrintDialog, Form };
    Kind kind = Kind::MessageBox;
    QWidget* owner = nullptr;  // message box: the owner passed
    QString caption;           // message box caption, dialog title, form title
    QString text;              // message box text
    unsigned type = 0;         // message box flags (MB_...)
    QString filter;            // file dialog: the Filter text as given
    QString fileName;          // file dialog: FileName preset when shown
    int filterIndex = 0;       // file dialog: FilterIndex preset when shown
    QString folder;            // file dialog: the folder it starts in
    int result = 0;            // the answer given: an ID... for a message box,
                               // 1 confirmed / 0 cancelled for a dialog, the
                               // form's result for a form
};

class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Next message box answers id (IDOK, IDYES, IDNO, IDCANCEL).
    DialogScript& Answer(int id);
    // Next open or save dialog is confirmed with path; filterIndex is the
    // chosen file type, counted from 1 (0 keeps the dialog's FilterIndex).
    DialogScript& ChooseFile(const QString& path, int filterIndex = 0);
    // Next open or save dialog is cancelled.
    DialogScript& CancelFile();
    // Next print dialog is confirmed; the job is printed to a PDF file.
    DialogScript& ConfirmPrint(const QString& pdfPath);
    // Next print dialog is confirmed with the print system's queue chosen.
    DialogScript& ConfirmPrintToQueue(const QString& queue);
    // Next print dialog is cancelled.
    DialogScript& CancelPrint();
    // Next ShowModal(form): the form is shown without a modal loop, operate
    // runs (it may click buttons that close the form), the form is hidden and
    // ShowModal returns the form's result.
    DialogScript& OperateForm(std::function<void(QDialog&)> operate);

    // Everything shown, in order.
    const std::vector<ShownWindow>& Shown() const { return shown_; }
    // The texts of the message boxes shown, in order.
    QStringList MessageTexts() const;
    // Answers queued but not yet taken.
    int Unused() const;

    // The live script, or nullptr. Used by the platform's modal windows.
    static DialogScript* Active();

    // Used by the platform's modal windows: record what is shown and take the
    // next answer of that kind. A message box comes with its result set to the
    // answer it gives when closed without a button; a queued answer replaces it.
    int TakeMessageBox(ShownWindow shown);
    struct FileAnswer {
        bool confirmed = false;
        QString path;
        int filterIndex = 0;
    };
    FileAnswer TakeFileDialog(ShownWindow shown);
    struct PrintAnswer {
        bool confirmed = false;
        QString pdfPath;
        QString queue;  // instead of a file
    };
    PrintAnswer TakePrintDialog(ShownWindow shown);
    // Returns the form's result.
    int TakeForm(QDialog& form);

private:
    std::deque<int> answers_;
    std::deque<FileAnswer> files_;
    std::deque<PrintAnswer> prints_;
    std::deque<std::function<void(QDialog&)>> forms_;
    std::vector<ShownWindow> shown_;
};
