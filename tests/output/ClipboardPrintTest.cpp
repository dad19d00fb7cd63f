// The clipboard output and printing through their actions: the real
// clipboard of the (offscreen) desktop, and print jobs into PDF files that
// poppler's tools read back, or to a print system of the test's own.
#include "FailingDisk.h"
#include "PrivateCupsd.h"
#include "ScopedEnvironment.h"
#include "TaskFixture.h"

#include "PrintFit.h"
#include "Printer.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

const QString ClipDone = QStringLiteral("画像ファイルのクリップボードへの出力が終りました。");
const QString ClipNotDone = QStringLiteral("画像ファイルはクリップボードへの出力しませんでした。");
const QString Printed = QStringLiteral("画像ファイルの印刷が終りました。");
const QString NotPrinted = QStringLiteral("画像ファイルは印刷しませんでした。");

// Output render frames of a given size: the specified size option.
void Specify(TForm2& f, int w, int h) {
    f.RadioButton_S3->click();
    Form2Xsize = w;
    Form2Ysize = h;
}

// The page of a PDF as poppler draws it at dpi dots per inch.
QImage RenderPdf(const QString& pdf, int dpi, const QString& scratch) {
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, scratch});
    return QImage(scratch + QStringLiteral(".png"));
}

// The smallest rectangle holding every pixel that is not white.
QRect InkedRect(const QImage& page) {
    QRect inked;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() < 245 || c.green() < 245 || c.blue() < 245)
                inked |= QRect(x, y, 1, 1);
        }
    return inked;
}

// Width and height of the one picture in a PDF, as pdfimages lists it.
QSize PdfPictureSize(const QString& pdf) {
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    list.waitForFinished();
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n');
    if (lines.size() < 3)
        return QSize();
    const QStringList fields = lines[2].simplified().split(u' ');
    return fields.size() > 4 ? QSize(fields[3].toInt(), fields[4].toInt()) : QSize();
}

// The first picture in a PDF as poppler's pdfimages takes it out, in the
// format of the program's pictures.
QImage PdfPicture(const QString& pdf, const QString& scratch) {
    QProcess::execute(QStringLiteral("pdfimages"),
                      {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"),
                       QStringLiteral("-l"), QStringLiteral("1"), pdf, scratch});
    return QImage(scratch + QStringLiteral("-000.png")).convertToFormat(QImage::Format_BGR888);
}

// A field of what pdfinfo tells of a PDF ("Title", "Page size" ...).
QString PdfInfo(const QString& pdf, const QString& field) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(field + u':'))
            return line.mid(field.size() + 1).trimmed();
    return QString();
}

QString PdfTitle(const QString& pdf) {
    return PdfInfo(pdf, QStringLiteral("Title"));
}

}  // namespace

TEST_F(TaskTest, TheClipboardHoldsTheLastOutputRenderAndTheNextSaveStartsUnnamed) {
    OutFile = Path(QStringLiteral("photo.png"));
    script.OperateForm([](QDialog& d) {
        Specify(static_cast<TForm2&>(d), 60, 40);
        static_cast<TForm2&>(d).Button_OK->click();
    });
    Run(form->Clipout);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(60, 40));

    // The second at a quarter turn: its frame exchanges the sides.
    fltdeg = 90;
    QString statusShown;
    script.OperateForm([&](QDialog& d) {
        statusShown = form->Label_S->Caption();
        Specify(static_cast<TForm2&>(d), 80, 30);
        static_cast<TForm2&>(d).Button_OK->click();
    });
    Run(form->Clipout);
    EXPECT_EQ(statusShown, QStringLiteral(" 出力中"));
    const QImage held = QGuiApplication::clipboard()->image();
    EXPECT_EQ(held.size(), QSize(30, 80));
    EXPECT_EQ(script.MessageTexts(), QStringList({ClipDone, ClipDone}));
    EXPECT_EQ(OutFile, QStringLiteral("ClipBoard"));
    EXPECT_EQ(Form2Deg, 90.0);
    EXPECT_EQ(form->Label_S->Caption(), QString());
    EXPECT_EQ(Rendered()->Image().size(), QSize(100, 50));  // the view's own frame again

    // Closed without OK: the clipboard and the last output stay.
    Mark();
    Run(form->Clipout);
    EXPECT_EQ(script.MessageTexts().last(), ClipNotDone);
    EXPECT_EQ(QGuiApplication::clipboard()->image(), held);
    EXPECT_TRUE(Marked());

    ConfirmSettings();
    script.CancelFile();
    Run(form->FileSave1);
    EXPECT_EQ(script.Shown()[script.Shown().size() - 2].kind, ShownWindow::Kind::SaveDialog);
    EXPECT_EQ(script.Shown()[script.Shown().size() - 2].fileName, QString());
}

TEST(PrintRectTest, EachMethodScalesIntoThePrintableArea) {
    const struct {
        PrintMethod method;
        int w, h;
    } cases[] = {
        {PrintMethod::Original, 1000, 500},
        {PrintMethod::Stretch, 4800, 6800},
        {PrintMethod::FitWhole, 4800, 2400},
        {PrintMethod::FillPage, 13600, 6800},
    };
    for (const auto& c : cases) {
        const TRect rect = PrintRect(c.method, 1000, 500, 4800, 6800);
        EXPECT_EQ(rect.Left, 0);
        EXPECT_EQ(rect.Top, 0);
        EXPECT_EQ(rect.Width(), c.w);
        EXPECT_EQ(rect.Height(), c.h);
    }
    // Each side cut towards zero: 3 x 1000/3 is 999.99... dots.
    EXPECT_EQ(PrintRect(PrintMethod::Stretch, 3, 7, 1000, 1000).Width(), 1000);
    EXPECT_EQ(PrintRect(PrintMethod::FitWhole, 3, 7, 1000, 1000).Width(), 428);
}

// A 1000 x 500 output picture printed by each method into a PDF file: the
// picture lands at the top left of the printable area in the rectangle its
// method computes, cut off where it reaches beyond the printable area (the
// fourth method's right part): nothing is drawn in the margin.
TEST_F(TaskTest, EachPrintMethodDrawsItsRectangleAtTheTopLeftOfThePrintableArea) {
    Boxes(true, false, false);  // the output frame's zoom: 1000 %
    CurrentFile = QStringLiteral("/pictures/夕日 sunset.jpg");
    const QList<TRadioButton* TForm2::*> methods = {
        &TForm2::RadioButton_M1, &TForm2::RadioButton_M2, &TForm2::RadioButton_M3,
        &TForm2::RadioButton_M4};
    const int dpi = 100;
    for (int m = 0; m < methods.size(); ++m) {
        SCOPED_TRACE(m + 1);
        const QString pdf = Path(QStringLiteral("job%1.pdf").arg(m));
        script.OperateForm([&](QDialog& d) {
            auto& f = static_cast<TForm2&>(d);
            Specify(f, 1000, 500);
            (f.*methods[m])->click();
            f.Button_OK->click();
        });
        script.ConfirmPrint(pdf);
        Run(form->FilePrint1);
        EXPECT_EQ(script.MessageTexts().last(), Printed);
        EXPECT_EQ(form->Label_S->Caption(), QString());
        EXPECT_EQ(Rendered()->Width(), 100);  // the view redrawn

        QPrinter& printer = Printer()->QtPrinter();
        const int res = printer.resolution();
        const QRect area = printer.pageLayout().paintRectPixels(res);
        ASSERT_EQ(area.width(), Printer()->PageWidth());
        ASSERT_EQ(area.height(), Printer()->PageHeight());
        // The method's scales, as doubles, each product cut towards zero.
        const double sx = area.width() / 1000.0, sy = area.height() / 500.0;
        const double scales[4][2] = {{1, 1},
                                     {sx, sy},
                                     {std::min(sx, sy), std::min(sx, sy)},
                                     {std::max(sx, sy), std::max(sx, sy)}};
        const QSize size(int(1000 * scales[m][0]), int(500 * scales[m][1]));
        const QRect drawn = QRect(area.topLeft(), size) & area;
        const double toPage = double(dpi) / res;
        const QRect inked = InkedRect(RenderPdf(pdf, dpi, Path(QStringLiteral("page%1").arg(m))));
        // Poppler smooths each edge of a scaled picture over about a pixel.
        EXPECT_NEAR(inked.left(), drawn.left() * toPage, 1.5);
        EXPECT_NEAR(inked.top(), drawn.top() * toPage, 1.5);
        EXPECT_NEAR(inked.width(), drawn.width() * toPage, 2.5);
        EXPECT_NEAR(inked.height(), drawn.height() * toPage, 2.5);
        EXPECT_EQ(PdfPictureSize(pdf), QSize(1000, 500));
        EXPECT_EQ(PdfTitle(pdf), CurrentFile);
        EXPECT_EQ(Printer()->Title(), CurrentFile);
    }
}

TEST_F(TaskTest, NothingPrintsWithoutOkOrWhenThePrintDialogIsCancelled) {
    // Settings closed without OK: the print dialog does not even show.
    Mark();
    Run(form->FilePrint1);
    EXPECT_EQ(script.Shown().back().text, NotPrinted);
    EXPECT_EQ(script.Shown().size(), 2u);

    ConfirmSettings();
    script.CancelPrint();
    Run(form->FilePrint1);
    EXPECT_EQ(script.Shown()[3].kind, ShownWindow::Kind::PrintDialog);
    EXPECT_EQ(script.MessageTexts(), QStringList({NotPrinted, NotPrinted}));
    EXPECT_TRUE(Marked());  // nothing rendered
    EXPECT_EQ(form->Label_S->Caption(), QString());
    EXPECT_TRUE(EntriesOf(dir.path()).isEmpty());
}

TEST_F(TaskTest, APrinterErrorDropsTheJobAndRedrawsTheView) {
    ConfirmSettings();
    script.ConfirmPrint(QStringLiteral("/proc/glimmora-job.pdf"));  // refused even to root
    Mark();
    Run(form->FilePrint1);
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_EQ(script.MessageTexts().size(), 1);  // no result message
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_FALSE(Marked());
    EXPECT_EQ(Rendered()->Width(), 100);
    EXPECT_EQ(form->Label_S->Caption(), QString());
}

// Each pixel as Qt's grey-level printing draws it.
QImage GreyLevels(const QImage& picture) {
    QImage grey = picture;
    for (int y = 0; y < grey.height(); ++y) {
        unsigned char* p = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x, p += 3)
            p[0] = p[1] = p[2] = static_cast<unsigned char>(qGray(p[2], p[1], p[0]));
    }
    return grey;
}

// Print jobs of a picture whose every pixel counts, at its original size.
struct PrintJobTest : TaskTest {
    // Shows a picture of fine noise turned by 30 degrees, so that the
    // output render resamples it: a print that compresses it with loss
    // cannot carry it unchanged.
    PrintJobTest() {
        FillNoise(*bmp0);
        fltdeg = 30;
        ImgDisp(2, RenderCaller::ImgGetSub);
    }
    // The print dialog's choices stay with the program's one printer: each
    // test leaves them as it found them.
    ~PrintJobTest() override {
        QPrinter& printer = Printer()->QtPrinter();
        printer.setColorMode(QPrinter::Color);
        printer.setCopyCount(1);
        printer.setCollateCopies(collate);
        printer.setDuplex(QPrinter::DuplexNone);
        printer.setPageLayout(layout);
        printer.printEngine()->setProperty(CupsOptions, QStringList());
    }

    // The next showing of the settings dialog chooses the original size and
    // OK: one picture pixel on one printer dot.
    void ConfirmOriginalSize() {
        script.OperateForm([](QDialog& shown) {
            auto& f = static_cast<TForm2&>(shown);
            f.RadioButton_M1->click();
            f.Button_OK->click();
        });
    }
    // The output render of the print task.
    QImage OutputRender() {
        Form2Deg = fltdeg;
        ImgDisp(-1, RenderCaller::FilePrint1Execute);
        return Rendered()->Image();
    }
    // Whether the one picture of a printed PDF document is the output render
    // unchanged, in grey levels where grey.
    bool CarriesTheRender(const QString& pdf, bool grey = false) {
        const QImage printed = PdfPicture(pdf, Scratch(QStringLiteral("picture%1").arg(++read)));
        const QImage render = OutputRender();
        return printed == (grey ? GreyLevels(render) : render);
    }
    QString Scratch(const QString& name) const { return scratch.filePath(name); }

    // The print dialog's two colour choices, as they set Qt's printer.
    struct ColourChoice {
        QPrinter::ColorMode mode;
        bool grey;
    };
    static constexpr ColourChoice ColourChoices[] = {{QPrinter::Color, false},
                                                     {QPrinter::GrayScale, true}};

    int read = 0;
    QTemporaryDir scratch;  // what the test reads back, beside the job's folder
    const QPageLayout layout = Printer()->QtPrinter().pageLayout();
    const bool collate = Printer()->QtPrinter().collateCopies();
    // Where the print dialog leaves its other choices for the print system,
    // as names and values taking turns, in Qt's printer.
    static constexpr auto CupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
};

// Jobs for the print system, on a scheduler of the test's own with the
// queue "taking", which takes every job.
struct QueueJobTest : PrintJobTest {
    void SetUp() override {
        if (!cups.Problem().isEmpty())
            GTEST_SKIP() << "no print system to send jobs to: " << cups.Problem().toStdString();
        ASSERT_TRUE(cups.AddQueue(Taking, true)) << cups.Problem().toStdString();
        CurrentFile = QStringLiteral("/pictures/夕日 sunset.jpg");
    }

    // Prints the output picture at its original size to queue; whatever
    // comes of the job, the view is drawn again, the status label emptied
    // and no job runs on.
    void PrintTo(const QString& queue) {
        ConfirmOriginalSize();
        script.ConfirmPrintToQueue(queue);
        Mark();
        Run(form->FilePrint1);
        EXPECT_FALSE(Marked());
        EXPECT_EQ(form->Label_S->Caption(), QString());
        EXPECT_FALSE(Printer()->Printing());
    }
    // The document of the newest job of queue, as a file to read back.
    QString SentDocument(const QString& queue) {
        const QString sent = Scratch(QStringLiteral("sent%1.pdf").arg(++read));
        WriteBytes(sent, cups.LastJobDocument(queue));
        return sent;
    }

    PrivateCupsd cups;
    const QString Taking = QStringLiteral("taking");
};

// The disk fills up while a print to a file writes (the limit on the size of
// a file a process may write, and a small disk of its own where one can be
// mounted): the error box with the system's reason instead of the result,
// the view back, no part of the job left and the older file of that name
// untouched. The next print to that file starts afresh and carries the
// render's pixels unchanged, in colour and in grey levels.
TEST_F(PrintJobTest, AFileThatCannotBeWrittenWholeIsNotPrintedAndTheNextPrintIsExact) {
    const QByteArray old("an older file of this name");
    const auto printTo = [&](const QString& pdf) {
        ConfirmOriginalSize();
        script.ConfirmPrint(pdf);
        Mark();
        Run(form->FilePrint1);
    };
    const auto expectNotPrinted = [&](const QString& pdf, int error) {
        ASSERT_FALSE(Errors().isEmpty());
        EXPECT_EQ(Errors().last(),
                  QStringLiteral("Cannot print to \"%1\": %2").arg(pdf, SystemReason(error)));
        EXPECT_EQ(script.MessageTexts().size(), Errors().size());  // no result message
        EXPECT_FALSE(Printer()->Printing());
        EXPECT_FALSE(Marked());  // the view drawn again
        EXPECT_EQ(form->Label_S->Caption(), QString());
        EXPECT_EQ(ReadBytes(pdf), old);
        EXPECT_EQ(EntriesOf(QFileInfo(pdf).path()), QStringList{QFileInfo(pdf).fileName()});
    };
    const QString pdf = Path(QStringLiteral("print.pdf"));
    WriteBytes(pdf, old);
    {
        const FileSizeLimit full(4096);
        ASSERT_TRUE(full.Ok());
        printTo(pdf);
    }
    expectNotPrinted(pdf, EFBIG);
    SmallDisk disk(8 * 1024);  // the picture alone takes 15,000 bytes
    if (disk.Mounted()) {
        const QString onDisk = disk.Path(QStringLiteral("print.pdf"));
        WriteBytes(onDisk, old);
        printTo(onDisk);
        expectNotPrinted(onDisk, ENOSPC);
    } else {
        std::printf("the full disk skipped: a tmpfs cannot be mounted (%s)\n",
                    qPrintable(disk.WhyNot()));
    }

    for (const ColourChoice& m : ColourChoices) {
        SCOPED_TRACE(m.grey ? "grey levels" : "colour");
        Printer()->QtPrinter().setColorMode(m.mode);  // as the print dialog sets it
        printTo(pdf);
        EXPECT_EQ(script.MessageTexts().last(), Printed);
        EXPECT_EQ(EntriesOf(dir.path()), QStringList{QStringLiteral("print.pdf")});
        EXPECT_EQ(PdfTitle(pdf), CurrentFile);
        EXPECT_TRUE(CarriesTheRender(pdf, m.grey));
    }
}

// A queue that takes the job gets the render unchanged under the current
// file's name; a queue that refuses jobs ends the task in the error box, and
// the next job is taken again.
TEST_F(QueueJobTest, AQueueGetsTheRenderAndARefusalShowsTheErrorBox) {
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("refusing"), false)) << cups.Problem().toStdString();
    PrintTo(Taking);
    EXPECT_EQ(Printer()->QtPrinter().printerName(), Taking);
    EXPECT_EQ(Errors(), QStringList());
    EXPECT_EQ(script.MessageTexts(), QStringList{Printed});
    EXPECT_EQ(cups.LastJobTitle(Taking), CurrentFile);
    EXPECT_TRUE(CarriesTheRender(SentDocument(Taking)));

    PrintTo(QStringLiteral("refusing"));
    ASSERT_EQ(Errors().size(), 1);
    const QString refused =
        QStringLiteral("The print system did not take the job for \"refusing\": ");
    EXPECT_TRUE(Errors()[0].startsWith(refused)) << Errors()[0].toStdString();
    EXPECT_GT(Errors()[0].size(), refused.size());  // with the print system's reason
    EXPECT_EQ(script.MessageTexts().size(), 2);     // no result message

    PrintTo(Taking);
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_EQ(script.MessageTexts().last(), Printed);
}

namespace {

// The system's temporary folder is another one while it lives.
struct TemporaryFolder {
    explicit TemporaryFolder(const QString& path) : tmpdir("TMPDIR", path.toLocal8Bit()) {}
    ScopedEnvironmentVariable tmpdir;
};

}  // namespace

// A job to a queue whose document cannot be written whole in the temporary
// folder (a full disk; a disk that takes no new file): the error box with
// the system's reason instead of the result, nothing sent to the print
// system and nothing left in the temporary folder. With room again the next
// job reaches the queue with the render unchanged, in colour and in grey
// levels, and leaves nothing behind either.
TEST_F(QueueJobTest, AJobThatCannotBeWrittenWholeNeverReachesThePrintSystem) {
    const struct {
        const char* what;
        bool readOnly;
        int error;
    } disks[] = {{"full", false, ENOSPC}, {"read-only", true, EROFS}};
    for (const auto& d : disks) {
        SCOPED_TRACE(d.what);
        SmallDisk disk(8 * 1024);  // the picture alone takes 15,000 bytes
        if (!disk.Mounted()) {
            std::printf("the full temporary folder skipped: a tmpfs cannot be mounted (%s)\n",
                        qPrintable(disk.WhyNot()));
            break;
        }
        ASSERT_TRUE(!d.readOnly || disk.MakeReadOnly());
        const QString folder = QFileInfo(disk.Path(QStringLiteral("x"))).path();
        const qsizetype errorsBefore = Errors().size();
        {
            const TemporaryFolder temporary(folder);
            PrintTo(Taking);
        }
        ASSERT_EQ(Errors().size(), errorsBefore + 1);
        EXPECT_EQ(Errors().last(),
                  QStringLiteral("The job for \"%1\" cannot be written in the temporary folder "
                                 "\"%2\": %3")
                      .arg(Taking, folder, SystemReason(d.error)));
        EXPECT_EQ(script.MessageTexts().size(), Errors().size());  // no result message
        EXPECT_EQ(cups.JobCount(Taking), 0);
        EXPECT_EQ(EntriesOf(folder), QStringList());
    }

    QTemporaryDir roomy;
    const TemporaryFolder temporary(roomy.path());
    for (const ColourChoice& m : ColourChoices) {
        SCOPED_TRACE(m.grey ? "grey levels" : "colour");
        const int jobsBefore = cups.JobCount(Taking);
        Printer()->QtPrinter().setColorMode(m.mode);  // as the print dialog sets it
        PrintTo(Taking);
        EXPECT_EQ(script.MessageTexts().last(), Printed);
        EXPECT_EQ(cups.JobCount(Taking), jobsBefore + 1);
        EXPECT_EQ(cups.LastJobTitle(Taking), CurrentFile);
        EXPECT_EQ(EntriesOf(roomy.path()), QStringList());
        EXPECT_TRUE(CarriesTheRender(SentDocument(Taking), m.grey));
    }
}

namespace {

// The folders of print jobs in folder.
QStringList JobFoldersIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("glimmoraspin-print-*")},
                                  QDir::AllEntries | QDir::Hidden);
}

// The PDF file Qt 6.4's print dialog offers on an X11 desktop to a printer
// with no output file (QUnixPrintWidget): the printer's document name with
// its extension made .pdf, in the current folder where that lies in the
// home folder and in the home folder otherwise; print.pdf without a name.
QString OfferedPdfFile(const QPrinter& printer) {
    QString home = QDir::homePath();
    if (!home.endsWith(u'/'))
        home += u'/';
    QString folder = QDir::currentPath();
    if (!folder.startsWith(home))
        folder = home;
    else if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString name = printer.docName();
    if (name.isEmpty())
        return folder + QStringLiteral("print.pdf");
    const QRegularExpressionMatch stem =
        QRegularExpression(QStringLiteral("(.*)\\.\\S+")).match(name);
    return folder + (stem.hasMatch() ? stem.captured(1) : name) + QStringLiteral(".pdf");
}

}  // namespace

// TMPDIR names a folder that does not exist, or a file: the error box names
// that folder with the system's reason, and no job folder is made anywhere
// else (the root of the file system, the current folder, beside the missing
// folder). Nothing reaches the print system; with TMPDIR sound again the
// next job prints.
TEST_F(QueueJobTest, ATemporaryFolderThatCannotBeUsedIsNamedAndNothingIsMadeElsewhere) {
    const QString file = Scratch(QStringLiteral("a file"));
    WriteBytes(file, "not a folder");
    const struct {
        QString folder;
        int error;
    } cases[] = {{Scratch(QStringLiteral("missing")), ENOENT},
                 {Scratch(QStringLiteral("missing/deeper")), ENOENT},
                 {file, ENOTDIR}};
    const QStringList elsewhere = {QStringLiteral("/"), QDir::currentPath(), scratch.path()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const qsizetype errorsBefore = Errors().size();
        {
            const TemporaryFolder temporary(c.folder);
            PrintTo(Taking);
        }
        ASSERT_EQ(Errors().size(), errorsBefore + 1);
        EXPECT_EQ(Errors().last(),
                  QStringLiteral("The job for \"%1\" cannot be written in the temporary folder "
                                 "\"%2\": %3")
                      .arg(Taking, c.folder, SystemReason(c.error)));
        EXPECT_EQ(script.MessageTexts().size(), Errors().size());  // no result message
        EXPECT_EQ(cups.JobCount(Taking), 0);
        for (const QString& folder : elsewhere)
            EXPECT_EQ(JobFoldersIn(folder), QStringList()) << folder.toStdString();
        EXPECT_FALSE(QFileInfo(c.folder).isDir());
    }

    QTemporaryDir sound;
    const TemporaryFolder temporary(sound.path());
    PrintTo(Taking);
    EXPECT_EQ(script.MessageTexts().last(), Printed);
    EXPECT_EQ(cups.JobCount(Taking), 1);
    EXPECT_EQ(EntriesOf(sound.path()), QStringList());
}

// After a print of /some/folder/p.png the print dialog offers p.pdf in the
// home folder (the test's own), a file that can be written; the job keeps
// the picture's full path as its title.
TEST_F(QueueJobTest, ThePrintDialogThenOffersAPdfFileThatCanBeWrittenNamedAfterThePicture) {
    CurrentFile = QStringLiteral("/some/folder/p.png");
    PrintTo(Taking);
    EXPECT_EQ(script.MessageTexts().last(), Printed);
    EXPECT_EQ(cups.LastJobTitle(Taking), CurrentFile);
    EXPECT_EQ(PdfTitle(SentDocument(Taking)), CurrentFile);

    const QString offered = OfferedPdfFile(Printer()->QtPrinter());
    EXPECT_TRUE(offered.endsWith(QStringLiteral("/p.pdf"))) << offered.toStdString();
    QFile pdf(offered);
    EXPECT_TRUE(pdf.open(QIODevice::WriteOnly)) << offered.toStdString();
    pdf.remove();
}

// The queue the print dialog chose is removed, or its print system ends,
// before the job is sent: the error box says which, naming the print
// system's server, with no result message and no job folder left in the
// temporary folder (where the second print system keeps its own). The next
// job to a queue that works prints.
TEST_F(QueueJobTest, AQueueRemovedOrAPrintSystemEndedIsSaidAsSuch) {
    QTemporaryDir folder;
    const TemporaryFolder temporary(folder.path());
    const QString gone = QStringLiteral("h2gone");
    ASSERT_TRUE(cups.AddQueue(gone, true)) << cups.Problem().toStdString();
    Printer()->QtPrinter().setPrinterName(gone);  // as the print dialog chose it
    ASSERT_EQ(Printer()->QtPrinter().printerName(), gone);
    ASSERT_TRUE(cups.RemoveQueue(gone)) << cups.Problem().toStdString();
    PrintTo(gone);
    EXPECT_EQ(Errors(), QStringList{QStringLiteral(
                            "The job for \"h2gone\" was not printed: the print queue no longer "
                            "exists")});
    EXPECT_EQ(script.MessageTexts().size(), 1);  // no result message
    EXPECT_EQ(JobFoldersIn(folder.path()), QStringList());

    {
        PrivateCupsd ending;
        const QString queue = QStringLiteral("h2");
        ASSERT_TRUE(ending.AddQueue(queue, true)) << ending.Problem().toStdString();
        Printer()->QtPrinter().setPrinterName(queue);
        ASSERT_EQ(Printer()->QtPrinter().printerName(), queue);
        ending.Stop();
        PrintTo(queue);
        ASSERT_EQ(Errors().size(), 2);
        EXPECT_EQ(Errors().last(),
                  QStringLiteral("The job for \"h2\" was not printed: the print system at "
                                 "\"%1\" cannot be reached")
                      .arg(ending.Socket()));
        EXPECT_EQ(script.MessageTexts().size(), 2);
        EXPECT_EQ(JobFoldersIn(folder.path()), QStringList());
    }

    PrintTo(Taking);
    EXPECT_EQ(Errors().size(), 2);
    EXPECT_EQ(script.MessageTexts().last(), Printed);
    EXPECT_EQ(cups.JobCount(Taking), 1);
    EXPECT_EQ(JobFoldersIn(folder.path()), QStringList());
}

// A job to a queue carries the print dialog's choices as Qt's own printing
// sends them: with the dialog's defaults the paper and one-sided printing;
// with two collated copies, A5 paper across, two-sided printing and the
// options the dialog leaves in Qt's printer (a page range, an advanced
// option of the printer properties) all of those, on a page of that paper.
TEST_F(QueueJobTest, AJobCarriesThePrintDialogsChoices) {
    QPrinter& printer = Printer()->QtPrinter();
    printer.setOutputFileName(QString());
    printer.setPrinterName(Taking);
    printer.setPageSize(QPageSize(QPageSize::A4));
    PrintTo(Taking);
    QMap<QString, QString> sent = cups.LastJobAttributes(Taking);
    EXPECT_EQ(sent.value(QStringLiteral("job-name")), CurrentFile);
    EXPECT_EQ(sent.value(QStringLiteral("media")), QStringLiteral("A4"));
    EXPECT_EQ(sent.value(QStringLiteral("sides")), QStringLiteral("one-sided"));
    for (const char* unset : {"copies", "Collate", "landscape", "InputSlot", "page-ranges"})
        EXPECT_FALSE(sent.contains(QString::fromLatin1(unset))) << unset;

    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDuplex(QPrinter::DuplexAuto);  // across: turned over at the short edge
    printer.printEngine()->setProperty(
        CupsOptions, QStringList({QStringLiteral("InputSlot"), QStringLiteral("Lower"),
                                  QStringLiteral("page-ranges"), QStringLiteral("1")}));
    PrintTo(Taking);
    EXPECT_EQ(script.MessageTexts(), QStringList({Printed, Printed}));
    sent = cups.LastJobAttributes(Taking);
    EXPECT_EQ(sent.value(QStringLiteral("job-name")), CurrentFile);
    EXPECT_EQ(sent.value(QStringLiteral("media")), QStringLiteral("A5"));
    EXPECT_EQ(sent.value(QStringLiteral("copies")), QStringLiteral("2"));
    EXPECT_EQ(sent.value(QStringLiteral("Collate")), QStringLiteral("true"));
    EXPECT_EQ(sent.value(QStringLiteral("sides")), QStringLiteral("two-sided-short-edge"));
    EXPECT_TRUE(sent.contains(QStringLiteral("landscape")));
    EXPECT_EQ(sent.value(QStringLiteral("InputSlot")), QStringLiteral("Lower"));
    EXPECT_EQ(sent.value(QStringLiteral("page-ranges")), QStringLiteral("1-1"));
    const QString document = SentDocument(Taking);
    // A5 across, as the queue's driver measures it.
    EXPECT_EQ(PdfInfo(document, QStringLiteral("Page size")), QStringLiteral("595 x 420 pts (A5)"));
    EXPECT_TRUE(CarriesTheRender(document));
}

// A print reaching beyond the printable area ends at the area's edges, into
// a file and to a queue alike: the original size of a picture wider than
// the area, and the fourth method, which fills the area and cuts the rest
// off. The margin stays white, and the picture inside is the render
// unchanged.
TEST_F(PrintJobTest, APrintEndsAtThePrintableAreasEdges) {
    PrivateCupsd cups;
    const QString queue = QStringLiteral("taking");
    QStringList targets = {QStringLiteral("file")};
    if (cups.Problem().isEmpty() && cups.AddQueue(queue, true))
        targets << queue;
    else
        std::printf("the print queue skipped: %s\n", qPrintable(cups.Problem()));
    const struct {
        TRadioButton* TForm2::*method;
        PrintMethod fit;
        int w, h;
    } cases[] = {{&TForm2::RadioButton_M1, PrintMethod::Original, 10000, 400},
                 {&TForm2::RadioButton_M4, PrintMethod::FillPage, 1000, 500}};
    const int dpi = 30;
    int job = 0;
    for (const QString& target : targets)
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2 x %3").arg(target).arg(c.w).arg(c.h).toStdString());
            ++job;
            script.OperateForm([&](QDialog& d) {
                auto& f = static_cast<TForm2&>(d);
                Specify(f, c.w, c.h);
                (f.*c.method)->click();
                f.Button_OK->click();
            });
            QString document = Scratch(QStringLiteral("job%1.pdf").arg(job));
            if (target == queue)
                script.ConfirmPrintToQueue(queue);
            else
                script.ConfirmPrint(document);
            Run(form->FilePrint1);
            ASSERT_EQ(script.MessageTexts().last(), Printed);
            if (target == queue)
                WriteBytes(document, cups.LastJobDocument(queue));

            const QPrinter& printer = Printer()->QtPrinter();
            const int res = printer.resolution();
            const QRect area = printer.pageLayout().paintRectPixels(res);
            const QRect fit = PrintRect(c.fit, c.w, c.h, area.width(), area.height()).ToQRect();
            ASSERT_TRUE(fit.width() > area.width() || fit.height() > area.height());
            const QRect drawn = fit.translated(area.topLeft()) & area;
            const double toPage = double(dpi) / res;
            const QRect inked =
                InkedRect(RenderPdf(document, dpi, Scratch(QStringLiteral("page%1").arg(job))));
            EXPECT_NEAR(inked.left(), drawn.left() * toPage, 1.5);
            EXPECT_NEAR(inked.top(), drawn.top() * toPage, 1.5);
            EXPECT_NEAR(inked.right() + 1, (drawn.right() + 1) * toPage, 1.5);
            EXPECT_NEAR(inked.bottom() + 1, (drawn.bottom() + 1) * toPage, 1.5);
            EXPECT_TRUE(CarriesTheRender(document));
        }
}
