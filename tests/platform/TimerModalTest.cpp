/*
 * Checks the timer wrapper. It ticks only while enabled, and it keeps ticking inside a modal
 * dialog's own loop. When a tick throws, the error is shown in a message box and the timer goes
 * on. ShowModal either runs a real modal loop or hands the form to a DialogScript's queued action.
 */
#include "Timer.h"

#include "DialogScript.h"
#include "Exception.h"
#include "MessageBox.h"
#include "Modal.h"
#include "UiTestSupport.h"

#include <QDialog>

#include <gtest/gtest.h>

TEST(Timer, TicksOnlyWhileEnabledAtItsInterval) {
    TTimer timer;
    timer.SetEnabled(false);
    timer.SetInterval(20);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    // 80 ms spans four intervals, so any tick while the timer is disabled would show up here.
    QTest::qWait(80);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
    timer.SetEnabled(false);
    const int stopped = ticks;
    QTest::qWait(80);
    EXPECT_EQ(ticks, stopped);
}

TEST(Timer, TicksWhileAModalDialogIsOpenAndCanCancelIt) {
    // The way a timer closes a dialog that code opened: it ticks in the
    // dialog's own loop and posts a cancel to the window on top.
    QDialog dialog;
    TTimer timer;
    timer.SetInterval(100);
    int ticks = 0;
    timer.OnTimer = [&] {
        // Reaching two ticks proves that ticks arrive while ShowModal blocks. The timer is stopped
        // before the cancel so that no tick lands after the dialog closes.
        if (++ticks == 2) {
            timer.SetEnabled(false);
            PostCancelToActivePopup();
        }
    };
    EXPECT_EQ(ShowModal(&dialog), QDialog::Rejected);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Timer, AnErrorFromATickIsShownAndTheTimerGoesOn) {
    DialogScript script;
    TTimer timer;
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&] {
        ++ticks;
        throw Exception(QString("tick %1").arg(ticks));
    };
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 2; }));
    timer.SetEnabled(false);
    // Only the first two messages are compared, since the timer may tick again before it is
    // disabled.
    EXPECT_EQ(script.MessageTexts().mid(0, 2), QStringList({"tick 1", "tick 2"}));
}

TEST(Modal, CancellingWithNoModalWindowOpenDoesNothing) {
    PostCancelToActivePopup();
    QTest::qWait(10);
    SUCCEED();
}

TEST(Modal, AScriptOperatesAFormInsteadOfRunningItsLoop) {
    DialogScript script;
    QDialog form;
    form.setWindowTitle("印刷設定");
    script.OperateForm([](QDialog& shown) {
        EXPECT_TRUE(shown.isVisible());
        shown.done(1);
    });
    EXPECT_EQ(ShowModal(&form), 1);
    EXPECT_FALSE(form.isVisible());
    // The script's one queued action was used up by the first call.
    EXPECT_EQ(ShowModal(&form), 0);  // nothing queued: closed without a button
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].kind, ShownWindow::Kind::Form);
    EXPECT_EQ(script.Shown()[0].caption, "印刷設定");
    EXPECT_EQ(script.Shown()[0].result, 1);
    EXPECT_EQ(script.Shown()[1].result, 0);
}
