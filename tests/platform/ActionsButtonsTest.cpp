/*
 * Tests of the platform's action, button and text control classes built on Qt widgets. A fixture
 * window registers four shortcut actions that record their key text in `ran`, plus cut, copy and
 * paste actions. Tests then send key clicks to a button, an edit or a spin edit and check that the
 * window's actions take them without any menu. Other tests check that a button linked to an action
 * runs the action instead of OnClick and follows its caption and Enabled state while keeping its
 * own hint. They also cover modal results closing a dialog, errors from clicks becoming message
 * boxes, and font colours reaching the palette.
 */
#include "Actions.h"
#include "Buttons.h"
#include "DialogScript.h"
#include "Exception.h"
#include "SpinEdit.h"
#include "TextControls.h"
#include "UiTestSupport.h"

#include <QClipboard>
#include <QDialog>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window with no menu, an edit and a button, and an action per shortcut of
// the program registered with the window.
struct WindowWithActions : ::testing::Test {
    WindowWithActions() {
        auto* layout = new QVBoxLayout(&window);
        edit = new TEdit(&window);
        button = new TButton(&window);
        layout->addWidget(edit);
        layout->addWidget(button);
        // Each lambda captures `keys`, a pointer to a string literal, so the recorded text stays
        // valid after the loop; `ran` lists the shortcuts in the order they fired.
        for (const char* keys : {"Ctrl+O", "Ctrl+S", "Ctrl+A", "Ctrl+P"}) {
            auto* action = new TAction(&window);
            action->SetShortCut(QKeySequence(QString::fromLatin1(keys)));
            action->OnExecute = [this, keys] { ran << keys; };
            action->AddTo(&window);
        }
        for (TAction* edits : std::initializer_list<TAction*>{
                 new TEditCut(&window), new TEditCopy(&window), new TEditPaste(&window)})
            edits->AddTo(&window);
        // The window is made active and the test waits for it, so that the key clicks that follow
        // reach the window's shortcuts; if it never becomes active, the expectation fails here.
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    TEdit* edit;
    TButton* button;
    QStringList ran;
};

}  // namespace

TEST_F(WindowWithActions, ShortcutsRunTheirActionsWithoutAMenu) {
    button->setFocus();
    QTest::keyClick(button, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(ran, QStringList({"Ctrl+O", "Ctrl+S", "Ctrl+A", "Ctrl+P"}));
}

TEST_F(WindowWithActions, TheWindowsShortcutsWinOverTheKeysOfAFocusedEdit) {
    edit->SetText("abc");
    edit->setFocus();
    // On its own an edit would select all its text on Ctrl+A; no selection afterwards shows that
    // the window's action took the key instead.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(edit->hasSelectedText());

    auto* spin = new TSpinEdit(&window);
    spin->show();
    spin->setFocus();
    // The spin edit is added after the fixture is built, and its Ctrl+A also goes to the action,
    // giving the second entry.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ran, QStringList({"Ctrl+A", "Ctrl+A"}));
}

TEST_F(WindowWithActions, CutCopyAndPasteActOnTheFocusedEdit) {
    edit->SetText("15.00");
    edit->setFocus();
    edit->selectAll();
    // Copy leaves the text in place; cut then empties the edit but keeps the clipboard, so paste
    // brings back "15.00".
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "15.00");
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "15.00");
}

TEST(Buttons, AClickRunsTheActionWhenLinkedElseOnClick) {
    TAction action;
    action.SetCaption("回転無");
    int executed = 0;
    int clicked = 0;
    action.OnExecute = [&] { ++executed; };
    TButton button;
    button.SetCaption("原点");
    button.SetHint("原点に戻す");
    button.OnClick = [&] { ++clicked; };
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked, 1);

    button.SetAction(&action);
    // Once linked, a click runs OnExecute and not OnClick, so `clicked` stays 1; the caption comes
    // from the action while the button keeps its own hint and mirrors it as its tooltip.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(button.Caption(), "回転無");
    EXPECT_EQ(button.Hint(), "原点に戻す");
    EXPECT_EQ(button.toolTip(), "原点に戻す");

    // The button follows the action's Enabled state.
    action.SetEnabled(false);
    EXPECT_FALSE(button.Enabled());
    // A click on the disabled button runs nothing, so `executed` stays 1.
    button.Click();
    EXPECT_EQ(executed, 1);
}

TEST(Buttons, AToolButtonTakesItsActionsIconAndRunsIt) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    TAction open;
    open.setIcon(QIcon(pixmap));
    int executed = 0;
    open.OnExecute = [&] { ++executed; };
    TToolButton tool;
    tool.SetHint("画像を開く");
    tool.SetAction(&open);
    QTest::mouseClick(&tool, Qt::LeftButton);
    EXPECT_EQ(executed, 1);
    EXPECT_FALSE(tool.Icon().isNull());
    EXPECT_EQ(tool.Hint(), "画像を開く");
}

TEST(Buttons, AModalResultClosesTheDialogAfterTheHandler) {
    QDialog dialog;
    TButton ok(&dialog);
    ok.SetModalResult(mrOk);
    bool ranFirst = false;
    // Records whether the dialog still had no result (0) when the handler ran, which shows the
    // modal result is set only after OnClick.
    ok.OnClick = [&] { ranFirst = dialog.result() == 0; };
    // exec blocks, so the click is made by the callback once the dialog is shown modally.
    WhenModalOpens<QDialog>([&](QDialog*) { QTest::mouseClick(&ok, Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), mrOk);
    EXPECT_TRUE(ranFirst);
}

TEST(Buttons, AnErrorFromAClickOrAShortcutIsShownAndGoesNoFurther) {
    DialogScript script;
    TButton button;
    button.OnClick = [] { throw Exception("クリック失敗"); };
    QTest::mouseClick(&button, Qt::LeftButton);
    TAction action;
    action.OnExecute = [] { throw std::runtime_error("action failed"); };
    // Neither the Exception from the click nor the std::runtime_error from trigger leaves its
    // call; the script collects each message text, in order.
    action.trigger();
    EXPECT_EQ(script.MessageTexts(), QStringList({"クリック失敗", "action failed"}));
    // Called from code, the error reaches the caller.
    EXPECT_THROW(action.Execute(), std::runtime_error);
}

TEST(TextControls, EditAndLabelTakeTextAndFontColour) {
    TEdit edit;
    edit.SetText("-90.00");
    edit.SetFontColor(clRed);
    EXPECT_EQ(edit.Text(), "-90.00");
    EXPECT_EQ(edit.FontColor(), clRed);
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(Qt::red));
    edit.SetFontColor(clBlack);
    EXPECT_EQ(edit.FontColor(), clBlack);

    TLabel label;
    label.SetCaption(" 印刷中");
    label.SetFontColor(clFuchsia);
    EXPECT_EQ(label.Caption(), " 印刷中");
    // clFuchsia shows as full red and blue in the label's WindowText colour.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 255));
}

TEST_F(WindowWithActions, FormsFindTheirControlsByClass) {
    EXPECT_EQ(window.findChildren<TButton*>(), QList<TButton*>({button}));
    EXPECT_EQ(window.findChildren<TEdit*>(), QList<TEdit*>({edit}));
    // Seven: the four shortcut actions plus cut, copy and paste.
    EXPECT_EQ(window.findChildren<TAction*>().size(), 7);
    EXPECT_STREQ(button->metaObject()->className(), "TButton");
}
