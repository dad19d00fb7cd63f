// The version box filled and shown by the version button.
#include "MainWindowFixture.h"

#include "DialogScript.h"

#include <QScreen>
#include <QTest>

namespace {

// The four caption texts of the box in a fixed order, so that two showings can be compared as
// lists.
QStringList Lines(const TAboutBox& box) {
    return {box.ProductName->Caption(), box.Version->Caption(), box.Copyright->Caption(),
            box.Comments->Caption()};
}

}  // namespace

TEST_F(MainWindowTest, TheVersionButtonShowsTheSameFourLinesEveryTime) {
    DialogScript script;
    QList<QStringList> shown;
    // One action is queued for each click, since each queued action serves one showing; each
    // action copies the captions while the box is shown.
    for (int i = 0; i < 2; ++i)
        script.OperateForm([&shown, this](QDialog&) { shown << Lines(*about); });
    form->Button_V->Click();
    form->Button_V->Click();

    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0][0], "製品名：GlimmoraSpin(" + OS + ")");
    EXPECT_EQ(shown[0][1], "バージョン 1.00");
    EXPECT_TRUE(shown[0][2].startsWith("Copyright")) << shown[0][2].toStdString();
    EXPECT_FALSE(shown[0][3].isEmpty());
    EXPECT_EQ(about->windowTitle(), "バージョン情報");
    // Once the script's action has run, the box is closed again.
    EXPECT_FALSE(about->isVisible());
}

TEST_F(MainWindowTest, EnterClosesTheVersionBoxWithOk) {
    DialogScript script;
    // Return pressed in the box must close it with result 1, the accept code.
    script.OperateForm([](QDialog& box) { QTest::keyClick(&box, Qt::Key_Return); });
    form->Button_V->Click();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].result, 1);
}

TEST_F(MainWindowTest, TheVersionBoxIsCentredOnTheScreenNotOnTheMainWindow) {
    form->move(0, 0);  // the main window in a corner
    DialogScript script;
    QPoint boxCentre, screenCentre;
    script.OperateForm([&](QDialog& box) {
        boxCentre = box.frameGeometry().center();
        screenCentre = box.screen()->geometry().center();
    });
    form->Button_V->Click();
    EXPECT_LE((boxCentre - screenCentre).manhattanLength(), 1)
        << boxCentre.x() << "," << boxCentre.y();
    // The box centre is over 100 pixels from the main window's centre, so the box was not placed
    // relative to that window.
    EXPECT_GT((boxCentre - form->frameGeometry().center()).manhattanLength(), 100);
}
