// The output settings dialog, driven through its real spin buttons, radio
// buttons and OK button while DispForm2 shows it.
#include "OutputFixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using Button = TSpinButton* TForm2::*;
using Edit = TEdit* TForm2::*;

// Each click is a separate step through the dialog's own handler, so a limit reached part-way
// still holds for the remaining clicks.
void Up(TSpinButton* spin, int clicks = 1) {
    for (int i = 0; i < clicks; ++i)
        spin->UpButton()->click();
}
// Works like Up with the down arrow. A clicks value of 0 or less clicks nothing.
void Down(TSpinButton* spin, int clicks = 1) {
    for (int i = 0; i < clicks; ++i)
        spin->DownButton()->click();
}

// This is the hint every size digit button shows while the source or displayed size is chosen.
const QString kNoSize = QStringLiteral("サイズ指定不可");

// The width digit buttons come from thousands (W4) down to units (W1), then the height buttons in
// the same order, which matches the order of the expected lists.
QStringList SizeHints(const TForm2& f) {
    return {f.SpinButton_W4->Hint(), f.SpinButton_W3->Hint(), f.SpinButton_W2->Hint(),
            f.SpinButton_W1->Hint(), f.SpinButton_H4->Hint(), f.SpinButton_H3->Hint(),
            f.SpinButton_H2->Hint(), f.SpinButton_H1->Hint()};
}

}  // namespace

// A step past a limit lands on the limit instead of being refused. For example, JPEG 95 plus ten
// gives 100, 5 less ten gives 1, and PNG stays within 0 to 9.
TEST_F(OutputTest, EveryArrowHoldsItsWholeNumberWithinItsLimits) {
    // value points at the global that the arrow changes. button and edit are member pointers,
    // applied with f.* to the dialog that is shown.
    const struct {
        int* value;
        int before;
        Button button;
        bool up;
        int after;
        Edit edit;
    } cases[] = {
        {&Form2Jpeg, 95, &TForm2::SpinButton_J2, true, 100, &TForm2::Edit_J1},
        {&Form2Jpeg, 100, &TForm2::SpinButton_J1, true, 100, &TForm2::Edit_J1},
        {&Form2Jpeg, 5, &TForm2::SpinButton_J2, false, 1, &TForm2::Edit_J1},
        {&Form2Jpeg, 80, &TForm2::SpinButton_J1, false, 79, &TForm2::Edit_J1},
        {&Form2Png, 0, &TForm2::SpinButton_P1, false, 0, &TForm2::Edit_P1},
        {&Form2Png, 9, &TForm2::SpinButton_P1, true, 9, &TForm2::Edit_P1},
        {&Form2Png, 6, &TForm2::SpinButton_P1, true, 7, &TForm2::Edit_P1},
        {&Form2Num, 95, &TForm2::SpinButton_N2, true, 100, &TForm2::Edit_R1},
        {&Form2Num, 5, &TForm2::SpinButton_N2, false, 1, &TForm2::Edit_R1},
        {&Form2Num, 1, &TForm2::SpinButton_N1, false, 1, &TForm2::Edit_R1},
        {&Form2Num, 5, &TForm2::SpinButton_N1, true, 6, &TForm2::Edit_R1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << (c.up ? " up" : " down"));
        *c.value = c.before;
        // Task 2 shows both the compression and the rotate groups, so every arrow in the table is
        // on screen.
        ShowDialog(2, [&](TForm2& f) {
            // The read-out already shows the global set before the showing, because DispForm2
            // fills the edits from the globals.
            EXPECT_EQ((f.*c.edit)->Text(), QString::number(c.before));
            c.up ? Up(f.*c.button) : Down(f.*c.button);
            // The global changes at the click itself, without OK.
            EXPECT_EQ(*c.value, c.after);
            EXPECT_EQ((f.*c.edit)->Text(), QString::number(c.after));
        });
    }
}

// S4, S3, S2 and S1 step the angle by ten, one, a tenth and a hundredth. For example, 85 plus ten
// is 95, which is over the upper limit, so 90 is taken.
TEST_F(OutputTest, AngleStepClampsWithItsToleranceAndShowsTwoDecimals) {
    ShowDialog(2, [&](TForm2& f) {
        Form2Step = 85.0;
        Up(f.SpinButton_S4);
        EXPECT_EQ(Form2Step, 90.0);
        EXPECT_EQ(f.Edit_R2->Text(), QStringLiteral("90.00"));

        // From 15 the arrows reach -89.99 a rounding error below it: -55,
        // -60, -59.99, then three tens down.
        Form2Step = 15.0;
        Down(f.SpinButton_S4, 7);
        Down(f.SpinButton_S3, 5);
        Up(f.SpinButton_S1);
        Down(f.SpinButton_S4, 3);
        EXPECT_EQ(f.Edit_R2->Text(), QStringLiteral("-89.99"));
        // Less than 0.001 beyond the limit the sum stays as computed ...
        const double computed = Form2Step - 0.01;
        ASSERT_LT(computed, -90.0);
        Down(f.SpinButton_S1);
        // The comparison is exact, so it shows the clamp kept the computed sum, while the read-out
        // still rounds it to -90.00.
        EXPECT_EQ(Form2Step, computed);
        EXPECT_EQ(f.Edit_R2->Text(), QStringLiteral("-90.00"));
        // ... further beyond it the limit itself is taken.
        Down(f.SpinButton_S1);
        // About -90.01 is beyond the tolerance, so the limit itself replaces the sum.
        EXPECT_EQ(Form2Step, -90.0);
        EXPECT_EQ(f.Edit_R2->Text(), QStringLiteral("-90.00"));
        // Once the angle is at the limit, a further ten down leaves it at -90.
        Down(f.SpinButton_S4);
        EXPECT_EQ(Form2Step, -90.0);

        // 15 less ten and five units is exactly 0, shown as 0.00, and a tenth down then shows the
        // sign as -0.10.
        Form2Step = 15.0;
        Down(f.SpinButton_S4);
        Down(f.SpinButton_S3, 5);
        EXPECT_EQ(Form2Step, 0.0);
        EXPECT_EQ(f.Edit_R2->Text(), QStringLiteral("0.00"));
        Down(f.SpinButton_S2);
        EXPECT_EQ(f.Edit_R2->Text(), QStringLiteral("-0.10"));
    });
}

// The start value is 15. Three units down give 12, and three tenths and four hundredths up give
// 12.34. EXPECT_NEAR is used because 12 + 0.3 + 0.04 is not exactly 12.34 in binary.
TEST_F(OutputTest, AStepOfHundredthsShowsAsSetNowAndAtTheNextShowing) {
    ShowDialog(2, [&](TForm2& f) {
        EXPECT_EQ(f.Edit_R2->Text(), QStringLiteral("15.00"));
        Down(f.SpinButton_S3, 3);
        Up(f.SpinButton_S2, 3);
        Up(f.SpinButton_S1, 4);
        EXPECT_NEAR(Form2Step, 12.34, 1e-9);
        EXPECT_EQ(f.Edit_R2->Text(), QStringLiteral("12.34"));
    });
    // A second DispForm2 builds the read-out from Form2Step again, and it still shows the
    // hundredths.
    ShowDialog(2, [&](TForm2& f) { EXPECT_EQ(f.Edit_R2->Text(), QStringLiteral("12.34")); });
}

// XSIZE0 and YSIZE0 feed the source option, while xsizeI and ysizeI feed the displayed one.
TEST_F(OutputTest, SourceAndDisplayedSizeIgnoreTheSizeArrows) {
    XSIZE0 = 300;
    YSIZE0 = 200;
    xsizeI = 640;
    ysizeI = 480;
    const struct {
        TRadioButton* TForm2::*option;
        int width, height;
    } cases[] = {{&TForm2::RadioButton_S1, 300, 200}, {&TForm2::RadioButton_S2, 640, 480}};
    for (const auto& c : cases) {
        // Task 1 shows the size group; every digit arrow is then clicked up once and down twice,
        // and none of them moves the frame.
        ShowDialog(1, [&](TForm2& f) {
            (f.*c.option)->click();
            for (TSpinButton* spin :
                 {f.SpinButton_W4, f.SpinButton_W3, f.SpinButton_W2, f.SpinButton_W1,
                  f.SpinButton_H4, f.SpinButton_H3, f.SpinButton_H2, f.SpinButton_H1}) {
                Up(spin);
                Down(spin, 2);
            }
            EXPECT_FALSE(SizeSiTei);
            EXPECT_EQ(Form2Xsize, c.width);
            EXPECT_EQ(Form2Ysize, c.height);
            EXPECT_EQ(f.Edit_W->Text(), QString::number(c.width));
            EXPECT_EQ(f.Edit_H->Text(), QString::number(c.height));
            // None of the eight digit buttons has a hint of its own while the size is not
            // specified.
            EXPECT_EQ(SizeHints(f), QStringList(8, kNoSize));
        });
    }
}

TEST_F(OutputTest, SpecifiedSizeStartsFromTheSizeLastInForceAndStaysWithinItsLimits) {
    // The view's 640 x 480 is the size last in force, from which the specified size starts.
    xsizeI = 640;
    ysizeI = 480;
    ShowDialog(1, [&](TForm2& f) {
        EXPECT_EQ(f.Edit_W->Text(), QStringLiteral("640"));
        // Choosing the specified option turns SizeSiTei on and gives each digit button its own
        // hint.
        f.RadioButton_S3->click();
        EXPECT_TRUE(SizeSiTei);
        EXPECT_EQ(SizeHints(f), QStringList({
                                    QStringLiteral("指定枠サイズ幅の千の位"),
                                    QStringLiteral("指定枠サイズ幅の百の位"),
                                    QStringLiteral("指定枠サイズ幅の十の位"),
                                    QStringLiteral("指定枠サイズ幅の1の位"),
                                    QStringLiteral("指定枠サイズ高の千の位"),
                                    QStringLiteral("措定枠サイズ高の百の位"),
                                    QStringLiteral("指定枠サイズ高の十の位"),
                                    QStringLiteral("指定枠サイズ高の1の位"),
                                }));
        // W4 is the thousands digit, so 640 becomes 1640.
        Up(f.SpinButton_W4);
        EXPECT_EQ(Form2Xsize, 1640);
        EXPECT_EQ(f.Edit_W->Text(), QStringLiteral("1640"));
        // Nine more thousands would reach 10640, so 10000 is taken, and a further unit stays
        // there.
        Up(f.SpinButton_W4, 9);
        EXPECT_EQ(Form2Xsize, 10000);
        Up(f.SpinButton_W1);
        EXPECT_EQ(Form2Xsize, 10000);
        // H3 is the hundreds digit. 480 drops to 80 in four steps, and the fifth would reach -20,
        // so the lower limit of 8 is taken.
        Down(f.SpinButton_H3, 5);
        EXPECT_EQ(Form2Ysize, 8);
        Down(f.SpinButton_H1);
        EXPECT_EQ(Form2Ysize, 8);
        EXPECT_EQ(f.Edit_H->Text(), QStringLiteral("8"));
        // From the clamped 8, a ten and a unit give 19, so the arrows add to the value in force.
        Up(f.SpinButton_H2);
        Up(f.SpinButton_H1);
        EXPECT_EQ(Form2Ysize, 19);
    });
    // The view changing meanwhile does not move a specified size.
    xsizeI = 100;
    // The specified option stays chosen, so Edit_W shows 10000 and not the 100 the view now has.
    ShowDialog(1, [&](TForm2& f) { EXPECT_EQ(f.Edit_W->Text(), QStringLiteral("10000")); });
    EXPECT_EQ(Form2Xsize, 10000);
}

// The source is 12000 x 9000. Only the width passes 10000 and is cut to it; the height stays 9000,
// so the proportions are not kept.
TEST_F(OutputTest, EachSideOfTheFrameIsCappedByItself) {
    XSIZE0 = 12000;
    YSIZE0 = 9000;
    ShowDialog(1, [&](TForm2& f) {
        f.RadioButton_S1->click();
        EXPECT_EQ(Form2Xsize, 10000);
        EXPECT_EQ(Form2Ysize, 9000);
        EXPECT_EQ(f.Edit_W->Text(), QStringLiteral("10000"));
        EXPECT_EQ(f.Edit_H->Text(), QStringLiteral("9000"));
    });
}

// Per task, the table gives the caption, which of the compression, rotate and method groups show,
// and the tops the layout gives the method group and OK. For example, task 3 moves the method
// group up to 145 and OK down to 260, with a height of 345 - 39 = 306.
TEST_F(OutputTest, EachTaskShowsItsOwnGroups) {
    const struct {
        int task;
        const char16_t* caption;
        bool compress, rotate, method;
        int methodTop, okTop, outerHeight;
    } cases[] = {
        {1, u"保存設定", true, false, false, 250, 120, 195},
        {2, u"回転角複数保存設定", true, true, false, 250, 185, 260},
        {3, u"印刷設定", false, false, true, 145, 260, 345},
        {4, u"クリップボード出力設定", false, false, false, 250, 120, 195},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task);
        ShowDialog(c.task, [&](TForm2& f) {
            EXPECT_EQ(f.windowTitle(), QString::fromUtf16(c.caption));
            EXPECT_TRUE(f.GroupBox_Size->isVisible());
            EXPECT_TRUE(f.Button_OK->isVisible());
            EXPECT_EQ(f.GroupBox_Compress->isVisible(), c.compress);
            EXPECT_EQ(f.GroupBox_Rotate->isVisible(), c.rotate);
            EXPECT_EQ(f.GroupBox_Method->isVisible(), c.method);
            EXPECT_EQ(f.Label_P->isVisible(), c.method);
            EXPECT_EQ(f.GroupBox_Method->Top(), c.methodTop);
            // Label_P always sits 130 below the method group, wherever that group moves.
            EXPECT_EQ(f.Label_P->Top(), c.methodTop + 130);
            EXPECT_EQ(f.Button_OK->Top(), c.okTop);
            // The designed outer height less the designed title bar and
            // borders; every group shown lies inside.
            EXPECT_EQ(f.height(), c.outerHeight - 39);
            // Only direct children are checked, so a control inside a group counts through its
            // group's geometry.
            for (QWidget* part : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (part->isVisible()) {
                    // QRect::bottom is top + height - 1, so a bottom at or above the dialog's
                    // height lies inside it.
                    EXPECT_LE(part->geometry().bottom(), f.height())
                        << part->objectName().toStdString();
                }
            }
        });
    }
}

// Every edit, radio button, spin button and the OK button shows its hint,
// the digit buttons of the sizes theirs of the size option in force; labels
// and group boxes show none.
TEST_F(OutputTest, EveryControlButLabelsAndGroupsShowsItsHint) {
    const struct {
        const char* control;
        const char16_t* hint;
    } hints[] = {
        {"RadioButton_S1", u"枠を原画サイズに設定"},
        {"RadioButton_S2", u"枠を表示サイズに設定"},
        {"RadioButton_S3", u"枠を指定したサイズに設定"},
        {"Edit_W", u"選択された枠サイス幅"},
        {"Edit_H", u"選択された枠サイズ高"},
        {"SpinButton_W4", u"サイズ指定不可"},
        {"SpinButton_W3", u"サイズ指定不可"},
        {"SpinButton_W2", u"サイズ指定不可"},
        {"SpinButton_W1", u"サイズ指定不可"},
        {"SpinButton_H4", u"サイズ指定不可"},
        {"SpinButton_H3", u"サイズ指定不可"},
        {"SpinButton_H2", u"サイズ指定不可"},
        {"SpinButton_H1", u"サイズ指定不可"},
        {"Edit_R1", u"画像を保存する枚数"},
        {"Edit_R2", u"増減させる角度のステップ値"},
        {"SpinButton_N2", u"保存枚数の十の位"},
        {"SpinButton_N1", u"保存枚数の1の位"},
        {"SpinButton_S4", u"角度ステップの十の位"},
        {"SpinButton_S3", u"角度ステップの1の位"},
        {"SpinButton_S2", u"角度ステップの小数第1位"},
        {"SpinButton_S1", u"角度ステップの小数第2位"},
        {"Edit_J1", u"JPEG画像の圧縮率設定"},
        {"Edit_P1", u"PNG画像の圧縮率設定"},
        {"SpinButton_J2", u"JPEG圧縮率設定の十の位"},
        {"SpinButton_J1", u"JPEG圧縮率設定の1の位"},
        {"SpinButton_P1", u"PNG圧縮率設定の1の位"},
        {"RadioButton_M1", u"元のサイズのままで、拡大縮小しない"},
        {"RadioButton_M2", u"とにかく全体を入れる"},
        {"RadioButton_M3", u"余白を作っても全体を入れる"},
        {"RadioButton_M4", u"全体は入らないが、余白は作らない"},
        {"Button_OK", u"設定を本ボタンで確定する"},
    };
    // Task 2 runs at the start values, where the size option in force is not the specified one, so
    // each size digit button shows kNoSize.
    ShowDialog(2, [&](TForm2& f) {
        QStringList hinted;
        for (const auto& h : hints) {
            // findChild searches every level below the dialog by object name.
            const auto* control = f.findChild<QWidget*>(QString::fromLatin1(h.control));
            ASSERT_NE(control, nullptr) << h.control;
            EXPECT_EQ(control->toolTip(), QString::fromUtf16(h.hint)) << h.control;
            hinted << control->objectName();
        }
        // Whatever else has a hint is a control the table forgot.
        for (const QWidget* part : f.findChildren<QWidget*>()) {
            // Labels and group boxes have no entry in the table, so any of them that shows a hint
            // fails here.
            if (!part->toolTip().isEmpty()) {
                EXPECT_TRUE(hinted.contains(part->objectName()))
                    << part->objectName().toStdString();
            }
        }
    });
}

// Each case changes the JPEG quality, the count and the method option, then closes the dialog one
// way. Only OK should set ModalOK, and every change should stay in force either way.
TEST_F(OutputTest, OnlyOkConfirmsAndEveryChangeStaysInForceEitherWay) {
    const struct {
        const char* how;
        std::function<void(TForm2&)> close;
        bool confirmed;
    } cases[] = {
        {"close box", [](TForm2& f) { f.close(); }, false},
        {"Escape", [](TForm2& f) { QTest::keyClick(&f, Qt::Key_Escape); }, false},
        {"left open", [](TForm2&) {}, false},
        {"OK", [](TForm2& f) { f.Button_OK->click(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // ModalOK starts at the opposite of the expected result, so a value left untouched would
        // fail the check after closing.
        ModalOK = !c.confirmed;
        const int jpeg = Form2Jpeg;
        const int num = Form2Num;
        ShowDialog(2, [&](TForm2& f) {
            // DispForm2 clears ModalOK on showing, even when it was true before.
            EXPECT_FALSE(ModalOK);
            Down(f.SpinButton_J1);
            Up(f.SpinButton_N1);
            f.RadioButton_M4->click();
            // In the left-open case ShowDialog closes the dialog as the close box does.
            c.close(f);
        });
        EXPECT_EQ(ModalOK, c.confirmed);
        EXPECT_EQ(Form2Jpeg, jpeg - 1);
        EXPECT_EQ(Form2Num, num + 1);
        EXPECT_TRUE(dialog->RadioButton_M4->isChecked());
        // A second showing must read the kept values back into the edits.
        ShowDialog(2, [&](TForm2& f) {
            EXPECT_EQ(f.Edit_J1->Text(), QString::number(jpeg - 1));
            EXPECT_EQ(f.Edit_R1->Text(), QString::number(num + 1));
        });
        // The method option goes back to M2, so the next case's click on M4 changes it again.
        dialog->RadioButton_M2->click();
    }
}

// Edit_J1 is only a read-out. Typed text shows there, but Form2Jpeg keeps its start value of 80,
// and the next arrow writes 81, counted from 80 and not from the typed 55.
TEST_F(OutputTest, TypingIntoAReadOutChangesNothingAndIsReplacedAtItsNextRefresh) {
    ShowDialog(1, [&](TForm2& f) {
        f.Edit_J1->setFocus();
        f.Edit_J1->selectAll();
        QTest::keyClicks(f.Edit_J1, QStringLiteral("55"));
        EXPECT_EQ(f.Edit_J1->Text(), QStringLiteral("55"));
        EXPECT_EQ(Form2Jpeg, 80);
        Up(f.SpinButton_J1);
        EXPECT_EQ(Form2Jpeg, 81);
        EXPECT_EQ(f.Edit_J1->Text(), QStringLiteral("81"));
        // Typed text in the width read-out is overwritten in the same way when choosing the source
        // option refreshes it.
        QTest::keyClicks(f.Edit_W, QStringLiteral("x"));
        f.RadioButton_S1->click();
        EXPECT_EQ(f.Edit_W->Text(), QString::number(Form2Xsize));
    });
}

// The displayed size is the frame after Full has been turned off and the view
// redrawn. Adj (set quietly here) makes that redraw give a frame of the
// picture's proportions, unlike the Full frame it replaces.
TEST_F(OutputTest, FullIsTurnedOffAndTheViewRedrawnBeforeTheDisplayedSizeIsTaken) {
    // A 300 x 200 picture is rendered once with Full on, after which xsizeI and ysizeI hold the
    // Full frame.
    LoadTestPicture(300, 200);
    CurrentFile = QStringLiteral("/pictures/pattern.png");
    Boxes(true, false, true);
    ImgDisp(6, RenderCaller::ImgGetSub);
    const int fullW = xsizeI, fullH = ysizeI;
    // The ratios are compared by cross-multiplying. A Full frame that already had 3:2 proportions
    // would make the later inequality prove nothing.
    ASSERT_NE(fullW * 200, fullH * 300) << "the Full frame has the picture's proportions";
    SetBox(form->CheckBox_Adj, true);
    // The new frame is already in Rendered() and xsizeI inside operate, so the redraw happens
    // before the dialog is shown.
    ShowDialog(1, [&](TForm2& f) {
        EXPECT_FALSE(form->CheckBox_Full->Checked());
        EXPECT_TRUE(f.RadioButton_S2->Checked());
        EXPECT_EQ(Rendered()->Width(), xsizeI);
        EXPECT_EQ(Rendered()->Height(), ysizeI);
        EXPECT_NE(std::pair(xsizeI, ysizeI), std::pair(fullW, fullH));
        EXPECT_EQ(Form2Xsize, xsizeI);
        EXPECT_EQ(Form2Ysize, ysizeI);
        EXPECT_EQ(f.Edit_H->Text(), QString::number(ysizeI));
    });
}

// The output render takes its frame from the dialog: the source, the
// displayed or the specified size, at the output angle.
TEST_F(OutputTest, TheOutputRenderHasTheFrameTheDialogSet) {
    LoadTestPicture(300, 200);
    CurrentFile = QStringLiteral("/pictures/pattern.png");
    Boxes(true, false, false);
    // The view's frame of 250 x 150 is what the displayed option and the specified starting point
    // take.
    xsizeI = 250;
    ysizeI = 150;
    ImgDisp(6, RenderCaller::ImgGetSub);
    const struct {
        const char* option;
        std::function<void(TForm2&)> choose;
        int width, height;
    } cases[] = {
        {"source", [](TForm2& f) { f.RadioButton_S1->click(); }, 300, 200},
        {"displayed", [](TForm2& f) { f.RadioButton_S2->click(); }, 250, 150},
        {"specified",
         [](TForm2& f) {
             // Starting from the displayed 250 x 150, one thousand up gives a width of 1250, and
             // three tens down give a height of 150 - 30 = 120.
             f.RadioButton_S3->click();
             Up(f.SpinButton_W4);
             Down(f.SpinButton_H2, 3);
         },
         1250, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // OK is clicked in task 4 so that ModalOK is true before the output render.
        ShowDialog(4, [&](TForm2& f) {
            c.choose(f);
            f.Button_OK->click();
        });
        ASSERT_TRUE(ModalOK);
        // At 90 degrees the frame turns, so width and height swap; for example, 1250 x 120 renders
        // as 120 x 1250.
        for (const double angle : {0.0, 90.0}) {
            Form2Deg = angle;
            ImgDisp(-1, RenderCaller::ClipoutExecute);
            const bool turned = angle == 90.0;
            EXPECT_EQ(Rendered()->Width(), turned ? c.height : c.width) << angle;
            EXPECT_EQ(Rendered()->Height(), turned ? c.width : c.height) << angle;
            EXPECT_EQ(xsizeI, 250);  // the view's frame comes back
        }
        ImgDisp(0, RenderCaller::ClipoutRedraw);
    }
}
