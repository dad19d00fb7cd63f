// Resets, quarter turns and mirrors, the mode spin edits and the fit
// choices; and what every view control does before a picture is shown.
#include "ViewTestFixture.h"

#include "SpinButton.h"
#include "SpinEdit.h"

#include <QByteArray>

namespace {

// The bytes carry no width or height, so a turned copy of equal byte count could still match; the
// turn tests check Width separately.
QByteArray Pixels(const TBitmap* bitmap) {
    const QImage& image = bitmap->Image();
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// Every view control is driven once while a picture is held but was never displayed. No render may
// be logged, and each value must keep its start: ratio 100, fltdeg 0, dltdeg 15, HokanMode 1,
// AveNum 0.
TEST_F(ViewTest, BeforeTheFirstDisplayTheViewControlsDoNothing) {
    // A picture is held but was never displayed; the fit boxes are on so a
    // step that unchecked one would show.
    LoadTestPicture(40, 30);
    // Taken before the turns and mirrors below, so any change they made to bmp0 would show in the
    // last comparison.
    const QByteArray picture = Pixels(bmp0);
    CurrentFile = QStringLiteral("/pictures/pattern.png");
    form->CheckBox_Fit->SetChecked(true);
    form->CheckBox_Adj->SetChecked(true);
    form->CheckBox_Full->SetChecked(true);
    // Copied so the check can see whether typing 3 into SpinEdit_IM changed the interpolation
    // label.
    const QString hokan = Hokan;

    TSDIAppForm* f = form.get();
    // Up then down on every step button. A pair could cancel out on the value, so the empty render
    // log is what proves that neither click acted.
    for (TSpinButton* spin :
         {f->SpinButton_R0, f->SpinButton_R4, f->SpinButton_R3, f->SpinButton_R2,
          f->SpinButton_R1, f->SpinButton_Z4, f->SpinButton_Z3, f->SpinButton_Z2,
          f->SpinButton_Z1, f->SpinButton_W3, f->SpinButton_W2, f->SpinButton_W1,
          f->SpinButton_H3, f->SpinButton_H2, f->SpinButton_H1, f->SpinButton_Y1,
          f->SpinButton_E2, f->SpinButton_E1, f->SpinButton_V1, f->SpinButton_U1}) {
        ClickUp(spin);
        ClickDown(spin);
    }
    Type(form->SpinEdit_IM, QStringLiteral("3"));
    Type(form->SpinEdit_AC, QStringLiteral("2"));
    // The actions are triggered directly rather than through their buttons, which covers the path
    // a menu or shortcut would take.
    for (TAction* action : {form->OrgP, form->Org, form->Rst, form->RotateL, form->RotateR,
                            form->ReverseUD, form->ReverseLR})
        action->trigger();
    // A drag on Image1 must leave no state behind: mouse_down stays false and ComPos stays empty.
    Press(5, 5);
    Release(9, 9);

    EXPECT_TRUE(log->Renders().empty());
    EXPECT_DOUBLE_EQ(ratio, 100.0);
    EXPECT_DOUBLE_EQ(fltdeg, 0.0);
    EXPECT_EQ(form->Edit_RC->Text(), QStringLiteral("0.00"));
    EXPECT_DOUBLE_EQ(dltdeg, 15.0);
    EXPECT_EQ(form->Edit_RD->Text(), QStringLiteral("15.00"));
    EXPECT_EQ(form->Edit_YC->Text(), QStringLiteral("0.0"));
    EXPECT_TRUE(form->CheckBox_Fit->Checked());
    EXPECT_TRUE(form->CheckBox_Adj->Checked());
    EXPECT_TRUE(form->CheckBox_Full->Checked());
    EXPECT_EQ(HokanMode, 1);
    EXPECT_EQ(Hokan, hokan);
    EXPECT_EQ(AveNum, 0);
    EXPECT_EQ(Pixels(bmp0), picture);
    EXPECT_FALSE(mouse_down);
    EXPECT_TRUE(ComPos.isEmpty());
}

// The hint is rebuilt from the typed seconds only once CurrentFile is non-empty. The 9 typed
// before that leaves the start hint in place, and neither edit renders.
TEST_F(ViewTest, SlideIntervalHintFollowsOnlyOnceAFileIsSet) {
    const QString startHint = form->SpinEdit_T->Hint();
    Type(form->SpinEdit_T, QStringLiteral("9"));
    EXPECT_EQ(form->SpinEdit_T->Hint(), startHint);
    CurrentFile = QStringLiteral("/pictures/pattern.png");
    Type(form->SpinEdit_T, QStringLiteral("7"));
    EXPECT_EQ(form->SpinEdit_T->Hint(), QStringLiteral("スライドショー間隔=7秒"));
    EXPECT_TRUE(log->Renders().empty());
}

// The angle reset depends on CurrentFile, not on a picture having been displayed. It zeroes fltdeg
// and Edit_RC even when there is nothing to render.
TEST_F(ViewTest, AngleResetNeedsACurrentFileNotADisplay) {
    // A file named but nothing decoded: the angle resets, the render of an
    // empty source is skipped.
    CurrentFile = QStringLiteral("/pictures/not-listed.png");
    fltdeg = 30.0;
    form->OrgR->trigger();
    EXPECT_DOUBLE_EQ(fltdeg, 0.0);
    EXPECT_EQ(form->Edit_RC->Text(), QStringLiteral("0.00"));
    EXPECT_TRUE(log->Renders().empty());

    // Shown, then the current file gone (the last picture deleted): the reset
    // does nothing, while the other controls show bmp0 again.
    Show(40, 30, false, false, false);
    CurrentFile.clear();
    fltdeg = 30.0;
    dltdeg = 15.0;
    // With CurrentFile empty the reset keeps fltdeg at 30 and does not render. The R0 arrow still
    // renders the held bmp0, so the two controls check different conditions.
    Click(form->Button_OR);
    EXPECT_DOUBLE_EQ(fltdeg, 30.0);
    EXPECT_TRUE(log->Renders().empty());
    ClickUp(form->SpinButton_R0);
    EXPECT_EQ(log->Tags(), Tags{RenderCaller::RotateIncDec});
}

// The angle reset touches only fltdeg. The angle step, the zoom and the pan are left as they were.
TEST_F(ViewTest, AngleResetKeepsTheOtherViewValues) {
    Show(40, 30, false, false, false);
    fltdeg = 45.0;
    dltdeg = 7.5;
    ratio = 150.0;
    dX0 = 3;
    Click(form->Button_OR);
    EXPECT_EQ(log->Tags(), Tags{RenderCaller::OrgRExecute});
    EXPECT_DOUBLE_EQ(fltdeg, 0.0);
    EXPECT_DOUBLE_EQ(dltdeg, 7.5);
    EXPECT_DOUBLE_EQ(ratio, 150.0);
    EXPECT_EQ(dX0, 3);
}

TEST_F(ViewTest, PanResetCentresThePicture) {
    Show(40, 30, false, false, false);
    dX0 = 12;
    dY0 = -7;
    Click(form->Button_OP);
    EXPECT_EQ(log->Tags(), Tags{RenderCaller::OrgPExecute});
    EXPECT_EQ(dX0, 0);
    EXPECT_EQ(dY0, 0);
}

// With Fit on, the zoom reset first unchecks Fit, which renders, and then renders itself. Both
// renders see 100, so ratio is set before Fit is cleared.
TEST_F(ViewTest, ZoomResetWithFitOnRendersTwiceAtOneHundred) {
    Show(200, 100, true, true, false);
    ratio = 37.5;
    Click(form->Button_O);
    ASSERT_EQ(log->Tags(), (Tags{RenderCaller::FitExecute, RenderCaller::OrgExecute}));
    for (const RenderSeen& render : log->Renders())
        EXPECT_DOUBLE_EQ(render.ratio, 100.0);
    EXPECT_FALSE(form->CheckBox_Fit->Checked());
    EXPECT_EQ(form->Edit_ZC->Text(), QStringLiteral("100%"));

    // Fit is now off, so only the reset's own render follows, and 250 becomes 100.
    log->Clear();
    ratio = 250.0;
    Click(form->Button_O);
    EXPECT_EQ(log->Tags(), Tags{RenderCaller::OrgExecute});
    EXPECT_DOUBLE_EQ(ratio, 100.0);
}

// Setting AC to 0 fires its change handler, so SpinEdit_ACChange renders before RstExecute. That
// first render already sees every coefficient and AveNum at zero.
TEST_F(ViewTest, ProcessingResetZeroesEverythingBeforeItsFirstRender) {
    Show(40, 30, false, false, false);
    CoefY = 1.5;
    CoefU = -0.5;
    CoefV = 2.0;
    CoefE = 12.3;
    form->Edit_YC->SetText(QStringLiteral("1.5"));
    form->Edit_EC->SetText(QStringLiteral("12.3"));
    form->SpinEdit_AC->SetValue(2);
    form->SpinEdit_IM->SetValue(3);
    form->SpinEdit_IS->SetValue(6);
    log->Clear();

    Click(form->Button_R);
    ASSERT_EQ(log->Tags(), (Tags{RenderCaller::SpinEdit_ACChange, RenderCaller::RstExecute}));
    const RenderSeen& first = log->Renders()[0];
    EXPECT_EQ(first.coefY, 0.0);
    EXPECT_EQ(first.coefU, 0.0);
    EXPECT_EQ(first.coefV, 0.0);
    EXPECT_EQ(first.coefE, 0.0);
    EXPECT_EQ(first.aveNum, 0);
    EXPECT_EQ(first.editYC, QStringLiteral("1.5"));  // rewritten after that render
    EXPECT_EQ(form->SpinEdit_AC->Text(), QStringLiteral("0"));
    for (TEdit* edit : {form->Edit_YC, form->Edit_UC, form->Edit_VC, form->Edit_EC})
        EXPECT_EQ(edit->Text(), QStringLiteral("0.0"));
    // The interpolation mode and size are not part of this reset.
    EXPECT_EQ(form->SpinEdit_IM->Value(), 3);
    EXPECT_EQ(form->SpinEdit_IS->Value(), 6);

    // AC is already 0 this time, so no change event fires and only the reset renders.
    log->Clear();
    Click(form->Button_R);
    EXPECT_EQ(log->Tags(), Tags{RenderCaller::RstExecute});
}

TEST_F(ViewTest, TurnsAndMirrorsUndoThemselves) {
    Show(40, 30, false, false, false);
    const QByteArray original = Pixels(bmp0);

    // Four left quarter turns bring bmp0 back to its starting bytes, and each turn renders once.
    for (int i = 0; i < 4; ++i)
        Click(form->ToolButton7);
    EXPECT_EQ(log->Tags(), (Tags{RenderCaller::RotateLClick, RenderCaller::RotateLClick,
                                 RenderCaller::RotateLClick, RenderCaller::RotateLClick}));
    EXPECT_EQ(Pixels(bmp0), original);

    log->Clear();
    Click(form->ToolButton7);
    // One left turn makes the 40 x 30 picture 30 wide. The right turn below restores both the size
    // and the bytes.
    EXPECT_EQ(bmp0->Width(), 30);
    Click(form->ToolButton8);
    EXPECT_EQ(log->Tags(), (Tags{RenderCaller::RotateLClick, RenderCaller::RotateRClick}));
    EXPECT_EQ(Pixels(bmp0), original);

    log->Clear();
    // A single flip on one axis must change the bytes, and a second flip on the same axis must
    // restore them.
    Click(form->ToolButton6);
    EXPECT_NE(Pixels(bmp0), original);
    Click(form->ToolButton6);
    Click(form->ToolButton5);
    EXPECT_NE(Pixels(bmp0), original);
    Click(form->ToolButton5);
    EXPECT_EQ(log->Tags(), (Tags{RenderCaller::ReverseUDClick, RenderCaller::ReverseUDClick,
                                 RenderCaller::ReverseLRClick, RenderCaller::ReverseLRClick}));
    EXPECT_EQ(Pixels(bmp0), original);
}

// After a quarter turn, bmp0 and XSIZE0 x YSIZE0 stay 30 x 40. Two 15-degree steps take the angle
// from 0 to 30 and render the turned picture; they do not reload the original.
TEST_F(ViewTest, ATurnStaysUnderLaterAngleSteps) {
    Show(40, 30, false, false, false);
    Click(form->ToolButton7);
    ClickUp(form->SpinButton_R0);
    ClickUp(form->SpinButton_R0);
    EXPECT_EQ(bmp0->Width(), 30);
    EXPECT_EQ(XSIZE0, 30);
    EXPECT_EQ(YSIZE0, 40);
    EXPECT_EQ(form->Edit_RC->Text(), QStringLiteral("30.00"));
}

// Each mode edit stores its setting, rewrites its label and renders once with its own tag.
TEST_F(ViewTest, ModeSpinEditsTakeTheirSettingAndRenderOnce) {
    Show(40, 30, false, false, false);
    Type(form->SpinEdit_IM, QStringLiteral("3"));
    EXPECT_EQ(HokanMode, 3);
    EXPECT_EQ(Hokan, QStringLiteral("ランツォシュ補間(4x4)"));
    form->SpinEdit_IS->stepBy(1);  // the up arrow: 4 -> 6
    EXPECT_EQ(Hokan, QStringLiteral("ランツォシュ補間(6x6)"));
    Type(form->SpinEdit_EM, QStringLiteral("2"));
    EXPECT_EQ(Edge, QStringLiteral("全方向(5x5)"));
    Type(form->SpinEdit_AM, QStringLiteral("4"));
    EXPECT_EQ(Ave, QStringLiteral("移動平均フィルタ(5x5)"));
    form->SpinEdit_AC->stepBy(1);
    EXPECT_EQ(AveNum, 1);
    EXPECT_EQ(log->Tags(), (Tags{RenderCaller::SpinEdit_IMChange, RenderCaller::SpinEdit_ISChange,
                                 RenderCaller::SpinEdit_EMChange, RenderCaller::SpinEdit_AMChange,
                                 RenderCaller::SpinEdit_ACChange}));
    // The render after a count change already smooths.
    EXPECT_EQ(log->Renders().back().aveNum, 1);
}

// The second Inner click finds the radio already checked and does not render. Each Fit click
// renders, both on and off.
TEST_F(ViewTest, FitChoicesRenderWhenClicked) {
    Show(200, 100, false, false, false);
    Click(form->RadioButton_Inner);
    Click(form->RadioButton_Inner);  // already set: nothing
    Click(form->RadioButton_Outer);
    Click(form->CheckBox_Fit);
    Click(form->CheckBox_Fit);
    Click(form->CheckBox_Adj);
    Click(form->CheckBox_Full);
    EXPECT_EQ(log->Tags(), (Tags{RenderCaller::InnerExecute, RenderCaller::OuterExecute,
                                 RenderCaller::FitExecute, RenderCaller::FitExecute,
                                 RenderCaller::AdjExecute, RenderCaller::FullExecute}));
}

}  // namespace
