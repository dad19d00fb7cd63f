/*
 * Tests MessageBoxW with scripted answers and with the real box. While a DialogScript is in scope,
 * boxes take their answers from its queue and each shown box is recorded with its owner, text,
 * caption, type and result. Without queued answers a box gives the answer for being closed.
 * WhenModalOpens hooks the real QMessageBox once it opens, so a test can read it and click a
 * button or cancel it.
 */
#include "MessageBox.h"

#include "DialogScript.h"
#include "Modal.h"
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

TEST(MessageBox, AScriptRecordsWhatWasShownAndGivesTheQueuedAnswers) {
    QWidget owner;
    DialogScript script;
    // Answers are used in the order queued, one per box; Unused() of 0 shows that both were taken.
    script.Answer(IDYES).Answer(IDNO);
    EXPECT_EQ(MessageBoxW(&owner, "a.jpgを削除しますか？", "確認", MB_YESNO | MB_ICONQUESTION),
              IDYES);
    EXPECT_EQ(MessageBoxW(&owner, "b.jpgを削除しますか？", "確認", MB_YESNO | MB_ICONQUESTION),
              IDNO);
    EXPECT_EQ(script.Unused(), 0);
    const ShownWindow& first = script.Shown().at(0);
    EXPECT_EQ(first.kind, ShownWindow::Kind::MessageBox);
    EXPECT_EQ(first.owner, &owner);
    EXPECT_EQ(first.text, "a.jpgを削除しますか？");
    EXPECT_EQ(first.caption, "確認");
    EXPECT_EQ(first.type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(first.result, IDYES);
}

TEST(MessageBox, WithNothingQueuedABoxGivesItsClosedAnswer) {
    const struct {
        unsigned type;
        int answer;
    } cases[] = {{MB_OK, IDOK},
                 {MB_YESNO | MB_ICONQUESTION, IDNO},
                 {MB_OKCANCEL, IDCANCEL},
                 {MB_YESNOCANCEL, IDCANCEL}};
    // Nothing is queued, so each box type falls back to its closed answer; MB_YESNO has no Cancel,
    // so closing it gives IDNO.
    DialogScript script;
    for (const auto& c : cases)
        EXPECT_EQ(MessageBoxW(nullptr, "text", "確認", c.type), c.answer) << c.type;
}

TEST(MessageBox, TheRealBoxShowsTheTextWithJapaneseButtonsAndReturnsTheOneClicked) {
    QStringList buttons;
    QString text;
    QString caption;
    WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        caption = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text().startsWith("はい"))
                button->click();
    });
    EXPECT_EQ(MessageBoxW(nullptr, "消しますか？", "確認", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(text, "消しますか？");
    EXPECT_EQ(caption, "確認");
    // Sorted so that the check does not depend on the order in which the box lays out its buttons.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"いいえ(&N)", "はい(&Y)"}));
}

TEST(MessageBox, ARealBoxCancelledFromATimerGivesItsClosedAnswer) {
    // The box has only Yes and No, so cancelling it gives IDNO, the same closed answer as the
    // scripted case.
    WhenModalOpens<QMessageBox>([](QMessageBox*) { PostCancelToActivePopup(); });
    EXPECT_EQ(MessageBoxW(nullptr, "消しますか？", "確認", MB_YESNO), IDNO);
}
