// The main window's components that are not widgets of its form file: the
// actions with their shortcuts, the file and print dialogs and the timers,
// and the design values of the spin edits.
#include "SDIMAIN.h"

#include <QIcon>

namespace {

struct ActionDesign {
    TAction* TSDIAppForm::*action;
    const char16_t* caption;
    const char* shortcut;
    const char* icon;
};

// Each action's caption shows only on a button or check box linked to it.
constexpr ActionDesign actionDesigns[] = {
    {&TSDIAppForm::FileOpen1, u"画像を開く(&O)", "Ctrl+O", ":/icons/open.svg"},
    {&TSDIAppForm::FileSave1, u"表示画像保存(&S)", "Ctrl+S", ":/icons/save.svg"},
    {&TSDIAppForm::FileSave2, u"全体画像保存(&A)", "Ctrl+A", ":/icons/save-series.svg"},
    {&TSDIAppForm::FilePrint1, u"画像を印刷(&P)", "Ctrl+P", ":/icons/print.svg"},
    {&TSDIAppForm::ReverseLR, u"左右反転", nullptr, ":/icons/mirror-lr.svg"},
    {&TSDIAppForm::ReverseUD, u"上下反転", nullptr, ":/icons/mirror-ud.svg"},
    {&TSDIAppForm::RotateL, u"左90°回転", nullptr, ":/icons/rotate-left.svg"},
    {&TSDIAppForm::RotateR, u"右90°回転", nullptr, ":/icons/rotate-right.svg"},
    {&TSDIAppForm::FileDelete1, u"ファイル削除", nullptr, ":/icons/delete.svg"},
    {&TSDIAppForm::OrgP, u"原点", nullptr, nullptr},
    {&TSDIAppForm::Org, u"原寸", nullptr, nullptr},
    {&TSDIAppForm::OrgR, u"回転無", nullptr, nullptr},
    {&TSDIAppForm::Rst, u"処理無", nullptr, nullptr},
    {&TSDIAppForm::Clipin, u"ｸﾘｯﾌﾟｲﾝ", nullptr, nullptr},
    {&TSDIAppForm::Clipout, u"ｸﾘｯﾌﾟｱｳﾄ", nullptr, nullptr},
    {&TSDIAppForm::Full, u"Full", nullptr, nullptr},
};

}  // namespace

void TSDIAppForm::CreateComponents() {
    for (const ActionDesign& design : actionDesigns) {
        auto* action = new TAction(this);
        action->SetCaption(QString::fromUtf16(design.caption));
        if (design.shortcut)
            action->SetShortCut(QKeySequence(QString::fromLatin1(design.shortcut)));
        if (design.icon)
            action->setIcon(QIcon(QString::fromLatin1(design.icon)));
        action->AddTo(this);
        this->*design.action = action;
    }
    EditCut1 = new TEditCut(this);
    EditCopy1 = new TEditCopy(this);
    EditPaste1 = new TEditPaste(this);
    for (TAction* edit : {static_cast<TAction*>(EditCut1), static_cast<TAction*>(EditCopy1),
                          static_cast<TAction*>(EditPaste1)})
        edit->AddTo(this);

    OpenDialog = std::make_unique<TOpenDialog>(this);
    OpenDialog->SetFilter(QStringLiteral(
        "画像ファイル (*.bmp *.jpg *.tif *.gif *.png)|*.bmp; *.jpg; *.tif; *.gif; *.png;"));
    SaveDialog = std::make_unique<TSaveDialog>(this);
    SaveDialog->SetFilter(
        QStringLiteral("BMP画像ファイル (*.bmp)|*.bmp|JPEG画像ファイル "
                       "(*.jpg)|*.jpg|TIFF画像ファイル (*.tif)|*.tif|"
                       "GIF画像ファイル (*.gif)|*.gif|PNG画像ファイル (*.png)|*.png"));
    PrintDialog1 = std::make_unique<TPrintDialog>(this);

    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(5000);
    Timer2 = new TTimer(this);
    Timer2->SetEnabled(false);
    Timer2->SetInterval(100);
}

// The form file keeps each spin edit's range, step and start value as
// properties of the control; they take effect here, range first.
void TSDIAppForm::ApplySpinEditDesign() {
    for (TSpinEdit* spin : findChildren<TSpinEdit*>()) {
        spin->SetMinValue(spin->property("MinValue").toInt());
        spin->SetMaxValue(spin->property("MaxValue").toInt());
        spin->SetIncrement(spin->property("Increment").toInt());
        spin->SetValue(spin->property("Value").toInt());
    }
}
