// The step buttons of the main window: each click changes one value within
// its limits, shows it, and renders; some clicks uncheck a fit box first,
// which renders once more before the step's own render.
#include "ViewTestFixture.h"

#include "SpinButton.h"

#include <functional>

namespace {

// Each entry ties a global to the edit that shows it and to the tag its step buttons render with.
// ExpectStep presets the value, clicks, and checks the value, the text and the single tag.
const SteppedValue kZoom{&ratio, &TSDIAppForm::Edit_ZC, RenderCaller::ZoomIncDec};
const SteppedValue kAngleStep{&dltdeg, &TSDIAppForm::Edit_RD, RenderCaller::DltRotateIncDec};
const SteppedValue kCoefY{&CoefY, &TSDIAppForm::Edit_YC, RenderCaller::YIncDec};
const SteppedValue kCoefU{&CoefU, &TSDIAppForm::Edit_UC, RenderCaller::UIncDec};
const SteppedValue kCoefV{&CoefV, &TSDIAppForm::Edit_VC, RenderCaller::VIncDec};
const SteppedValue kCoefE{&CoefE, &TSDIAppForm::Edit_EC, RenderCaller::EIncDec};

// Z4 moves by 1000 and clamps (9500 + 1000 gives 10000, 500 - 1000 gives 1), Z3 by 100, Z2 by 10
// and Z1 by 1. Z1 adds to 37.5 without snapping, so 38.5 is kept and shown rounded as "39%".
TEST_F(ViewTest, ZoomStepsAddWithoutSnappingAndStayWithinOneToTenThousand) {
    Show(40, 30, false, false, false);
    // A value at its limit still renders, once, with Fit off.
    const StepCase cases[] = {
        {kZoom, 9500.0, &TSDIAppForm::SpinButton_Z4, true, 10000.0, "10000%"},
        {kZoom, 500.0, &TSDIAppForm::SpinButton_Z4, false, 1.0, "1%"},
        {kZoom, 10000.0, &TSDIAppForm::SpinButton_Z1, true, 10000.0, "10000%"},
        {kZoom, 1.0, &TSDIAppForm::SpinButton_Z1, false, 1.0, "1%"},
        {kZoom, 37.5, &TSDIAppForm::SpinButton_Z1, true, 38.5, "39%"},
        {kZoom, 250.0, &TSDIAppForm::SpinButton_Z3, false, 150.0, "150%"},
        {kZoom, 250.0, &TSDIAppForm::SpinButton_Z2, true, 260.0, "260%"},
    };
    for (const StepCase& c : cases)
        ExpectStep(c);
}

// Unchecking Fit renders first, with Fit already off and the fitted ratio unchanged. The step then
// adds 10 to that fitted ratio.
TEST_F(ViewTest, ZoomStepWithFitOnRendersTheFittedZoomFirst) {
    Show(200, 100, true, true, false);
    const double fitted = ratio;
    ClickUp(form->SpinButton_Z2);
    ASSERT_EQ(log->Tags(), (Tags{RenderCaller::FitExecute, RenderCaller::ZoomIncDec}));
    EXPECT_FALSE(log->Renders()[0].fit);
    EXPECT_DOUBLE_EQ(log->Renders()[0].ratio, fitted);
    EXPECT_DOUBLE_EQ(log->Renders()[1].ratio, fitted + 10.0);
    EXPECT_FALSE(form->CheckBox_Fit->Checked());
}

struct AngleCase {
    double step;
    double before;
    bool up;
    const char* shown;
};

// 345 + 15 = 360 becomes 0, 0 - 15 becomes 345, and 300 + 90 = 390 becomes 30; each wrap is one
// correction of 360.
TEST_F(ViewTest, AngleStepsWrapOnceAroundTheTurn) {
    const AngleCase cases[] = {
        {15.0, 345.0, true, "0.00"},  // 360 is past 359.999
        {15.0, 0.0, false, "345.00"},   {15.0, 350.0, true, "5.00"}, {90.0, 300.0, true, "30.00"},
        {0.0, 123.45, true, "123.45"},  // a zero step still rewrites and renders
        {0.0, 123.45, false, "123.45"},
    };
    Show(40, 30, false, false, false);
    for (const AngleCase& c : cases) {
        dltdeg = c.step;
        fltdeg = c.before;
        // A text no step would write, so each case proves that the click rewrote Edit_RC.
        form->Edit_RC->SetText(QStringLiteral("typed"));
        log->Clear();
        ClickArrow(&TSDIAppForm::SpinButton_R0, c.up);
        EXPECT_EQ(form->Edit_RC->Text(), QString::fromLatin1(c.shown)) << c.before;
        // The stored angle must match its shown text, for example 0 rather than 360 after the
        // wrap.
        EXPECT_NEAR(fltdeg, form->Edit_RC->Text().toDouble(), 1e-9);
        EXPECT_EQ(log->Tags(), Tags{RenderCaller::RotateIncDec});
    }
}

// R4 moves by 10, R3 by 1 and R2 by 0.1. 5 - 10 stops at 0, 85 + 10 stops at 90, and R1 at either
// limit stays put while still rendering once.
TEST_F(ViewTest, AngleStepStaysWithinZeroToNinety) {
    Show(40, 30, false, false, false);
    const StepCase cases[] = {
        {kAngleStep, 15.0, &TSDIAppForm::SpinButton_R4, false, 5.0, "5.00"},
        {kAngleStep, 5.0, &TSDIAppForm::SpinButton_R4, false, 0.0, "0.00"},
        {kAngleStep, 85.0, &TSDIAppForm::SpinButton_R4, true, 90.0, "90.00"},
        {kAngleStep, 90.0, &TSDIAppForm::SpinButton_R1, true, 90.0, "90.00"},
        {kAngleStep, 0.0, &TSDIAppForm::SpinButton_R1, false, 0.0, "0.00"},
        {kAngleStep, 15.0, &TSDIAppForm::SpinButton_R3, true, 16.0, "16.00"},
        {kAngleStep, 15.0, &TSDIAppForm::SpinButton_R2, true, 15.1, "15.10"},
    };
    for (const StepCase& c : cases)
        ExpectStep(c);
    // The next angle step uses the new step size.
    dltdeg = 15.0;
    // R4 raises the step from 15 to 25, so the following R0 click moves the angle from 0 to 25.
    ClickUp(form->SpinButton_R4);
    ClickUp(form->SpinButton_R0);
    EXPECT_EQ(form->Edit_RC->Text(), QStringLiteral("25.00"));
}

// Y, U and V move by 0.1 and hold at 3 and -3. E2 moves by 0.5 between -3 and 30, and E1 by 0.1:
// 12.5 + 0.1 gives 12.6.
TEST_F(ViewTest, ColourAndSharpeningStepsHoldToTheirLimits) {
    Show(40, 30, false, false, false);
    const StepCase cases[] = {
        {kCoefY, 3.0, &TSDIAppForm::SpinButton_Y1, true, 3.0, "3.0"},
        {kCoefY, 0.0, &TSDIAppForm::SpinButton_Y1, false, -0.1, "-0.1"},
        {kCoefV, -3.0, &TSDIAppForm::SpinButton_V1, false, -3.0, "-3.0"},
        {kCoefU, 0.0, &TSDIAppForm::SpinButton_U1, true, 0.1, "0.1"},
        {kCoefE, 29.5, &TSDIAppForm::SpinButton_E2, true, 30.0, "30.0"},
        {kCoefE, -2.5, &TSDIAppForm::SpinButton_E2, false, -3.0, "-3.0"},
        {kCoefE, 10.0, &TSDIAppForm::SpinButton_E1, true, 10.1, "10.1"},
        {kCoefE, 12.5, &TSDIAppForm::SpinButton_E1, true, 12.6, "12.6"},
    };
    for (const StepCase& c : cases)
        ExpectStep(c);
}

// Fit is off and both Adj and Full are on. Unchecking Full also unchecks Adj, each with its own
// render, before the step renders.
TEST_F(ViewTest, FrameStepWithFullOnUnchecksFullThenAdjAndRendersThreeTimes) {
    Show(200, 100, false, true, true);
    const int width = xsizeI;
    ClickUp(form->SpinButton_W1);
    // Full off renders, Adj off (Fit being off) renders, then the step.
    ASSERT_EQ(log->Tags(), (Tags{RenderCaller::FullExecute, RenderCaller::AdjExecute,
                                 RenderCaller::HsizeIncDec}));
    EXPECT_FALSE(log->Renders()[0].full);
    EXPECT_TRUE(log->Renders()[0].adj);
    EXPECT_FALSE(log->Renders()[1].adj);
    // Adj off keeps the stepped frame instead of fitting it to the picture.
    EXPECT_EQ(xsizeI, width + 1);
    EXPECT_EQ(form->Edit_W->Text(), QString::number(width + 1));
    for (const RenderSeen& render : log->Renders())
        EXPECT_EQ(render.selLarge, 0);
}

// The step stores 50 - 100 without clamping, and the render lifts it to MinSize. H2 then adds 10:
// 50 to 60.
TEST_F(ViewTest, FrameStepLeavesTheLimitToTheRender) {
    Show(40, 30, false, false, false);
    xsizeI = 50;
    ClickDown(form->SpinButton_W3);  // hands -50 on
    EXPECT_EQ(log->Tags(), Tags{RenderCaller::HsizeIncDec});
    EXPECT_EQ(xsizeI, MinSize);
    ysizeI = 50;
    ClickUp(form->SpinButton_H2);
    EXPECT_EQ(ysizeI, 60);
    EXPECT_EQ(form->Edit_H->Text(), QStringLiteral("60"));
}

// button is a member pointer, so one table can name a different spin button in each case.
struct SelLargeCase {
    bool fit, adj;
    TSpinButton* TSDIAppForm::*button;
    bool up;
    int selLarge;
    RenderCaller caller;
};

// SelLarge is 1 only in the step's own render, and only for a growing W or H step with both Fit
// and Adj on. The global is back to 0 afterwards.
TEST_F(ViewTest, OnlyAWideningOrHeighteningUnderFitAndAdjTakesTheLargerRatio) {
    const SelLargeCase cases[] = {
        {true, true, &TSDIAppForm::SpinButton_W1, true, 1, RenderCaller::HsizeIncDec},
        {true, true, &TSDIAppForm::SpinButton_W1, false, 0, RenderCaller::HsizeIncDec},
        {true, true, &TSDIAppForm::SpinButton_H3, true, 1, RenderCaller::VsizeIncDec},
        {true, false, &TSDIAppForm::SpinButton_W1, true, 0, RenderCaller::HsizeIncDec},
        {true, false, &TSDIAppForm::SpinButton_H1, false, 0, RenderCaller::VsizeIncDec},
    };
    for (const SelLargeCase& c : cases) {
        // Show reloads the picture and clears the log, so no case sees the renders or boxes of the
        // one before it.
        Show(200, 100, c.fit, c.adj, false);
        ClickArrow(c.button, c.up);
        ASSERT_EQ(log->Tags(), Tags{c.caller});
        EXPECT_EQ(log->Renders()[0].selLarge, c.selLarge);
        // Fit stays on and Adj is left alone while Fit is on.
        EXPECT_EQ(form->CheckBox_Adj->Checked(), c.adj);
        EXPECT_EQ(SelLarge, 0);
    }
}

// Widening the frame under Fit and Adj raises the fitted ratio. Narrowing it again gives a ratio
// no larger than before, within 1e-9 for rounding.
TEST_F(ViewTest, WideningUnderFitAndAdjGrowsThePicture) {
    Show(200, 100, true, true, false);
    const double before = ratio;
    ClickUp(form->SpinButton_W3);
    EXPECT_GT(ratio, before);
    ClickDown(form->SpinButton_W3);
    EXPECT_LT(ratio, before + 1e-9);
}

}  // namespace
