#include "SpinEdit.h"

#include "DialogScript.h"
#include "Exception.h"
#include "MessageBox.h"
#include "UiTestSupport.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// A spin edit as the forms set them up: range 1..3, step 1, value 1, with
// every OnChange recorded as the text it saw.
struct SpinEditFixture : ::testing::Test {
    SpinEditFixture() {
        edit.SetMinValue(1);
        edit.SetMaxValue(3);
        edit.SetIncrement(1);
        edit.SetValue(1);
        edit.OnChange = [this] { changes << edit.Text(); };
    }
    // What the user's typing does: the text changes through the editor.
    void Type(const QString& text) { edit.findChild<QLineEdit*>()->setText(text); }
    void LoseFocus(Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(&edit, &out);
    }

    TSpinEdit edit;
    QStringList changes;
};

}  // namespace

TEST_F(SpinEditFixture, ValueReadsTheTextUnlimitedOrMinValueWhenNoInteger) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"2", 2}, {"9", 9}, {"-2", -2}, {"0", 0},   {" 7 ", 7},
        {"", 1},  {"-", 1}, {"abc", 1}, {"2.5", 1}, {"99999999999", 1},
    };
    for (const auto& c : cases) {
        edit.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(edit.Value(), c.value) << c.text;
    }
}

TEST_F(SpinEditFixture, SetValueHoldsToTheRangeAndRunsOnChangeOnlyWhenTheTextChanges) {
    edit.SetValue(3);
    edit.SetValue(3);
    edit.SetValue(7);  // held to 3: same text
    edit.SetValue(-5);
    EXPECT_EQ(changes, QStringList({"3", "1"}));
    EXPECT_EQ(edit.Text(), "1");

    // Handler runs before SetValue returns, seeing the new text.
    QString seenInside;
    edit.OnChange = [&] { seenInside = edit.Text(); };
    edit.SetValue(2);
    EXPECT_EQ(seenInside, "2");
}

TEST_F(SpinEditFixture, TypingLeavesAnyIntegerAndRunsOnChangeForEachChange) {
    Type("9");
    Type("");
    Type("0");
    EXPECT_EQ(changes, QStringList({"9", "", "0"}));
    EXPECT_EQ(edit.Value(), 0);

    // The editor takes whole numbers outside the range, not letters.
    QString input = "12";
    int pos = 2;
    EXPECT_EQ(edit.validate(input, pos), QValidator::Acceptable);
    input = "-";
    EXPECT_EQ(edit.validate(input, pos), QValidator::Intermediate);
    input = "1a";
    EXPECT_EQ(edit.validate(input, pos), QValidator::Invalid);
}

TEST_F(SpinEditFixture, ArrowKeysStepByIncrementWithinTheRange) {
    edit.SetMinValue(0);
    edit.SetMaxValue(6);
    edit.SetIncrement(2);
    edit.SetValue(4);
    changes.clear();
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.Text(), "6");
    QTest::keyClick(&edit, Qt::Key_Up);  // at the top: stays
    EXPECT_EQ(edit.Text(), "6");
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.Text(), "4");
    EXPECT_EQ(changes, QStringList({"6", "4"}));

    // From a typed value outside the range, a step lands inside it.
    Type("9");
    edit.stepBy(-1);
    EXPECT_EQ(edit.Text(), "6");
    Type("9");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.Text(), "6");
    Type("-3");
    edit.stepBy(1);
    EXPECT_EQ(edit.Text(), "0");
    Type("");
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.Text(), "0");
}

TEST_F(SpinEditFixture, LosingTheFocusPutsAValueOutsideTheRangeToTheNearerEnd) {
    Type("9");
    changes.clear();
    LoseFocus();
    EXPECT_EQ(edit.Text(), "3");
    EXPECT_EQ(changes, QStringList({"3"}));

    Type("-4");
    LoseFocus();
    EXPECT_EQ(edit.Text(), "1");

    // Values inside the range and texts that are no number stay as typed.
    changes.clear();
    for (const char* kept : {"2", "", "-"}) {
        Type(kept);
        LoseFocus();
        EXPECT_EQ(edit.Text(), kept);
    }
    EXPECT_EQ(changes, QStringList({"2", "", "-"}));

    // A window or menu opening over the edit takes no focus from it.
    Type("9");
    LoseFocus(Qt::ActiveWindowFocusReason);
    LoseFocus(Qt::PopupFocusReason);
    EXPECT_EQ(edit.Text(), "9");
}

TEST_F(SpinEditFixture, AnErrorFromOnChangeReachesTheCodeThatSetTheValueButNotQt) {
    edit.OnChange = [] { throw Exception("broken handler"); };
    EXPECT_THROW(edit.SetValue(2), Exception);

    DialogScript script;
    QTest::keyClick(&edit, Qt::Key_Up);  // the user's step: shown, not thrown
    ASSERT_EQ(script.MessageTexts(), QStringList({"broken handler"}));
    EXPECT_EQ(script.Shown()[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(edit.Text(), "3");
}

TEST(SpinEdit, AFormFileSetsRangeStepAndValueAsProperties) {
    TSpinEdit edit;
    // What the code generated from a form file does, in the file's order.
    edit.setProperty("MinValue", 2);
    edit.setProperty("MaxValue", 60);
    edit.setProperty("Increment", 1);
    edit.setProperty("Value", 3);
    EXPECT_EQ(edit.MinValue(), 2);
    EXPECT_EQ(edit.MaxValue(), 60);
    EXPECT_EQ(edit.Text(), "3");
    EXPECT_EQ(edit.property("Value").toInt(), 3);
}
