/*
 * Keeps the one live script in a file-level pointer that the constructor sets and the destructor
 * clears, so the platform's modal windows find it through Active(). Each queuing method appends to
 * the queue for its kind, and each Take method takes from the front of that queue. Answers are
 * therefore used in the order queued within each kind, while every window shown is appended to
 * shown_ in the order it appeared.
 */
#include "DialogScript.h"

#include "Exception.h"

#include <QDialog>

namespace {
DialogScript* active = nullptr;
}

DialogScript::DialogScript() {
    // The throw comes before the pointer is set, and a constructor that throws runs no destructor,
    // so the script already live stays active.
    if (active != nullptr)
        throw Exception(QStringLiteral("Only one dialog script may run at a time"));
    active = this;
}

DialogScript::~DialogScript() {
    active = nullptr;
}

DialogScript* DialogScript::Active() {
    return active;
}

DialogScript& DialogScript::Answer(int id) {
    answers_.push_back(id);
    return *this;
}

DialogScript& DialogScript::ChooseFile(const QString& path, int filterIndex) {
    files_.push_back(FileAnswer{true, path, filterIndex});
    return *this;
}

DialogScript& DialogScript::CancelFile() {
    files_.push_back(FileAnswer{});
    return *this;
}

DialogScript& DialogScript::ConfirmPrint(const QString& pdfPath) {
    prints_.push_back(PrintAnswer{true, pdfPath, QString()});
    return *this;
}

DialogScript& DialogScript::ConfirmPrintToQueue(const QString& queue) {
    prints_.push_back(PrintAnswer{true, QString(), queue});
    return *this;
}

DialogScript& DialogScript::CancelPrint() {
    prints_.push_back(PrintAnswer{});
    return *this;
}

DialogScript& DialogScript::OperateForm(std::function<void(QDialog&)> operate) {
    forms_.push_back(std::move(operate));
    return *this;
}

QStringList DialogScript::MessageTexts() const {
    QStringList texts;
    for (const ShownWindow& shown : shown_)
        if (shown.kind == ShownWindow::Kind::MessageBox)
            texts << shown.text;
    return texts;
}

// Counts all four queues, so a nonzero result after a test means some queued answer was never
// taken.
int DialogScript::Unused() const {
    return int(answers_.size() + files_.size() + prints_.size() + forms_.size());
}

int DialogScript::TakeMessageBox(ShownWindow shown) {
    // With nothing queued, the result stays the closed-without-a-button answer that the caller
    // set.
    if (!answers_.empty()) {
        shown.result = answers_.front();
        answers_.pop_front();
    }
    shown_.push_back(shown);
    return shown.result;
}

namespace {

// Records a dialog and takes the next queued answer of its kind; with none
// queued the dialog is cancelled.
template <class Answer>
Answer TakeNext(std::deque<Answer>& queue, ShownWindow shown, std::vector<ShownWindow>& record) {
    // A value-initialised answer is unconfirmed, so an empty queue gives a cancelled dialog with
    // result 0.
    Answer answer{};
    if (!queue.empty()) {
        answer = queue.front();
        queue.pop_front();
    }
    shown.result = answer.confirmed ? 1 : 0;
    record.push_back(shown);
    return answer;
}

}  // namespace

DialogScript::FileAnswer DialogScript::TakeFileDialog(ShownWindow shown) {
    return TakeNext(files_, shown, shown_);
}

DialogScript::PrintAnswer DialogScript::TakePrintDialog(ShownWindow shown) {
    return TakeNext(prints_, shown, shown_);
}

int DialogScript::TakeForm(QDialog& form) {
    ShownWindow shown;
    shown.kind = ShownWindow::Kind::Form;
    shown.caption = form.windowTitle();
    // Starting at 0 means a form that operate leaves open without a button reports 0.
    form.setResult(0);
    if (!forms_.empty()) {
        std::function<void(QDialog&)> operate = std::move(forms_.front());
        forms_.pop_front();
        form.show();
        // The recording comes first so that windows the operation opens
        // (message boxes of the form) follow the form in Shown().
        const size_t at = shown_.size();
        shown_.push_back(shown);
        operate(form);
        form.hide();
        // The entry is updated by index because windows recorded during operate may reallocate
        // shown_.
        shown_[at].result = form.result();
        return form.result();
    }
    shown_.push_back(shown);
    return 0;
}
