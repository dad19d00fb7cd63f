#include "PictureInput.h"

#include "Clipboard.h"
#include "ClipboardOffer.h"
#include "DecodeReuse.h"
#include "DialogScript.h"
#include "ExceptionHandling.h"
#include "GifImage.h"
#include "JpegBytes.h"
#include "JpegImage.h"
#include "MainWindowFixture.h"
#include "MessageBox.h"
#include "Noise.h"
#include "PictureStatistics.h"
#include "PngImage.h"
#include "ReadWatch.h"
#include "SDIMAIN.h"
#include "WicImage.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

using namespace jpegbytes;

const QString SlideShowOpen =
    QStringLiteral("スライドショー実行中は画像ファイルの入力ができません。");
const QString SlideShowDrop =
    QStringLiteral("スライドショー実行中は画像ファイルのドロップができません。");
const QString SlideShowClip =
    QStringLiteral("スライドショー実行中はクリップボードからの入力ができません。");

// A w x h picture: the left half red, the right half blue, so that a turn
// shows where the left side went.
std::unique_ptr<TBitmap> Halves(int w, int h) {
    auto bmp = std::make_unique<TBitmap>();
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, x < w / 2 ? QColor(230, 20, 20) : QColor(20, 20, 230));
    bmp->SetImage(image);
    return bmp;
}

bool Reddish(int x, int y) {
    const QColor c = bmp0->Image().pixelColor(x, y);
    return c.red() > 150 && c.blue() < 100;
}

bool Blueish(int x, int y) {
    const QColor c = bmp0->Image().pixelColor(x, y);
    return c.blue() > 150 && c.red() < 100;
}

// A fresh main window over globals at their start values, a folder for the
// test's pictures, and every modal window scripted unless a test turns it
// off.
class PictureInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path() + QLatin1Char('/');
        Reset();
        form_ = std::make_unique<TSDIAppForm>();
        CurrentFile.clear();
        ComSlide.clear();
        script_ = std::make_unique<DialogScript>();
    }

    void TearDown() override {
        script_.reset();
        form_.reset();
        Reset();
        QApplication::clipboard()->clear();
    }

    // The main window's globals as every window test resets them, and the
    // first-open flag that only picture input reads.
    static void Reset() {
        ResetMainGlobals();
        OpenOnece = false;
    }

    // Writes a w x h picture (left half red) in the format of the name's
    // extension and gives its path.
    QString Picture(const QString& name, int w = 40, int h = 30) {
        return Save(name, *Halves(w, h));
    }

    // Writes a 400 x 300 picture of noise, which no format compresses much,
    // and gives its path.
    QString NoisePicture(const QString& name) {
        TBitmap noise;
        noise.SetImage(NoiseImage(400, 300));
        return Save(name, noise);
    }

    // Writes `source` in the format of the name's extension.
    QString Save(const QString& name, const TBitmap& source) {
        const QString path = folder_ + name;
        const QString ext = name.section(QLatin1Char('.'), -1).toLower();
        std::unique_ptr<TBitmap> file;
        if (ext == "jpg")
            file = std::make_unique<TJPEGImage>();
        else if (ext == "png")
            file = std::make_unique<TPngImage>();
        else if (ext == "tif")
            file = std::make_unique<TWICImage>();
        else if (ext == "gif")
            file = std::make_unique<TGIFImage>();
        else
            file = std::make_unique<TBitmap>();
        file->Assign(&source);
        file->SaveToFile(path);
        return path;
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(folder_ + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return folder_ + name;
    }

    QByteArray Read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QString Caption() const { return form_->windowTitle(); }

    int Shown(ShownWindow::Kind kind) const {
        int n = 0;
        for (const ShownWindow& w : script_->Shown())
            n += w.kind == kind;
        return n;
    }

    bool AllBoxesChecked() const {
        return form_->CheckBox_Fit->Checked() && form_->CheckBox_Adj->Checked() &&
               form_->CheckBox_Full->Checked();
    }

    // Drops files the way the desktop's drop reaches the window: errors go to
    // the default handling, which shows them.
    void Drop(const QStringList& paths) {
        RunGuarded([&] { form_->WMDropFiles(paths); });
    }

    QTemporaryDir dir_;
    QString folder_;
    std::unique_ptr<TSDIAppForm> form_;
    std::unique_ptr<DialogScript> script_;
};

TEST_F(PictureInput, OpenActionShowsTheChosenPictureFittedWithItsCaption) {
    Picture("a.png");
    const QString b = Picture("b.jpg", 64, 48);
    Picture("c.bmp");
    fltdeg = 30.0;
    dX0 = 5;
    dY0 = -7;
    ComPos = " [1,2]";
    script_->ChooseFile(b);
    form_->FileOpen1->Execute();

    ASSERT_EQ(Shown(ShownWindow::Kind::OpenDialog), 1);
    EXPECT_EQ(script_->Shown()[0].fileName, "");  // nothing current yet
    EXPECT_EQ(CurrentFile, b);
    EXPECT_EQ(bmp0->Width(), 64);
    EXPECT_EQ(bmp0->Height(), 48);
    EXPECT_TRUE(Caption().startsWith("GlimmoraSpin(64) b.jpg (64x48) [2/3] Time: "))
        << Caption().toStdString();
    EXPECT_TRUE(AllBoxesChecked());
    EXPECT_TRUE(DispOnece);
    EXPECT_TRUE(OpenOnece);
    EXPECT_EQ(dX0, 0);
    EXPECT_EQ(dY0, 0);
    EXPECT_DOUBLE_EQ(fltdeg, 30.0);  // the angle stays for the next picture
    EXPECT_TRUE(script_->MessageTexts().isEmpty());
}

TEST_F(PictureInput, OpenDialogPresetsTheBareNameAndACancelChangesNothing) {
    const QString a = Picture("a.png");
    struct Row {
        QString current;
        QString preset;
    } rows[] = {{a, "a.png"}, {"ClipBoard", ""}, {"/somewhere/else/x.gif", "x.gif"}, {"", ""}};
    for (const Row& r : rows) {
        CurrentFile = r.current;
        script_->CancelFile();
        form_->FileOpen1Execute();
        EXPECT_EQ(script_->Shown().back().fileName, r.preset) << r.current.toStdString();
        EXPECT_EQ(CurrentFile, r.current);
        EXPECT_TRUE(OpenOnece);
    }
    EXPECT_TRUE(bmp0->Empty());
    EXPECT_FALSE(DispOnece);
}

TEST_F(PictureInput, AChosenFileThatIsNoListedPictureLoadsNothing) {
    const QString a = Picture("a.png");
    Picture("b.png", 10, 10);
    const QString notes = Write("notes.txt", "hello");
    script_->ChooseFile(a).ChooseFile(notes);
    form_->FileOpen1Execute();
    const QString caption = Caption();
    form_->FileOpen1Execute();
    EXPECT_EQ(CurrentFile, a);  // the first picture of that folder
    EXPECT_EQ(ComSlide, " [1/2]");
    EXPECT_EQ(bmp0->Width(), 40);
    EXPECT_EQ(Caption(), caption);
}

TEST_F(PictureInput, EveryInputIsRefusedWhileTheSlideShowRuns) {
    const QString a = Picture("a.png");
    QApplication::clipboard()->setImage(Halves(8, 8)->Image());
    CurrentFile = "/pictures/shown.png";
    form_->Timer1->SetEnabled(true);
    form_->FileOpen1->Execute();
    form_->WMDropFiles({a});
    form_->Clipin->Execute();
    form_->Timer1->SetEnabled(false);

    EXPECT_EQ(script_->MessageTexts(), QStringList({SlideShowOpen, SlideShowDrop, SlideShowClip}));
    for (const ShownWindow& w : script_->Shown()) {
        EXPECT_EQ(w.kind, ShownWindow::Kind::MessageBox);
        EXPECT_EQ(w.caption, "確認");
        EXPECT_EQ(w.type, MB_OK);
        EXPECT_EQ(w.owner, form_.get());
    }
    EXPECT_EQ(CurrentFile, "/pictures/shown.png");
    EXPECT_FALSE(OpenOnece);
    EXPECT_TRUE(bmp0->Empty());
}

TEST_F(PictureInput, ADroppedPictureIsShownAndOtherDropsAreIgnored) {
    Picture("a.gif");
    const QString b = Picture("b.tif", 50, 20);
    const QString notes = Write("notes.txt", "hello");
    // The first drop comes from the desktop, through the window's drop route.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(b)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &drop);
    QApplication::processEvents();
    EXPECT_EQ(CurrentFile, b);
    EXPECT_TRUE(Caption().startsWith("GlimmoraSpin(64) b.tif (50x20) [2/2] Time: "))
        << Caption().toStdString();
    EXPECT_TRUE(DispOnece);
    const QString caption = Caption();

    Drop({folder_ + "a.gif", b});  // two files: nothing at all
    EXPECT_EQ(CurrentFile, b);
    Drop({});
    EXPECT_EQ(CurrentFile, b);

    Drop({notes});  // not a picture: the folder's first picture becomes current, nothing loads
    EXPECT_EQ(CurrentFile, folder_ + "a.gif");
    EXPECT_EQ(bmp0->Width(), 50);
    EXPECT_EQ(Caption(), caption);
    EXPECT_TRUE(script_->Shown().empty());
}

TEST_F(PictureInput, TheClipboardPictureIsShownWithoutAPlaceInAFolder) {
    Drop({Picture("a.png")});
    ASSERT_EQ(ComSlide, " [1/1]");

    QApplication::clipboard()->clear();
    form_->Clipin->Execute();  // no picture on the clipboard: nothing
    EXPECT_EQ(CurrentFile, folder_ + "a.png");

    QApplication::clipboard()->setImage(Halves(20, 10)->Image());
    form_->Clipin->Execute();
    EXPECT_EQ(CurrentFile, "ClipBoard");
    EXPECT_TRUE(ComSlide.isEmpty());
    EXPECT_EQ(bmp0->Width(), 20);
    EXPECT_TRUE(Caption().startsWith("GlimmoraSpin(64) ClipBoard (20x10) Time: "))
        << Caption().toStdString();
    EXPECT_TRUE(script_->Shown().empty());
}

TEST_F(PictureInput, ALargeClipboardPictureIsShownAndADamagedOneSaysWhy) {
    const QtReaderLimitAsAtStart limit;
    OpenOnece = true;  // one decode, without the warm-up's dialog

    const QImage noise = NoiseImage(6000, 6000);
    OfferOnClipboard({{"image/png", UncompressedPng(noise)}});
    RunGuarded([&] { form_->Clipin->Execute(); });
    EXPECT_TRUE(script_->Shown().empty()) << script_->Shown().front().text.toStdString();
    EXPECT_TRUE(bmp0->Image() == noise);
    EXPECT_EQ(CurrentFile, "ClipBoard");
    EXPECT_TRUE(Caption().startsWith("GlimmoraSpin(64) ClipBoard (6000x6000) Time: "))
        << Caption().toStdString();

    const QByteArray png = EncodedAs(NoiseImage(40, 30), "png");
    OfferOnClipboard({{"image/png", png.left(png.size() / 2)}});
    const QString caption = Caption();
    RunGuarded([&] { form_->Clipin->Execute(); });
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_EQ(script_->Shown()[0].text,
              "Cannot read the image/png picture \"ClipBoard\": Unable to read image data");
    EXPECT_TRUE(bmp0->Image() == noise);
    EXPECT_EQ(Caption(), caption);
}

TEST_F(PictureInput, ALoadChecksFitAdjAndFullAgainAndRefreshesTheSettings) {
    const QString a = Picture("a.png");
    form_->SpinEdit_IS->SetValue(6);  // changed while nothing is shown
    Drop({a});
    form_->CheckBox_Fit->SetChecked(false);
    form_->CheckBox_Adj->SetChecked(false);
    form_->CheckBox_Full->SetChecked(false);
    Drop({a});
    EXPECT_TRUE(AllBoxesChecked());
    EXPECT_EQ(Hokan, "バイキュービック補間(6x6)");
}

TEST_F(PictureInput, ATallPictureBeforeTheFirstOpenDialogOpensItOnce) {
    const QString tall = Picture("tall.png", 4, 3001);
    const QString exact = Picture("exact.png", 4, 3000);

    Drop({exact});  // exactly the limit: no dialog, and the next picture is tested again
    EXPECT_EQ(Shown(ShownWindow::Kind::OpenDialog), 0);
    EXPECT_FALSE(OpenOnece);
    EXPECT_FALSE(form_->Timer2->Enabled());

    Drop({tall});
    EXPECT_EQ(Shown(ShownWindow::Kind::OpenDialog), 1);
    EXPECT_TRUE(form_->Timer2->Enabled());
    EXPECT_TRUE(OpenOnece);
    EXPECT_EQ(bmp0->Height(), 3001);
    EXPECT_EQ(CurrentFile, tall);
    form_->Timer2Timer();
    EXPECT_FALSE(form_->Timer2->Enabled());

    Drop({tall});  // from now on no dialog
    QApplication::clipboard()->setImage(Halves(2, 3500)->Image());
    form_->Clipin->Execute();
    EXPECT_EQ(Shown(ShownWindow::Kind::OpenDialog), 1);
    EXPECT_EQ(bmp0->Height(), 3500);
}

TEST_F(PictureInput, TheOpenActionUsedFirstKeepsLaterPicturesFromTheWarmUp) {
    const QString tall = Picture("tall.png", 4, 3001);
    form_->FileOpen1Execute();  // cancelled
    Drop({tall});
    OpenCommandLineFile({tall});
    EXPECT_EQ(Shown(ShownWindow::Kind::OpenDialog), 1);
    EXPECT_EQ(bmp0->Height(), 3001);
}

TEST_F(PictureInput, TheWarmUpDialogIsCancelledByTheTimer) {
    script_.reset();  // a real dialog this time
    const QString tall = Picture("tall.png", 4, 3001);
    // Should the timer fail to cancel it, close the dialog so the test ends.
    bool rescued = false;
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            rescued = true;
            modal->close();
        }
    });
    rescue.start(10000);
    form_->WMDropFiles({tall});
    EXPECT_FALSE(rescued);
    EXPECT_FALSE(form_->Timer2->Enabled());
    EXPECT_TRUE(OpenOnece);
    EXPECT_EQ(bmp0->Height(), 3001);
    EXPECT_TRUE(DispOnece);
}

// The warm-up decodes a tall picture, shows the open dialog for a moment and
// then loads the picture for display: an unchanged file is decoded once, a
// file that changed while the dialog showed is decoded again.
TEST_F(PictureInput, TheWarmUpDecodeIsShownWhenTheFileStaysTheSame) {
    script_.reset();  // a real dialog, so that the file can change meanwhile
    const QByteArray wider = Read(Picture("wider.png", 6, 3001));
    for (bool changed : {false, true}) {
        Reset();
        const QString tall = Picture("tall.png", 4, 3001);
        qint64 warmUpPicture = 0;
        WhenModalOpens<QFileDialog>([&](QFileDialog*) {
            warmUpPicture = bmp0->Image().cacheKey();
            if (changed)
                Write("tall.png", wider);
        });
        form_->WMDropFiles({tall});
        ASSERT_NE(warmUpPicture, 0);
        EXPECT_EQ(bmp0->Image().cacheKey() == warmUpPicture, !changed);
        EXPECT_EQ(bmp0->Width(), changed ? 6 : 4);
        EXPECT_TRUE(DispOnece);
        // The statistics that the background computed are CalcAve's.
        AwaitAve();
        const double sigmaY = SigmaY, aveV = AveV;
        CalcAve();
        EXPECT_EQ(SigmaY, sigmaY);
        EXPECT_EQ(AveV, aveV);
    }
}

// The command-line picture is decoded on a thread while the window is built;
// the load takes that decode only while the file holds the bytes decoded.
TEST_F(PictureInput, ACommandLinePictureDecodedAheadIsTheFileAsItIsWhenLoaded) {
    const QByteArray wider = Read(Picture("wider.jpg", 60, 30));
    for (bool changed : {false, true}) {
        Reset();
        const QString a = Picture("a.jpg", 40, 30);
        DecodeAhead(a);
        if (changed)
            Write("a.jpg", wider);  // before, during or after the decode
        OpenCommandLineFile({a});
        EXPECT_EQ(bmp0->Width(), changed ? 60 : 40);
        EXPECT_TRUE(Reddish(1, 1));
        EXPECT_TRUE(Blueish(bmp0->Width() - 2, 1));
        EXPECT_TRUE(DispOnece);
    }
    // A file that does not decode, and a pipe named like a picture (which
    // would never end if read ahead), are reported by the load, once each.
    const QString bad = Write("bad.jpg", "\xFF\xD8\xFF\xE0 junk");
    const QString pipe = folder_ + "pipe.jpg";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {bad, pipe}) {
        DecodeAhead(path);
        OpenCommandLineFile({path});
        QApplication::processEvents();
        QApplication::processEvents();
    }
    EXPECT_EQ(script_->MessageTexts().size(), 2);
}

TEST_F(PictureInput, TheCommandLineOpensOnePictureOfItsFolder) {
    const QString a = Picture("a.bmp", 30, 20);
    const QString notes = Write("notes.txt", "hello");
    OpenCommandLineFile({});
    OpenCommandLineFile({a, a});
    OpenCommandLineFile({notes});
    EXPECT_TRUE(bmp0->Empty());
    EXPECT_EQ(CurrentFile, a);  // moved there by the folder look-up of notes.txt
    EXPECT_EQ(Caption(), "GlimmoraSpin(64) ");

    OpenCommandLineFile({a});
    EXPECT_EQ(bmp0->Width(), 30);
    EXPECT_TRUE(Caption().startsWith("GlimmoraSpin(64) a.bmp (30x20) [1/1] Time: "))
        << Caption().toStdString();
    EXPECT_TRUE(script_->Shown().empty());
}

TEST_F(PictureInput, ACommandLinePictureThatDoesNotDecodeIsReportedOnceTheWindowRuns) {
    const QString bad = Write("bad.png", "not a picture");
    OpenCommandLineFile({bad});
    EXPECT_TRUE(script_->Shown().empty());
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_EQ(script_->Shown()[0].kind, ShownWindow::Kind::MessageBox);
    EXPECT_TRUE(script_->Shown()[0].text.contains("bad.png"))
        << script_->Shown()[0].text.toStdString();
    EXPECT_TRUE(bmp0->Empty());
    EXPECT_FALSE(DispOnece);
    EXPECT_EQ(Caption(), "GlimmoraSpin(64) ");
}

TEST_F(PictureInput, ABrokenPictureShowsAnErrorAndThePreviousPictureStays) {
    const QString good = Picture("good.png", 40, 30);
    const QByteArray png = Read(good);
    ASSERT_TRUE(QDir(folder_).mkdir("folder.png"));
    const QString broken[] = {
        Write("bad.bmp", "BM not really"),
        Write("bad.jpg", "\xFF\xD8\xFF\xE0 junk"),
        Write("bad.tif", "II*\0 junk"),
        Write("bad.gif", "GIF89a junk"),
        Write("cut.png", png.left(png.size() / 2)),
        Write("empty.jpg", ""),
        folder_ + "folder.png",
    };
    for (bool warmUp : {true, false}) {
        for (const QString& path : broken) {
            Drop({good});
            OpenOnece = !warmUp;
            const QString caption = Caption();
            const size_t before = script_->Shown().size();
            Drop({path});
            ASSERT_EQ(script_->Shown().size(), before + 1) << path.toStdString();
            EXPECT_EQ(script_->Shown().back().kind, ShownWindow::Kind::MessageBox);
            EXPECT_EQ(bmp0->Width(), 40) << path.toStdString();
            EXPECT_EQ(Caption(), caption);
            EXPECT_EQ(CurrentFile, path);  // as the input set it
            EXPECT_EQ(OpenOnece, !warmUp);
        }
    }
    // Through the open action, a failed load leaves the dialog counted as not run.
    OpenOnece = false;
    script_->ChooseFile(broken[0]);
    RunGuarded([&] { form_->FileOpen1Execute(); });
    EXPECT_FALSE(OpenOnece);
    EXPECT_EQ(bmp0->Width(), 40);
}

// A picture file cut short while the load reads it, or one still being
// written into the folder (the load reaches its end before the rest
// arrives), ends in the error box; the previous picture stays, and the next
// picture opens.
TEST_F(PictureInput, APictureChangedWhileItIsReadShowsTheErrorAndTheNextOneOpens) {
    const QString good = Picture("a.png", 40, 30);
    for (const char* name : {"b.bmp", "c.jpg", "d.png", "e.tif", "f.gif"}) {
        const QString path = NoisePicture(QString::fromLatin1(name));
        const QByteArray whole = Read(path);
        for (const bool cut : {true, false}) {
            SCOPED_TRACE(std::string(name) + (cut ? " cut" : " being written"));
            Drop({good});
            const QString caption = Caption();
            const size_t before = script_->Shown().size();
            Write(QString::fromLatin1(name), cut ? whole : whole.left(whole.size() / 3));
            bool changed = false;
            ReadWatch reads(path, ChangeWhileRead(path, whole, cut, changed));
            {
                const Watching watching(reads);
                Drop({path});
            }
            EXPECT_TRUE(changed);
            ASSERT_EQ(script_->Shown().size(), before + 1);
            const ShownWindow& box = script_->Shown().back();
            EXPECT_EQ(box.kind, ShownWindow::Kind::MessageBox);
            EXPECT_TRUE(box.text.contains(path) && box.text.contains("the file ends before"))
                << box.text.toStdString();
            EXPECT_EQ(bmp0->Width(), 40);
            EXPECT_EQ(Caption(), caption);
            // The program goes on: the next picture opens.
            Write(QString::fromLatin1(name), whole);
            Drop({path});
            EXPECT_EQ(script_->Shown().size(), before + 1);
            EXPECT_EQ(bmp0->Width(), 400);
            EXPECT_TRUE(Caption().contains(QString::fromLatin1(name) + " (400x300)"))
                << Caption().toStdString();
        }
    }
}

TEST_F(PictureInput, AJpegIsTurnedUprightByItsOrientationTag) {
    const QByteArray plain = Read(Picture("plain.jpg", 40, 30));
    struct Row {
        const char* name;
        int orientation;  // 0: no Exif segment
        int width;
        int redX, redY;  // a point of the red (formerly left) half
    } rows[] = {
        {"none.jpg", 0, 40, 2, 15},       {"upright.jpg", 1, 40, 2, 15},
        {"right.jpg", 6, 30, 15, 2},      {"left.jpg", 8, 30, 15, 37},
        {"half.jpg", 3, 40, 37, 15},      {"mirrored.jpg", 2, 40, 2, 15},
        {"transposed.jpg", 5, 40, 2, 15}, {"CAPITAL.JPG", 6, 30, 15, 2},
    };
    for (const Row& r : rows) {
        const QByteArray bytes =
            r.orientation ? WithExif(plain, ExifApp1({O(unsigned(r.orientation))})) : plain;
        ImgGetSub(1, Write(r.name, bytes));
        EXPECT_EQ(bmp0->Width(), r.width) << r.name;
        EXPECT_EQ(bmp0->Width() + bmp0->Height(), 70) << r.name;
        EXPECT_TRUE(Reddish(r.redX, r.redY)) << r.name;
        // The blue half lies opposite, through the centre.
        EXPECT_TRUE(Blueish(bmp0->Width() - 1 - r.redX, bmp0->Height() - 1 - r.redY)) << r.name;
    }
}

TEST_F(PictureInput, AGreyJpegIsMadeColourFirstThenTurned) {
    QImage grey(40, 30, QImage::Format_Grayscale8);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            grey.setPixel(x, y, x < 20 ? qRgb(30, 30, 30) : qRgb(220, 220, 220));
    const QString plainPath = folder_ + "grey-plain.jpg";
    ASSERT_TRUE(grey.save(plainPath, "JPG"));
    const QString path = Write("grey.jpg", WithExif(Read(plainPath), ExifApp1({O(8)})));
    ImgGetSub(1, path);
    ASSERT_EQ(bmp0->Width(), 30);
    ASSERT_EQ(bmp0->Height(), 40);
    EXPECT_EQ(bmp0->Image().format(), QImage::Format_BGR888);
    // Turned left: the dark left side is now at the bottom.
    EXPECT_LT(bmp0->Image().pixelColor(15, 37).red(), 80);
    EXPECT_GT(bmp0->Image().pixelColor(15, 2).red(), 180);
}

TEST_F(PictureInput, ANameOfNoKnownTypeIsRefused) {
    bmp0->SetSize(3, 3);
    ImgGetSub(2, folder_ + "photo.jpeg");
    EXPECT_EQ(script_->MessageTexts(),
              QStringList{"入力画像がbmp,jpg,tif,gif,pngではありません。"});
    EXPECT_EQ(script_->Shown()[0].caption, "確認");
    EXPECT_EQ(bmp0->Width(), 3);
    EXPECT_FALSE(DispOnece);
}

}  // namespace
