// Stepping through the folder, the slide show and deleting, on real files in
// a temporary folder, through the main window's real buttons.
#include "FolderStepping.h"
#include "FolderListing.h"
#include "PictureInput.h"
#include "PictureWork.h"

#include "Bitmap.h"
#include "DialogScript.h"
#include "ExceptionHandling.h"
#include "MainWindowFixture.h"
#include "MessageBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <initializer_list>

namespace {

const QString SlideRefusal = QStringLiteral("スライドショー実行中は画像のスライドができません。");
const QString DeleteRefusal = QStringLiteral("スライドショー実行中はファイルの削除ができません。");

// A main window over a temporary folder of pictures, every modal window
// scripted. Each picture is as wide as the test asks, so bmp0's width tells
// which one is loaded.
class FolderStepping : public MainWindowTest {
protected:
    FolderStepping() {
        folder_ = dir_.path() + QLatin1Char('/');
        form->show();
    }
    ~FolderStepping() override {
        // Whatever a test locked stays deletable for the temporary folder.
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
    }

    QString Picture(const QString& name, int width) {
        TBitmap picture;
        picture.SetSize(width, 10);
        picture.SaveToFile(folder_ + name);
        return folder_ + name;
    }

    // a.bmp, b.bmp, c.bmp, 10, 20 and 30 pixels wide.
    void ThreePictures() {
        a_ = Picture("a.bmp", 10);
        b_ = Picture("b.bmp", 20);
        c_ = Picture("c.bmp", 30);
    }

    // Opens path as the open action does.
    void Open(const QString& path) {
        CurrentFile = path;
        ASSERT_TRUE(FileSearch(SearchCurrent));
        LoadCurrentFile();
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    QString Caption() const { return form->windowTitle(); }
    bool ShowRunning() const {
        // The two buttons always tell the same as the timer.
        EXPECT_EQ(form->Button_SP->Enabled(), !form->Timer1->Enabled());
        EXPECT_EQ(form->Button_SE->Enabled(), form->Timer1->Enabled());
        return form->Timer1->Enabled();
    }
    bool ImageEmpty() const { return form->Image1->Picture()->Bitmap()->Empty(); }

    QTemporaryDir dir_;
    QString folder_;
    QString a_, b_, c_;
    DialogScript script_;
};

TEST_F(FolderStepping, NextAndPreviousWrapAroundTheFolder) {
    ThreePictures();
    Open(a_);
    struct Row {
        QAbstractButton* button;
        int width;
        const char* place;
    } rows[] = {{form->Button_FW, 20, " [2/3]"},
                {form->Button_FW, 30, " [3/3]"},
                {form->Button_FW, 10, " [1/3]"},
                {form->Button_BF, 30, " [3/3]"},
                {form->Button_BF, 20, " [2/3]"}};
    for (const Row& r : rows) {
        Click(r.button);
        EXPECT_EQ(bmp0->Width(), r.width);
        EXPECT_TRUE(Caption().contains(QStringLiteral(" (%1x10)").arg(r.width) + r.place))
            << Caption().toStdString();
        EXPECT_EQ(form->Image1->Picture()->Width(), form->Image1->Width());
    }
    EXPECT_TRUE(script_.Shown().empty());
}

TEST_F(FolderStepping, StepsFromAVanishedFileToTheFirstPicture) {
    ThreePictures();
    for (QAbstractButton* button : {form->Button_FW, form->Button_BF}) {
        const QString gone = Picture("bb.bmp", 40);
        Open(gone);
        QFile::remove(gone);
        Click(button);
        EXPECT_EQ(CurrentFile, a_);
        EXPECT_EQ(bmp0->Width(), 10);
        EXPECT_EQ(ComSlide, " [1/3]");
    }
}

TEST_F(FolderStepping, AnEmptiedFolderEmptiesThePictureAndTheCaption) {
    for (QAbstractButton* button : {form->Button_FW, form->Button_BF}) {
        const QString only = Picture("a.bmp", 10);
        Open(only);
        const QString time = ComTime;
        QFile::remove(only);
        Click(button);
        EXPECT_TRUE(CurrentFile.isEmpty());
        EXPECT_TRUE(ImageEmpty());
        EXPECT_EQ(Caption(), "GlimmoraSpin(64) " + time);
        // The last picture stays the source, so the view controls still render it.
        EXPECT_EQ(bmp0->Width(), 10);
        EXPECT_TRUE(DispOnece);
        form->OrgR->Execute();
        EXPECT_TRUE(ImageEmpty());  // no current file: the angle reset does nothing
        form->Org->Execute();
        EXPECT_FALSE(ImageEmpty());
    }
}

TEST_F(FolderStepping, NothingHappensWithoutAPictureFile) {
    ThreePictures();
    for (const QString& current : {QString(), QStringLiteral("ClipBoard")}) {
        CurrentFile = current;
        for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
                 form->Button_FW, form->Button_BF, form->Button_SP, form->ToolButton9})
            Click(button);
        EXPECT_EQ(CurrentFile, current);
        EXPECT_FALSE(ShowRunning());
        EXPECT_TRUE(bmp0->Empty());
    }
    // A stale current file that vanished is not asked about either.
    Open(a_);
    QFile::remove(a_);
    Click(form->ToolButton9);
    EXPECT_EQ(CurrentFile, a_);
    EXPECT_TRUE(script_.Shown().empty());
}

TEST_F(FolderStepping, StepsAndDeletingAreRefusedWhileTheShowRuns) {
    ThreePictures();
    Open(b_);
    Click(form->Button_SP);
    ASSERT_TRUE(ShowRunning());
    Click(form->Button_FW);
    Click(form->Button_BF);
    Click(form->ToolButton9);
    EXPECT_EQ(script_.MessageTexts(), QStringList({SlideRefusal, SlideRefusal, DeleteRefusal}));
    for (const ShownWindow& box : script_.Shown()) {
        EXPECT_EQ(box.caption, "確認");
        EXPECT_EQ(box.type, MB_OK);
    }
    EXPECT_EQ(CurrentFile, b_);
    EXPECT_EQ(ComSlide, " [2/3]");
    EXPECT_EQ(bmp0->Width(), 20);
    EXPECT_TRUE(QFile::exists(b_));
    Click(form->Button_SE);
    EXPECT_FALSE(ShowRunning());
}

TEST_F(FolderStepping, TheShowStartsOnlyOnceTheFolderHoldsASecondPicture) {
    const QString a = Picture("a.bmp", 10);
    Open(a);
    Click(form->Button_SP);
    EXPECT_FALSE(ShowRunning());
    EXPECT_EQ(ComSlide, " [1/1]");

    QFile::copy(a, folder_ + "z.bmp");
    Click(form->Button_SP);
    EXPECT_TRUE(ShowRunning());
    // The folder was looked at again, but nothing is stepped or redrawn yet.
    EXPECT_EQ(ComSlide, " [1/2]");
    EXPECT_EQ(CurrentFile, a);
    EXPECT_FALSE(Caption().contains("[1/2]"));
    Click(form->Button_SE);
    EXPECT_FALSE(ShowRunning());
}

TEST_F(FolderStepping, TicksComeAfterFiveSecondsThenAtTheIntervalBoxsSeconds) {
    ThreePictures();
    Open(a_);
    Click(form->Button_SP);
    EXPECT_EQ(form->Timer1->Interval(), 5000);  // the form's, though the box shows 3
    EXPECT_EQ(form->SpinEdit_T->Text(), "3");

    form->Timer1Timer();
    EXPECT_EQ(form->Timer1->Interval(), 3000);
    EXPECT_EQ(bmp0->Width(), 20);
    EXPECT_TRUE(Caption().contains(" [2/3]"));

    // A change during the show counts from the tick that reads it, which
    // steps as usual; the box's range does not limit a typed text.
    form->SpinEdit_T->SetText("10");
    form->Timer1Timer();
    EXPECT_EQ(form->Timer1->Interval(), 10000);
    EXPECT_EQ(bmp0->Width(), 30);
    form->SpinEdit_T->SetText("90");
    form->Timer1Timer();
    EXPECT_EQ(form->Timer1->Interval(), 90000);
    EXPECT_EQ(bmp0->Width(), 10);  // wrapped around
    form->SpinEdit_T->SetText("99999999");
    form->Timer1Timer();
    EXPECT_EQ(form->Timer1->Interval(), INT_MAX);
    EXPECT_TRUE(ShowRunning());

    // A second show of the run starts with the interval the last tick set.
    Click(form->Button_SE);
    form->SpinEdit_T->SetText("4");
    Click(form->Button_SP);
    EXPECT_EQ(form->Timer1->Interval(), INT_MAX);
    EXPECT_TRUE(script_.Shown().empty());
}

TEST_F(FolderStepping, TheTimerItselfDrivesTheShow) {
    ThreePictures();
    Open(a_);
    Click(form->Button_SP);
    form->Timer1->SetInterval(20);  // in place of waiting five seconds
    ASSERT_TRUE(WaitUntil([] { return bmp0->Width() == 20; }));
    EXPECT_EQ(form->Timer1->Interval(), 3000);
    Click(form->Button_SE);
}

TEST_F(FolderStepping, ATickStopsTheShowWithoutAPictureFileOrASecondPicture) {
    ThreePictures();
    struct Row {
        QString current;
        QString slide;
    } rows[] = {{"", ""}, {"ClipBoard", ""}, {a_, " [1/1]"}};
    for (const Row& r : rows) {
        Open(b_);
        Click(form->Button_SP);
        CurrentFile = r.current;
        ComSlide = r.slide;
        form->Timer1Timer();
        EXPECT_FALSE(ShowRunning());
        EXPECT_EQ(CurrentFile, r.current);
        EXPECT_EQ(bmp0->Width(), 20);  // nothing stepped
    }
}

TEST_F(FolderStepping, ANonNumberIntervalEndsTheTickWithAnErrorAndTheShowGoesOn) {
    ThreePictures();
    Open(a_);
    Click(form->Button_SP);
    form->SpinEdit_T->SetText("abc");
    RunGuarded([&] { form->Timer1Timer(); });
    EXPECT_EQ(script_.MessageTexts(), QStringList({"'abc' is not a valid integer value"}));
    EXPECT_EQ(form->Timer1->Interval(), 5000);
    EXPECT_EQ(CurrentFile, a_);
    EXPECT_TRUE(ShowRunning());

    form->SpinEdit_T->SetText("7");
    form->Timer1Timer();
    EXPECT_EQ(form->Timer1->Interval(), 7000);
    EXPECT_EQ(CurrentFile, b_);
}

// A timer of 0 ms never fires: an interval under a second is refused as a
// text that is no number is, and the ticks go on at the interval they had,
// so a corrected text is read at the next one.
TEST_F(FolderStepping, AnIntervalUnderASecondIsRefusedAndTheTimerGoesOn) {
    ThreePictures();
    Open(a_);
    form->SpinEdit_T->SetText("1");
    Click(form->Button_SP);
    form->Timer1->SetInterval(20);  // in place of waiting five seconds
    ASSERT_TRUE(WaitUntil([] { return bmp0->Width() == 20; }));
    ASSERT_EQ(form->Timer1->Interval(), 1000);

    int refusals = 0;
    for (const char* text : {"0", "-5"}) {
        form->SpinEdit_T->SetText(QString::fromLatin1(text));
        // Two ticks, a second apart: each refuses, the timer still runs.
        for (int tick = 0; tick < 2; ++tick) {
            ++refusals;
            ASSERT_TRUE(WaitUntil([&] { return script_.MessageTexts().size() == refusals; }, 3000))
                << text;
            EXPECT_EQ(script_.MessageTexts().last(),
                      QStringLiteral("'%1' is not a valid interval: the slide show waits at "
                                     "least 1 second")
                          .arg(QString::fromLatin1(text)));
            EXPECT_EQ(form->Timer1->Interval(), 1000);
            EXPECT_TRUE(ShowRunning());
            EXPECT_EQ(CurrentFile, b_);  // no step
        }
    }

    form->SpinEdit_T->SetText("3");
    ASSERT_TRUE(WaitUntil([] { return bmp0->Width() == 30; }, 3000));
    EXPECT_EQ(form->Timer1->Interval(), 3000);
    ASSERT_TRUE(WaitUntil([] { return bmp0->Width() == 10; }, 6000));  // the next, 3 s on
    EXPECT_EQ(form->Timer1->Interval(), 3000);
    EXPECT_EQ(script_.MessageTexts().size(), refusals);
    Click(form->Button_SE);
}

TEST_F(FolderStepping, APictureThatDoesNotDecodeShowsTheErrorAndTheShowGoesOn) {
    a_ = Picture("a.bmp", 10);
    QFile broken(folder_ + "b.bmp");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM not really");
    broken.close();
    c_ = Picture("c.bmp", 30);
    Open(a_);
    Click(form->Button_SP);

    RunGuarded([&] { form->Timer1Timer(); });
    ASSERT_EQ(script_.Shown().size(), 1u);
    EXPECT_EQ(script_.Shown()[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(CurrentFile, folder_ + "b.bmp");
    EXPECT_EQ(ComSlide, " [2/3]");
    EXPECT_EQ(bmp0->Width(), 10);
    EXPECT_TRUE(ShowRunning());

    form->Timer1Timer();
    EXPECT_EQ(bmp0->Width(), 30);
    EXPECT_TRUE(Caption().contains(" [3/3]"));

    // A step by the buttons fails the same way and the window goes on.
    Click(form->Button_SE);
    Click(form->Button_BF);
    EXPECT_EQ(script_.Shown().size(), 2u);
    EXPECT_EQ(CurrentFile, folder_ + "b.bmp");
    Click(form->Button_BF);
    EXPECT_EQ(bmp0->Width(), 10);
}

TEST_F(FolderStepping, ATickDuringALoadOrARenderStartsNoSecondOne) {
    ThreePictures();
    Open(a_);
    Click(form->Button_SP);

    // While a render runs (as if it had opened a modal window), a tick does
    // nothing at all.
    {
        const PictureWork rendering;
        form->Timer1Timer();
    }
    EXPECT_EQ(form->Timer1->Interval(), 5000);
    EXPECT_EQ(CurrentFile, a_);

    // A tick dispatched from inside a tick's own load, where the load
    // checks Fit again, is dropped: the first tick's picture stays.
    SetBox(form->CheckBox_Fit, false);
    int nested = 0;
    form->CheckBox_Fit->OnClick = [&] {
        ++nested;
        form->Timer1Timer();
    };
    form->Timer1Timer();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(CurrentFile, b_);
    EXPECT_EQ(bmp0->Width(), 20);
    EXPECT_TRUE(Caption().contains(" [2/3]"));
    EXPECT_FALSE(PictureWork::Running());
}

TEST_F(FolderStepping, ClosingTheWindowStopsTheShowBeforeThePictureIsFreed) {
    ThreePictures();
    Open(a_);
    Click(form->Button_SP);
    form->close();  // as the close button asks
    ASSERT_TRUE(WaitUntil([&] { return !form->isVisible(); }));
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(bmp0, nullptr);
}

TEST_F(FolderStepping, DeletingTheOnlyPictureEmptiesTheView) {
    const QString only = Picture("a.bmp", 10);
    Open(only);
    script_.Answer(IDYES);
    Click(form->ToolButton9);
    ASSERT_EQ(script_.Shown().size(), 1u);
    EXPECT_EQ(script_.Shown()[0].text, only + "を削除しますか？");
    EXPECT_EQ(script_.Shown()[0].caption, "確認");
    EXPECT_EQ(script_.Shown()[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_FALSE(QFile::exists(only));
    EXPECT_TRUE(CurrentFile.isEmpty());
    EXPECT_TRUE(ImageEmpty());
    EXPECT_EQ(Caption(), "GlimmoraSpin(64) " + ComTime);
}

TEST_F(FolderStepping, DeletingTheLastOfThreeShowsTheFirstAtOneOfTwo) {
    ThreePictures();
    Open(c_);
    script_.Answer(IDYES);
    Click(form->ToolButton9);
    EXPECT_FALSE(QFile::exists(c_));
    EXPECT_EQ(CurrentFile, a_);
    EXPECT_EQ(bmp0->Width(), 10);
    EXPECT_TRUE(Caption().startsWith("GlimmoraSpin(64) a.bmp (10x10) [1/2]"))
        << Caption().toStdString();
}

TEST_F(FolderStepping, AnsweringNoChangesNothing) {
    ThreePictures();
    Open(b_);
    const QString caption = Caption();
    script_.Answer(IDNO);
    Click(form->ToolButton9);
    EXPECT_EQ(script_.MessageTexts(), QStringList({b_ + "を削除しますか？"}));
    EXPECT_TRUE(QFile::exists(b_));
    EXPECT_EQ(CurrentFile, b_);
    EXPECT_EQ(ComSlide, " [2/3]");
    EXPECT_EQ(Caption(), caption);
}

TEST_F(FolderStepping, AFailedDeletionNamesThePathAndChangesNothing) {
    ThreePictures();
    struct Row {
        const char* what;
        QString locked;  // made read-only for the attempt
    } rows[] = {{"read-only folder", dir_.path()}, {"read-only file", b_}};
    for (const Row& r : rows) {
        Open(b_);
        const QString caption = Caption();
        const size_t before = script_.Shown().size();
        ::chmod(QFile::encodeName(r.locked).constData(), 0555);
        script_.Answer(IDYES);
        Click(form->ToolButton9);
        ::chmod(QFile::encodeName(r.locked).constData(), 0755);
        ASSERT_EQ(script_.Shown().size(), before + 2) << r.what;
        EXPECT_EQ(script_.Shown().back().text, b_ + "は削除できませんでした。");
        EXPECT_EQ(script_.Shown().back().type, MB_OK);
        EXPECT_TRUE(QFile::exists(b_));
        EXPECT_EQ(CurrentFile, b_);
        EXPECT_EQ(ComSlide, " [2/3]");
        EXPECT_EQ(bmp0->Width(), 20);
        EXPECT_EQ(Caption(), caption);
    }
}

}  // namespace
