/*
 * Implements the program's message box on top of QMessageBox. The type flags are split into a
 * button set (low four bits) and an icon (next four bits), and each is mapped to Qt's terms. While
 * a DialogScript is active, nothing is shown: the script gets a record of the box, with its
 * default answer filled in. Otherwise the buttons are added in display order with Japanese labels,
 * and the first one becomes the default. The answer is the id of the clicked button, or
 * DefaultAnswer when none matches.
 */
#include "MessageBox.h"

#include "DialogScript.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// For example, MB_YESNOCANCEL | MB_ICONWARNING (0x33) gives 0x03 here and 0x30 from Icon.
unsigned Buttons(unsigned type) {
    return type & 0x0F;
}
unsigned Icon(unsigned type) {
    return type & 0xF0;
}

QMessageBox::Icon QtIcon(unsigned type) {
    switch (Icon(type)) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    // Any other value in the icon bits, 0 included, shows no icon.
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonSpec {
    QMessageBox::StandardButton qt;
    int id;
    const char16_t* text;
};

// The buttons in the order shown, with the labels of a Japanese desktop.
std::vector<ButtonSpec> ButtonsOf(unsigned type) {
    const ButtonSpec ok{QMessageBox::Ok, IDOK, u"OK"};
    const ButtonSpec cancel{QMessageBox::Cancel, IDCANCEL, u"キャンセル"};
    const ButtonSpec yes{QMessageBox::Yes, IDYES, u"はい(&Y)"};
    const ButtonSpec no{QMessageBox::No, IDNO, u"いいえ(&N)"};
    switch (Buttons(type)) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    // Any unlisted button value, MB_OK among them, gives the single OK button.
    default: return {ok};
    }
}

}  // namespace

int DefaultAnswer(unsigned type) {
    switch (Buttons(type)) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
    }
}

int MessageBoxW(QWidget* owner, const QString& text, const QString& caption, unsigned type) {
    if (DialogScript* script = DialogScript::Active()) {
        ShownWindow shown;
        shown.kind = ShownWindow::Kind::MessageBox;
        shown.owner = owner;
        shown.caption = caption;
        shown.text = text;
        shown.type = type;
        shown.result = DefaultAnswer(type);
        return script->TakeMessageBox(shown);
    }
    if (owner == nullptr)
        owner = QApplication::activeWindow();
    QMessageBox box(QtIcon(type), caption, text, QMessageBox::NoButton, owner);
    box.setWindowModality(Qt::ApplicationModal);
    std::vector<std::pair<QAbstractButton*, int>> answers;
    for (const ButtonSpec& spec : ButtonsOf(type)) {
        QPushButton* button = box.addButton(spec.qt);
        button->setText(QString::fromUtf16(spec.text));
        answers.emplace_back(button, spec.id);
    }
    // ButtonsOf always returns at least one button, so front() exists; the first button (OK or
    // Yes) is the one Enter presses.
    box.setDefaultButton(static_cast<QPushButton*>(answers.front().first));
    box.exec();
    for (const auto& [button, id] : answers)
        if (box.clickedButton() == button)
            return id;
    // Reached when clickedButton matches none of the added buttons, so the box answers as if it
    // had been closed without a button.
    return DefaultAnswer(type);
}
