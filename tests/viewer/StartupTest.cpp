// The main window as start-up leaves it: every control in its place and
// order with its text, hint and state; the caption; closing.
#include "MainWindowFixture.h"

#include "Buttons.h"
#include "CheckControls.h"
#include "SpinButton.h"
#include "SpinEdit.h"
#include "SysUtils.h"
#include "TextControls.h"

#include <QLayout>
#include <QTest>

namespace {

// Gives the names of the widgets in the toolbar's layout, in layout order. Layout items that hold
// no widget, such as spacers, add nothing. The toolbar must have a layout.
QStringList ControlsOf(QWidget* toolbar) {
    QStringList names;
    QLayout* layout = toolbar->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* widget = layout->itemAt(i)->widget())
            names << widget->objectName();
    return names;
}

// One control's expected start state, found by object name. A null text skips the text check,
// while an empty hint expects an empty tooltip.
struct ControlDesign {
    const char* name;
    const char16_t* text;  // caption or text; nullptr for controls without one
    const char16_t* hint;
};

// Texts and hints as start-up leaves them, toolbar by toolbar.
const ControlDesign designs[] = {
    {"ToolButton1", nullptr, u"画像を開く"},
    {"ToolButton2", nullptr, u"画像を保存"},
    {"ToolButton3", nullptr, u"複数の回転画像を保存"},
    {"ToolButton4", nullptr, u"画像を印刷"},
    {"ToolButton5", nullptr, u"左右反転"},
    {"ToolButton6", nullptr, u"上下反転"},
    {"ToolButton7", nullptr, u"左90°回転"},
    {"ToolButton8", nullptr, u"右90°回転"},
    {"ToolButton9", nullptr, u"ファイル削除"},
    {"Label_RC", u" 角度", u""},
    {"Edit_RC", u"0.00", u"回転角度"},
    {"SpinButton_R0", nullptr, u"回転角度を増減"},
    {"Label_RD", u" ±", u""},
    {"Edit_RD", u"15.00", u"回転角増減量"},
    {"SpinButton_R4", nullptr, u"回転角増減量の十の位"},
    {"SpinButton_R3", nullptr, u"回転角増減量の1の位"},
    {"SpinButton_R2", nullptr, u"回転角増減量の小数第1位"},
    {"SpinButton_R1", nullptr, u"回転角増減量の小数第2位"},
    {"Button_OP", u"原点", u"原点に戻す"},
    {"Button_O", u"原寸", u"拡大縮小なしにする"},
    {"Button_OR", u"回転無", u"回転角を0°にする"},
    {"Button_R", u"処理無", u"画像処理なしにする"},
    {"Button_Ci", u"ｸﾘｯﾌﾟｲﾝ", u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞから取得"},
    {"Button_Co", u"ｸﾘｯﾌﾟｱｳﾄ", u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞへ転送"},
    {"Label_S", u"", u"処理状況表示"},

    {"RadioButton_Outer", u"外接", u"表示枠が画像に外接"},
    {"RadioButton_Inner", u"内接", u"表示枠が画像に内接"},
    {"CheckBox_Fit", u"Fit", u"表示枠に合わせて拡大縮小"},
    {"CheckBox_Adj", u"Adj", u"画像に合わせて表示枠サイズを調整"},
    {"CheckBox_Full", u"Full", u"表示枠サイズを最大に設定"},
    {"Label_ZC", u" 倍率", u""},
    {"Edit_ZC", u"100%", u"拡大縮小の倍率"},
    {"SpinButton_Z4", nullptr, u"拡大縮小倍率の千の位"},
    {"SpinButton_Z3", nullptr, u"拡大縮小倍率の百の位"},
    {"SpinButton_Z2", nullptr, u"拡大縮小倍率の十の位"},
    {"SpinButton_Z1", nullptr, u"拡大縮小倍率の1の位"},
    {"Label_W", u"枠幅", u""},
    {"Edit_W", u"0", u"画像枠の幅"},
    {"SpinButton_W3", nullptr, u"枠幅の百の位"},
    {"SpinButton_W2", nullptr, u"枠幅の十の位"},
    {"SpinButton_W1", nullptr, u"枠幅の1の位"},
    {"Label_H", u"枠高", u""},
    {"Edit_H", u"0", u"画像枠の高さ"},
    {"SpinButton_H3", nullptr, u"枠高の百の位"},
    {"SpinButton_H2", nullptr, u"枠高の十の位"},
    {"SpinButton_H1", nullptr, u"枠高の1の位"},
    {"Label_YC", u"  明", u""},
    {"Edit_YC", u"0.0", u"明るさ"},
    {"SpinButton_Y1", nullptr, u"明るさを増減"},
    {"Button_V", u"ﾊﾞｰｼﾞｮﾝ", u"バージョン表示"},

    {"Label_R", u" ｽﾗｲﾄﾞ", u""},
    {"Button_BF", u"＜", u"前画像を表示"},
    {"Button_FW", u"＞", u"次画像を表示"},
    {"Button_SP", u"▲", u"スライドショー開始"},
    {"Button_SE", u"■", u"スライドショー停止"},
    {"Label_RI", u" 間隔", u""},
    {"SpinEdit_T", u"3", u"スライドショー間隔=3秒"},
    {"Label_IM", u" 補間", u""},
    {"SpinEdit_IM", u"1", u"補間モード=バイキュービック補間"},
    {"Label_IS", u" 窓枠", u""},
    {"SpinEdit_IS", u"4", u"窓枠サイズ=4x4"},
    {"Label_E", u" 鮮鋭", u""},
    {"SpinEdit_EM", u"1", u"鮮鋭モード=全方向(3x3)"},
    {"Label_EC", u" 係数", u""},
    {"Edit_EC", u"0.0", u"鮮鋭度係数"},
    {"SpinButton_E2", nullptr, u"鮮鋭度係数の1の位"},
    {"SpinButton_E1", nullptr, u"鮮鋭度係数の小数第1位"},
    {"Label_AM", u" 平滑", u""},
    {"SpinEdit_AM", u"1", u"平滑モード=ガウシアンフィルタ(3x3)"},
    {"Label_AC", u" 回数", u""},
    {"SpinEdit_AC", u"0", u"平滑回数=0回"},
    {"Label_VC", u"  赤", u""},
    {"Edit_VC", u"0.0", u"赤み"},
    {"SpinButton_V1", nullptr, u"赤みを増減"},
    {"Label_UC", u"  青", u""},
    {"Edit_UC", u"0.0", u"青み"},
    {"SpinButton_U1", nullptr, u"青みを増減"},
};

// Reads the shown text by the first kind that matches: label, line edit, button, then TSpinEdit.
// Any other control gives an empty string, so a design text for it could only match an empty one.
QString TextOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* spin = dynamic_cast<TSpinEdit*>(control))
        return spin->Text();
    return QString();
}

}  // namespace

// designs lists the three toolbars back to back, so the joined list pins the order alone. The two
// last-name checks pin where ToolBar1 and ToolBar2 end; a control moved across a boundary would
// pass the joined check.
TEST_F(MainWindowTest, EveryControlStandsInItsToolbarInTheDesignedOrder) {
    QStringList expected;
    for (const ControlDesign& design : designs)
        expected << QString::fromLatin1(design.name);
    const QStringList found =
        ControlsOf(form->ToolBar1) + ControlsOf(form->ToolBar2) + ControlsOf(form->ToolBar3);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(ControlsOf(form->ToolBar1).last(), "Label_S");
    EXPECT_EQ(ControlsOf(form->ToolBar2).last(), "Button_V");
}

TEST_F(MainWindowTest, EveryControlShowsItsStartTextAndHint) {
    for (const ControlDesign& design : designs) {
        SCOPED_TRACE(design.name);
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(design.name));
        // An ASSERT here ends the whole test at the first missing name, so the controls after it
        // go unchecked.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->toolTip(), QString::fromUtf16(design.hint));
        if (design.text != nullptr) {
            EXPECT_EQ(TextOf(control), QString::fromUtf16(design.text));
        }
        // Every control is enabled but the slide-show stop button.
        EXPECT_EQ(control->isEnabled(), control != form->Button_SE);
    }
}

TEST_F(MainWindowTest, ChecksSpinRangesTimersAndDialogsStartAsDesigned) {
    EXPECT_TRUE(form->RadioButton_Outer->Checked());
    EXPECT_FALSE(form->RadioButton_Inner->Checked());
    EXPECT_FALSE(form->CheckBox_Fit->Checked());
    EXPECT_FALSE(form->CheckBox_Adj->Checked());
    EXPECT_FALSE(form->CheckBox_Full->Checked());
    EXPECT_TRUE(form->Button_SP->Enabled());
    EXPECT_FALSE(form->Button_SE->Enabled());

    // Each row holds the start value, range and step. SpinEdit_IS moves in steps of 2 from 0 to 6,
    // so its start of 4 is one step below the top.
    struct Spin {
        TSpinEdit* spin;
        int value, min, max, increment;
    };
    for (const Spin& s :
         {Spin{form->SpinEdit_T, 3, 2, 60, 1}, Spin{form->SpinEdit_IM, 1, 1, 3, 1},
          Spin{form->SpinEdit_IS, 4, 0, 6, 2}, Spin{form->SpinEdit_EM, 1, 1, 3, 1},
          Spin{form->SpinEdit_AM, 1, 1, 4, 1}, Spin{form->SpinEdit_AC, 0, 0, 5, 1}}) {
        SCOPED_TRACE(s.spin->objectName().toStdString());
        EXPECT_EQ(s.spin->Value(), s.value);
        EXPECT_EQ(s.spin->MinValue(), s.min);
        EXPECT_EQ(s.spin->MaxValue(), s.max);
        EXPECT_EQ(s.spin->Increment(), s.increment);
    }

    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 5000);
    EXPECT_FALSE(form->Timer2->Enabled());
    EXPECT_EQ(form->Timer2->Interval(), 100);

    // The filter is a description and its patterns joined by a bar, with the patterns split by
    // semicolons. The save dialog's filter, read through QtNameFilters, must give 5 entries.
    EXPECT_EQ(form->OpenDialog->Filter(),
              "画像ファイル (*.bmp *.jpg *.tif *.gif *.png)|*.bmp; *.jpg; *.tif; *.gif; *.png;");
    EXPECT_EQ(QtNameFilters(form->SaveDialog->Filter()).size(), 5);
    EXPECT_EQ(form->Label_S->FontColor(), clFuchsia);
}

// The source picture exists from start-up but holds no pixels. Each file name, folder and caption
// part starts empty.
TEST_F(MainWindowTest, StartUpLeavesAnEmptySourceAndEmptyTexts) {
    ASSERT_NE(bmp0, nullptr);
    EXPECT_TRUE(bmp0->Empty());
    for (const QString* text :
         {&CurrentFile, &OutFile, &OutDir, &ComSize, &ComPos, &ComSlide, &ComTime})
        EXPECT_TRUE(text->isEmpty());
}

// The globals follow the spin edits' start values. SpinEdit_IM's 1 gives HokanMode 1, and
// SpinEdit_IS's 4 gives the (4x4) in Hokan. Edge and Ave carry the mode names from the hints of
// SpinEdit_EM and SpinEdit_AM, and AveNum the 0 of SpinEdit_AC.
TEST_F(MainWindowTest, StartUpSetsTheModeGlobalsFromTheSpinEdits) {
    EXPECT_EQ(HokanMode, 1);
    EXPECT_EQ(Hokan, "バイキュービック補間(4x4)");
    EXPECT_EQ(Edge, "全方向(3x3)");
    EXPECT_EQ(Ave, "ガウシアンフィルタ(3x3)");
    EXPECT_EQ(AveNum, 0);
    EXPECT_FALSE(DispOnece);
    EXPECT_EQ(w1, nullptr);
}

TEST_F(MainWindowTest, FormGeometryPutsThePictureBelowTheThreeToolbars) {
    // Three rows of 26 pixels make 78, and the picture's top-left then sits at (7, 88) in the
    // window.
    for (QWidget* toolbar :
         {static_cast<QWidget*>(form->ToolBar1), static_cast<QWidget*>(form->ToolBar2),
          static_cast<QWidget*>(form->ToolBar3)})
        EXPECT_EQ(toolbar->height(), 26) << toolbar->objectName().toStdString();
    // Qt settles layout geometry once a window is shown, so the positions are read after show().
    form->show();
    EXPECT_EQ(form->Image1->mapTo(form.get(), QPoint(0, 0)), QPoint(7, 88));
    EXPECT_EQ(form->size(), QSize(894, 241));
    // Nothing of a toolbar is cut off at the window's start width.
    for (QWidget* toolbar :
         {static_cast<QWidget*>(form->ToolBar1), static_cast<QWidget*>(form->ToolBar2),
          static_cast<QWidget*>(form->ToolBar3)})
        EXPECT_LE(toolbar->minimumSizeHint().width(), 894) << toolbar->objectName().toStdString();
}

TEST_F(MainWindowTest, ControlsRunTheirActionsAndTheShortcutsWorkWithoutAMenu) {
    struct Link {
        QWidget* control;
        TAction* action;
    };
    // Each toolbar button is paired with the action it must run when clicked.
    const Link links[] = {
        {form->ToolButton1, form->FileOpen1},
        {form->ToolButton2, form->FileSave1},
        {form->ToolButton3, form->FileSave2},
        {form->ToolButton4, form->FilePrint1},
        {form->ToolButton5, form->ReverseLR},
        {form->ToolButton6, form->ReverseUD},
        {form->ToolButton7, form->RotateL},
        {form->ToolButton8, form->RotateR},
        {form->ToolButton9, form->FileDelete1},
        {form->Button_OP, form->OrgP},
        {form->Button_O, form->Org},
        {form->Button_OR, form->OrgR},
        {form->Button_R, form->Rst},
        {form->Button_Ci, form->Clipin},
        {form->Button_Co, form->Clipout},
    };
    QStringList ran;
    for (const Link& link : links) {
        // The recorder replaces the action's handler. A control wired to another action, or to
        // none, would put a wrong or missing name into ran, and the comparison below catches
        // either.
        link.action->OnExecute = [&ran, link] { ran << link.control->objectName(); };
        static_cast<QAbstractButton*>(link.control)->click();
    }
    QStringList expected;
    for (const Link& link : links)
        expected << link.control->objectName();
    EXPECT_EQ(ran, expected);

    bool full = false;
    // Checking the Full box must run the Full action, not only change the box's state.
    form->Full->OnExecute = [&full] { full = true; };
    form->CheckBox_Full->SetChecked(true);
    EXPECT_TRUE(full);

    ran.clear();
    form->FileOpen1->OnExecute = [&ran] { ran << "open"; };
    form->FileSave1->OnExecute = [&ran] { ran << "save"; };
    form->FileSave2->OnExecute = [&ran] { ran << "series"; };
    form->FilePrint1->OnExecute = [&ran] { ran << "print"; };
    // Shortcuts reach the actions only while the window is active, hence the show, activation and
    // wait before any key is sent.
    form->show();
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The keys go to an ordinary button, so each shortcut must be handled at window level. Ctrl+O,
    // Ctrl+S, Ctrl+A and Ctrl+P must give open, save, series and print, in that order.
    for (Qt::Key key : {Qt::Key_O, Qt::Key_S, Qt::Key_A, Qt::Key_P})
        QTest::keyClick(form->Button_V, key, Qt::ControlModifier);
    EXPECT_EQ(ran, (QStringList{"open", "save", "series", "print"}));
}

TEST_F(MainWindowTest, CaptionJoinsProductWordSizeFileNameAndParts) {
    // OS is "64" where pointers take 8 bytes and "32" otherwise, and the bare caption is the
    // product name with that word size.
    EXPECT_EQ(OS, sizeof(void*) == 8 ? "64" : "32");
    EXPECT_EQ(form->windowTitle(), "GlimmoraSpin(" + OS + ") ");

    ComSize = " (640x480)";
    ComPos = " [1,2]";
    ComSlide = " [3/7]";
    ComTime = " Time: 00:01.23";
    // Each row gives CurrentFile and the name the caption shows. A path shows only its last part,
    // ClipBoard shows as it is, and an empty name adds nothing before the parts.
    struct Case {
        const char* currentFile;
        const char* shown;
    };
    for (const Case& c : {Case{"ClipBoard", "ClipBoard"}, Case{"/home/u/pics/a.jpg", "a.jpg"},
                          Case{"a.jpg", "a.jpg"}, Case{"", ""}}) {
        CurrentFile = QString::fromUtf8(c.currentFile);
        // FormCapDisp rebuilds the caption from these globals: the prefix, the bare name, then
        // size, position, slide and time in that order.
        FormCapDisp();
        EXPECT_EQ(form->windowTitle(), "GlimmoraSpin(" + OS + ") " + QString::fromUtf8(c.shown) +
                                           " (640x480) [1,2] [3/7] Time: 00:01.23");
    }
}

TEST_F(MainWindowTest, TheSystemCloseFreesTheSourcePictureAndClosesTheWindow) {
    form->show();
    ASSERT_TRUE(form->isVisible());
    // A loaded picture gives the close a source picture to free.
    LoadTestPicture(4, 4);
    form->close();  // the close button, the window menu and Alt+F4 come this way
    // The test polls until the window is hidden, and only then checks that the source picture is
    // gone and bmp0 null.
    EXPECT_TRUE(WaitUntil([this] { return !form->isVisible(); }));
    EXPECT_EQ(bmp0, nullptr);
}
