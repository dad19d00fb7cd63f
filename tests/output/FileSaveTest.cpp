// Saving the output picture through the save actions, with the settings
// dialog, the save dialog and the questions scripted, into a temporary
// folder. The render log, switched to one beside each save, tells which
// output renders ran and at which angle.
#include "TaskFixture.h"

#include "FailingDisk.h"
#include "Timer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString NotSaved = QStringLiteral("画像ファイルを保存しませんでした。");

QString SeriesSaved(const QString& folder) {
    return folder + QStringLiteral(" のフォルダの中に画像ファイルを保存しました。");
}
QString SeriesNotSaved(const QString& folder) {
    return folder + QStringLiteral(" のフォルダの中に画像ファイルを保存しませんでした。");
}

struct Logged {
    int tag;
    double angle;
};

// The output renders a save logged (callerTag, angle).
std::vector<Logged> ReadLog(const QString& path) {
    std::vector<Logged> lines;
    const QString text = QString::fromUtf8(ReadBytes(path));
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.simplified().split(u' ');
        lines.push_back({fields[0].toInt(), fields[5].toDouble()});
    }
    return lines;
}

// The files of a folder but the render log.
QStringList PicturesIn(const QString& folder) {
    QStringList entries = EntriesOf(folder);
    entries.removeAll(QStringLiteral("debug.txt"));
    return entries;
}

bool IsJpeg(const QString& path) {
    return ReadBytes(path).startsWith("\xFF\xD8\xFF");
}

}  // namespace

TEST_F(TaskTest, TheTypedNameLosesOnlyAPictureExtensionAndTheListGivesTheType) {
    const struct {
        const char* typed;
        const char* saved;
        const char* preset;  // the save dialog's name, from the save before
    } cases[] = {
        {"photo", "photo.jpg", ""},
        {"photo.jpg", "photo.jpg", "photo"},
        {"photo.JPG", "photo.jpg", "photo"},
        {"photo.png", "photo.jpg", "photo"},
        {"photo.jpeg", "photo.jpeg.jpg", "photo"},
        {"夕日 2.tif.x", "夕日 2.tif.x.jpg", "photo.jpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString saved = Path(QString::fromUtf8(c.saved));
        ConfirmSettings();
        script.ChooseFile(Path(QString::fromUtf8(c.typed)), 2);
        Run(form->FileSave1);
        const ShownWindow& saveDialog = script.Shown()[script.Shown().size() - 2];
        EXPECT_EQ(saveDialog.kind, ShownWindow::Kind::SaveDialog);
        EXPECT_EQ(saveDialog.fileName, QString::fromUtf8(c.preset));
        EXPECT_TRUE(IsJpeg(saved));
        EXPECT_EQ(script.MessageTexts().last(),
                  QStringLiteral("画像ファイルを ") + saved + QStringLiteral(" に保存しました。"));
        EXPECT_EQ(OutFile, saved);
        EXPECT_EQ(OutDir, saved.chopped(4));
        EXPECT_EQ(EntriesOf(dir.path()), QStringList{QString::fromUtf8(c.saved)});
        QFile::remove(saved);
    }
    // The type chosen last is where the next save dialog starts.
    ConfirmSettings();
    Run(form->FileSave1);
    EXPECT_EQ(script.Shown().back().kind, ShownWindow::Kind::MessageBox);
    EXPECT_EQ(script.Shown()[script.Shown().size() - 2].filterIndex, 2);
}

TEST_F(TaskTest, ASeriesWritesEachAngleOnceUnderItsPaddedName) {
    const struct {
        const char16_t* name;
        double start;
        double step;
        int count;
        QStringList angleTexts;
        std::vector<double> angles;  // of the output renders, in order
    } cases[] = {
        {u"sunset",
         350,
         15,
         5,
         {"350.00", "005.00", "020.00", "035.00", "050.00"},
         {350, 5, 20, 35, 50}},
        {u"sunset",
         10,
         -15,
         5,
         {"010.00", "355.00", "340.00", "325.00", "310.00"},
         {10, 355, 340, 325, 310}},
        // One name, written five times and counted five times.
        {u"sunset", 0, 0, 5, {"000.00"}, {0, 0, 0, 0, 0}},
        // The fifth comes round to 0 and writes over the first.
        {u"sunset", 0, 90, 5, {"000.00", "090.00", "180.00", "270.00"}, {0, 90, 180, 270, 0}},
        // Every character of the name stays.
        {u"夕日 Ω", 7.5, 12.34, 2, {"007.50", "019.84"}, {7.5, 19.84}},
        {u"sunset", 359.996, 0, 1, {"360.00"}, {359.996}},
    };
    DebugNo = 2;  // a render log in each series folder
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angleTexts.first().toStdString());
        const QString name = QString::fromUtf16(c.name);
        const QString parent = Path(QString::number(n++));
        ASSERT_TRUE(QDir().mkpath(parent));
        fltdeg = c.start;
        Form2Step = c.step;
        Form2Num = c.count;
        ConfirmSettings();
        script.ChooseFile(parent + u'/' + name + QStringLiteral(".jpg"), 5);
        Run(form->FileSave2);

        const QString folder = parent + u'/' + name + QStringLiteral("_angle");
        QStringList expected;
        for (const QString& angle : c.angleTexts)
            expected << name + u'_' + angle + QStringLiteral(".png");
        expected.sort();
        EXPECT_EQ(PicturesIn(folder), expected);
        const std::vector<Logged> renders = ReadLog(folder + QStringLiteral("/debug.txt"));
        ASSERT_EQ(renders.size(), c.angles.size());
        for (size_t i = 0; i < renders.size(); ++i) {
            EXPECT_EQ(renders[i].tag, int(RenderCaller::FileSaveSeries));
            EXPECT_NEAR(renders[i].angle, c.angles[i], 1e-6);
        }
        EXPECT_EQ(script.MessageTexts().last(), SeriesSaved(folder));
        EXPECT_EQ(OutDir, folder);
        // The next save dialog starts from the chosen name.
        EXPECT_EQ(OutFile, parent + u'/' + name + QStringLiteral(".png"));
        EXPECT_EQ(Form2Deg, fltdeg);
        EXPECT_EQ(form->Label_S->Caption(), QString());
    }
    EXPECT_EQ(w1, nullptr);  // each save closed its log
}

// An existing series folder: clear its pictures (Yes), or keep them and
// write over same-named files (No, Yes) or leave them (No, No).
TEST_F(TaskTest, AnExistingSeriesFolderIsClearedOrKeptAsAnswered) {
    const QByteArray old("old");
    const struct {
        const char* label;
        std::vector<int> answers;
        QStringList before;
        QStringList after;      // the files afterwards
        QStringList untouched;  // those that still hold the old bytes
        bool saved;
    } cases[] = {
        {"clear",
         {IDYES},
         {"old.png", "X.JPG", "sunset_000.00.bmp", "a.gif", "b.tif", "notes.txt", "c.jpeg"},
         {"c.jpeg", "notes.txt", "sunset_000.00.bmp", "sunset_010.00.bmp"},
         {"notes.txt", "c.jpeg"},
         true},
        {"write over",
         {IDNO, IDYES},
         {"sunset_000.00.bmp", "other.png"},
         {"other.png", "sunset_000.00.bmp", "sunset_010.00.bmp"},
         {"other.png"},
         true},
        {"leave",
         {IDNO, IDNO},
         {"sunset_000.00.bmp"},
         {"sunset_000.00.bmp", "sunset_010.00.bmp"},
         {"sunset_000.00.bmp"},
         true},
        {"leave all",
         {IDNO, IDNO},
         {"sunset_000.00.bmp", "sunset_010.00.bmp"},
         {"sunset_000.00.bmp", "sunset_010.00.bmp"},
         {"sunset_000.00.bmp", "sunset_010.00.bmp"},
         false},
    };
    Form2Step = 10;
    Form2Num = 2;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString parent = Path(QString::number(n++));
        const QString folder = parent + QStringLiteral("/sunset_angle");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : c.before)
            WriteBytes(folder + u'/' + name, old);
        ConfirmSettings();
        script.ChooseFile(parent + QStringLiteral("/sunset"), 1);
        for (int answer : c.answers)
            script.Answer(answer);
        Mark();
        const size_t shownBefore = script.Shown().size();
        Run(form->FileSave2);

        QStringList questions;
        for (size_t i = shownBefore; i < script.Shown().size(); ++i)
            if (script.Shown()[i].type == (MB_YESNO | MB_ICONQUESTION))
                questions << script.Shown()[i].text;
        QStringList expectedQuestions{QStringLiteral(
            "すでに存在するフォルダ sunset_angle の中の画像ファイルを消去してもいいですか？")};
        if (c.answers.size() == 2)
            expectedQuestions << QStringLiteral(
                "sunset_angle "
                "のフォルダの中に同名の画像ファイルが存在する場合、すべて上書きしますか？");
        EXPECT_EQ(questions, expectedQuestions);
        EXPECT_EQ(EntriesOf(folder), c.after);
        for (const QString& name : c.after)
            EXPECT_EQ(ReadBytes(folder + u'/' + name) == old, c.untouched.contains(name))
                << name.toStdString();
        EXPECT_EQ(script.MessageTexts().last(),
                  c.saved ? SeriesSaved(folder) : SeriesNotSaved(folder));
        EXPECT_FALSE(Marked());  // the view is redrawn whatever was written
    }
}

TEST_F(TaskTest, ASingleSaveAsksBeforeWritingOverAFile) {
    const QString path = Path(QStringLiteral("photo.bmp"));
    const QByteArray old("old");
    const QString question =
        QStringLiteral("ファイル名: photo.bmpのファイルはすでにあります。上書きしますか？");
    DebugNo = 2;  // the output renders of a single save go beside it
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        WriteBytes(path, old);
        ConfirmSettings();
        script.ChooseFile(path, 1).Answer(answer);
        Mark();
        Run(form->FileSave1);
        const QStringList texts = script.MessageTexts();
        EXPECT_EQ(texts[texts.size() - 2], question);
        EXPECT_EQ(script.Shown()[script.Shown().size() - 2].type, MB_YESNO | MB_ICONQUESTION);
        const bool written = answer == IDYES;
        EXPECT_EQ(texts.last(), QStringLiteral("画像ファイルを ") + path +
                                    (written ? QStringLiteral(" に保存しました。")
                                             : QStringLiteral(" に保存しませんでした。")));
        EXPECT_EQ(ReadBytes(path) == old, !written);
        EXPECT_EQ(ReadLog(Path(QStringLiteral("photo_debug.txt"))).size(), written ? 1u : 0u);
        EXPECT_EQ(OutFile, path);
        // Redrawn either way: Image1 holds the view again.
        EXPECT_EQ(Rendered()->Width(), 100);
        EXPECT_EQ(Rendered()->Height(), 50);
    }
}

TEST_F(TaskTest, SettingsClosedWithoutOkOrACancelledSaveDialogSaveNothing) {
    OutFile = QStringLiteral("/pictures/last.png");
    for (int mode : {1, 2}) {
        TAction* action = mode == 1 ? form->FileSave1 : form->FileSave2;
        for (bool confirm : {false, true}) {
            SCOPED_TRACE(testing::Message() << mode << confirm);
            QString statusShown;
            script.OperateForm([&](QDialog& shown) {
                statusShown = form->Label_S->Caption();
                if (confirm)
                    static_cast<TForm2&>(shown).Button_OK->click();
            });
            if (confirm)
                script.CancelFile();
            Mark();
            const size_t shownBefore = script.Shown().size();
            Run(action);
            EXPECT_EQ(statusShown, QStringLiteral(" 保存中"));
            EXPECT_EQ(form->Label_S->Caption(), QString());
            EXPECT_EQ(script.MessageTexts().last(), NotSaved);
            // The save dialog shows only after OK, preset from the last output.
            const ShownWindow& next = script.Shown()[shownBefore + 1];
            EXPECT_EQ(next.kind,
                      confirm ? ShownWindow::Kind::SaveDialog : ShownWindow::Kind::MessageBox);
            if (confirm) {
                EXPECT_EQ(next.fileName, QStringLiteral("last"));
            }
            EXPECT_EQ(OutFile, QStringLiteral("/pictures/last.png"));
            EXPECT_TRUE(Marked());  // nothing rendered, not even the view
        }
    }
    EXPECT_EQ(script.Unused(), 0);
    EXPECT_TRUE(EntriesOf(dir.path()).isEmpty());
}

// While the slide show runs every output is refused with its own message;
// the save and clipboard actions say nothing before a picture was shown,
// printing refuses regardless.
TEST_F(TaskTest, TheSlideShowRefusesEveryOutput) {
    const struct {
        TAction* TSDIAppForm::*action;
        const char16_t* refusal;
        bool refusedBeforeAnyPicture;
    } cases[] = {
        {&TSDIAppForm::FileSave1, u"スライドショー実行中は画像ファイルの保存ができません。", false},
        {&TSDIAppForm::FileSave2, u"スライドショー実行中は画像ファイルの保存ができません。", false},
        {&TSDIAppForm::Clipout, u"スライドショー実行中は画像のクリップボードへの出力ができません。",
         false},
        {&TSDIAppForm::FilePrint1, u"スライドショー実行中は画像の印刷ができません。", true},
    };
    form->Timer1->SetInterval(1000000);
    form->Timer1->SetEnabled(true);
    form->Label_S->SetCaption(QStringLiteral("x"));
    for (bool displayed : {false, true}) {
        DispOnece = displayed;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << displayed << " " << c.refusedBeforeAnyPicture);
            const size_t shownBefore = script.Shown().size();
            Run(form.get()->*c.action);
            const bool refused = displayed || c.refusedBeforeAnyPicture;
            ASSERT_EQ(script.Shown().size(), shownBefore + (refused ? 1 : 0));
            if (refused) {
                EXPECT_EQ(script.Shown().back().text, QString::fromUtf16(c.refusal));
            }
        }
    }
    // Refused before anything: no dialog, no status.
    EXPECT_EQ(form->Label_S->Caption(), QStringLiteral("x"));
    form->Timer1->SetEnabled(false);
}

// A write that fails ends the series with the default error box; the view
// is still redrawn, the status emptied, and the pictures written before it
// stay. (Tests may run as the superuser, whom a folder without write bits
// does not stop: a folder that cannot be created and a disk that fills up
// stand in for it.)
TEST_F(TaskTest, AFailedWriteEndsTheSeriesButRedrawsAndKeepsWhatWasWritten) {
    // The picture is shown at zoom 100 in frames that take its turned size,
    // so the picture at 45 degrees is twice as large as the one at 0.
    Boxes(false, true, false);
    ImgDisp(0, RenderCaller::AdjExecute);
    Form2Step = 45;
    Form2Num = 3;

    // The series folder cannot be created: the first write fails.
    ConfirmSettings();
    script.ChooseFile(QStringLiteral("/proc/sunset"), 1);
    Mark();
    Run(form->FileSave2);
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_EQ(script.MessageTexts().size(), 1);  // no result message
    EXPECT_FALSE(Marked());
    EXPECT_EQ(form->Label_S->Caption(), QString());

    // The disk fills up with the second picture.
    ConfirmSettings();
    script.ChooseFile(Path(QStringLiteral("sunset")), 1);
    Mark();
    {
        FileSizeLimit limit(20000);  // the 100 x 50 BMP takes 15054 bytes
        ASSERT_TRUE(limit.Ok());
        Run(form->FileSave2);
    }

    EXPECT_EQ(Errors().size(), 2);
    EXPECT_EQ(script.MessageTexts().size(), 2);
    const QString folder = Path(QStringLiteral("sunset_angle"));
    EXPECT_EQ(EntriesOf(folder), QStringList{QStringLiteral("sunset_000.00.bmp")});
    EXPECT_EQ(ReadBytes(folder + QStringLiteral("/sunset_000.00.bmp")).size(), 15054);
    EXPECT_FALSE(Marked());
    EXPECT_EQ(Rendered()->Width(), 100);  // the view at 0 degrees again
    EXPECT_EQ(form->Label_S->Caption(), QString());
}
