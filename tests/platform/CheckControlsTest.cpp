/*
 * Tests pin down how the check box and radio button wrappers run their handlers. OnClick runs only
 * when the checked state changes, whether code calls SetChecked or the user clicks, and it runs
 * before SetChecked returns. A linked TAction takes over both the handler and the caption. An
 * exception from the handler reaches a caller of SetChecked, while one from a user click is shown
 * as a message that DialogScript records. Radio buttons exclude each other only among children of
 * the same parent widget.
 */
#include "CheckControls.h"

#include "Actions.h"
#include "DialogScript.h"
#include "Exception.h"
#include "GroupBox.h"
#include "UiTestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

// "click 1" coming before "returned" shows that the handler runs inside SetChecked and already
// sees the new state; the second SetChecked(true) adds nothing.
TEST(CheckBox, SettingAnotherStateRunsTheHandlerBeforeReturningTheSameStateNothing) {
    TCheckBox box;
    QStringList log;
    box.OnClick = [&] { log << QString("click %1").arg(box.Checked()); };
    box.SetChecked(true);
    log << "returned";
    box.SetChecked(true);
    box.SetChecked(false);
    EXPECT_EQ(log, QStringList({"click 1", "returned", "click 0"}));
}

TEST(CheckBox, AClickOfTheUserRunsTheHandlerBothWays) {
    TCheckBox box;
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    // Both clicks land 5 pixels in at mid height, on the box, so each one toggles the state and is
    // counted once.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, box.height() / 2));
    EXPECT_TRUE(box.Checked());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, box.height() / 2));
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 2);
}

TEST(CheckBox, ALinkedActionIsTheHandlerAndGivesTheCaption) {
    TAction full;
    full.SetCaption("Full");
    int executed = 0;
    full.OnExecute = [&] { ++executed; };
    TCheckBox box;
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    // Once the action is linked, OnExecute replaces OnClick for both the coded and the clicked
    // change: executed reaches 2 while clicks stays 0.
    box.SetAction(&full);
    box.SetChecked(true);
    box.click();
    EXPECT_EQ(box.Caption(), "Full");
    EXPECT_EQ(executed, 2);
    EXPECT_EQ(clicks, 0);
}

TEST(CheckBox, AnErrorReachesTheSettingCodeButAUserClickOnlyShowsIt) {
    TCheckBox box;
    box.OnClick = [] { throw Exception("no render"); };
    EXPECT_THROW(box.SetChecked(true), Exception);
    // The state stays set although the handler threw.
    EXPECT_TRUE(box.Checked());

    DialogScript script;
    box.click();
    EXPECT_EQ(script.MessageTexts(), QStringList({"no render"}));
}

TEST(RadioButton, BecomingSetRunsOnClickAndTheGroupExcludesEachOther) {
    QWidget group;
    TRadioButton outer(&group);
    TRadioButton inner(&group);
    QStringList log;
    outer.OnClick = [&] { log << "outer"; };
    inner.OnClick = [&] { log << QString("inner, outer %1").arg(outer.Checked()); };

    outer.SetChecked(true);
    inner.SetChecked(true);  // by code: the other is unset first, runs nothing
    inner.SetChecked(true);  // same state: nothing
    inner.click();           // the user clicks the one already set: nothing
    outer.click();           // the user sets the other
    EXPECT_EQ(log, QStringList({"outer", "inner, outer 0", "outer"}));
    EXPECT_TRUE(outer.Checked());
    EXPECT_FALSE(inner.Checked());
}

TEST(RadioButton, EachGroupBoxHoldsItsOwnGroup) {
    QWidget form;
    TGroupBox size(&form);
    TGroupBox method(&form);
    TRadioButton s1(&size), s2(&size), m1(&method), m2(&method);
    s2.SetChecked(true);
    m2.SetChecked(true);
    s1.SetChecked(true);
    EXPECT_FALSE(s2.Checked());
    EXPECT_TRUE(m2.Checked());
}

TEST(RadioButton, CodeMayUnsetTheSetButtonOfAGroupWithoutRunningAnything) {
    QWidget group;
    TRadioButton a(&group);
    TRadioButton b(&group);
    int clicks = 0;
    a.OnClick = b.OnClick = [&] { ++clicks; };
    a.SetChecked(true);
    // Unsetting by code leaves neither button set and runs no handler; clicks is still 1 from the
    // first set.
    a.SetChecked(false);
    EXPECT_FALSE(a.Checked());
    EXPECT_FALSE(b.Checked());
    EXPECT_EQ(clicks, 1);
    // The group still excludes afterwards.
    a.SetChecked(true);
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
}
