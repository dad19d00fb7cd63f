// The output settings dialog: its preparation, the refresh of its read-outs
// (Form2Set), its showing for one output task (DispForm2), OK and the size
// options.
#include "Unit2.h"

#include "SDIMAIN.h"

#include "Colors.h"
#include "Modal.h"
#include "SysUtils.h"

#include <algorithm>

namespace {

// The form's heights below are outer heights, title bar and borders
// included, of the desktop the dialog was designed on, whose frame takes 39
// pixels at 96 dpi. The client area keeps its designed height; the window
// manager adds its own frame around it.
constexpr int kDesignedFrameHeight = 39;
constexpr int kClientWidth = 410;

// How the dialog looks for each output task.
struct TaskLayout {
    const char16_t* caption;
    bool compress;  // GroupBox_Compress shown
    bool rotate;    // GroupBox_Rotate shown
    bool method;    // GroupBox_Method and Label_P shown
    int methodTop;  // GroupBox_Method; Label_P sits 130 below it
    int okTop;      // Button_OK
    int outerHeight;
};

// Tasks 1 to 4: save one picture, save a series, print, clipboard. The print
// layout is 10 pixels taller than designed, for the second line of its note.
constexpr TaskLayout kTaskLayouts[] = {
    {u"保存設定", true, false, false, 250, 120, 195},
    {u"回転角複数保存設定", true, true, false, 250, 185, 260},
    {u"印刷設定", false, false, true, 145, 260, 345},
    {u"クリップボード出力設定", false, false, false, 250, 120, 195},
};

void LayOutForTask(TForm2* form, int task) {
    // The output tasks pass 1 to 4; anything else gets the nearest layout
    // instead of a read past the table.
    const TaskLayout& layout = kTaskLayouts[std::clamp(task, 1, 4) - 1];
    form->setWindowTitle(QString::fromUtf16(layout.caption));
    form->GroupBox_Compress->SetVisible(layout.compress);
    form->GroupBox_Rotate->SetVisible(layout.rotate);
    form->GroupBox_Method->SetVisible(layout.method);
    form->Label_P->SetVisible(layout.method);
    form->GroupBox_Method->SetTop(layout.methodTop);
    form->Button_OK->SetTop(layout.okTop);
    form->Label_P->SetTop(layout.methodTop + 130);
    form->setFixedSize(kClientWidth, layout.outerHeight - kDesignedFrameHeight);
}

// The hints of the digit buttons that Form2Set writes: the step and count
// buttons always, the width and height buttons by the size option.
void SetSeriesHints(TForm2* form) {
    form->SpinButton_N1->SetHint(QStringLiteral("保存枚数の1の位"));
    form->SpinButton_N2->SetHint(QStringLiteral("保存枚数の十の位"));
    form->SpinButton_S1->SetHint(QStringLiteral("角度ステップの小数第2位"));
    form->SpinButton_S2->SetHint(QStringLiteral("角度ステップの小数第1位"));
    form->SpinButton_S3->SetHint(QStringLiteral("角度ステップの1の位"));
    form->SpinButton_S4->SetHint(QStringLiteral("角度ステップの十の位"));
}

void SetSizeHints(TForm2* form, bool specified) {
    const struct {
        TSpinButton* button;
        const char16_t* hint;
    } digits[] = {
        {form->SpinButton_W4, u"指定枠サイズ幅の千の位"},
        {form->SpinButton_W3, u"指定枠サイズ幅の百の位"},
        {form->SpinButton_W2, u"指定枠サイズ幅の十の位"},
        {form->SpinButton_W1, u"指定枠サイズ幅の1の位"},
        {form->SpinButton_H4, u"指定枠サイズ高の千の位"},
        {form->SpinButton_H3, u"措定枠サイズ高の百の位"},
        {form->SpinButton_H2, u"指定枠サイズ高の十の位"},
        {form->SpinButton_H1, u"指定枠サイズ高の1の位"},
    };
    for (const auto& digit : digits)
        digit.button->SetHint(specified ? QString::fromUtf16(digit.hint)
                                        : QStringLiteral("サイズ指定不可"));
}

}  // namespace

// The form (app/Unit2.ui) places every control at fixed bounds. Its style
// sheet draws each group's frame from the middle of the group's title, so
// that the controls at the top of a group sit inside the frame, and names
// the font size again, since a style sheet stops the form's font reaching
// the controls inside the groups. Wider than designed, so that no Japanese
// text is cut: the angle-step row, the print methods and their group; the
// print note runs over two lines.
TForm2::TForm2(QWidget* owner) : QDialog(owner) {
    Form2 = this;
    setupUi(this);
    WireEvents();
}

TForm2::~TForm2() {
    if (Form2 == this)
        Form2 = nullptr;
}

QString Form2StepText() {
    return FloatToStrF(Form2Step, ffFixed, 4, 2);
}

void Form2Set() {
    TForm2* form = Form2;
    SetSeriesHints(form);
    form->Edit_R2->SetFontColor(clBlack);
    form->Edit_J1->SetText(IntToStr(Form2Jpeg));
    form->Edit_P1->SetText(IntToStr(Form2Png));
    form->Edit_R1->SetText(IntToStr(Form2Num));
    form->Edit_R2->SetText(Form2StepText());

    if (form->RadioButton_S1->Checked()) {
        Form2Xsize = XSIZE0;
        Form2Ysize = YSIZE0;
        SizeSiTei = false;
        SetSizeHints(form, false);
    } else if (form->RadioButton_S2->Checked()) {
        Form2Xsize = xsizeI;
        Form2Ysize = ysizeI;
        SizeSiTei = false;
        SetSizeHints(form, false);
    } else if (form->RadioButton_S3->Checked()) {
        // The size last in force, whichever option set it, is where the
        // digits start from.
        SizeSiTei = true;
        SetSizeHints(form, true);
    }
    // Each side by itself: a capped frame does not keep its proportions.
    Form2Xsize = std::min(Form2Xsize, MaxSize);
    Form2Ysize = std::min(Form2Ysize, MaxSize);
    form->Edit_W->SetText(IntToStr(Form2Xsize));
    form->Edit_H->SetText(IntToStr(Form2Ysize));
}

void DispForm2(int task) {
    // The displayed size is taken after the view has left its largest frame:
    // unchecking runs the Full action, which redraws first.
    SDIAppForm->CheckBox_Full->SetChecked(false);
    LayOutForTask(Form2, task);
    Form2Set();
    ModalOK = false;
    ShowModal(Form2);
}

void TForm2::Button_OKClick() {
    ModalOK = true;
    close();
}

void TForm2::Form2SettingExecute() {
    Form2Set();
}
