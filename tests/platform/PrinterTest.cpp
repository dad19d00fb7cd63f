/*
 * Runs print jobs through a print dialog answered by a DialogScript and reads back the PDF file
 * that the script names. ReadPdfPage recovers the page size and one rectangle per drawn picture,
 * so a StretchDraw measured in printer dots can be checked against the points of the page layout.
 * The tests also check a cancelled dialog, ending a job that was never begun, and beginning one
 * into a folder that does not exist.
 */
#include "Printer.h"

#include "DialogScript.h"
#include "Exception.h"
#include "UiTestSupport.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a PDF page shows: its size and, for each picture drawn, the rectangle
// it covers, both in points with the origin at the page's bottom left.
struct PdfPage {
    // Read from the MediaBox's third and fourth numbers as width and height, so it assumes a box
    // that starts at 0 0.
    QSizeF size;
    std::vector<QRectF> pictures;
};

// Reads the page of a one-page PDF as Qt writes it: follows the content
// stream's q, Q and cm operators to where each picture (Do) lands.
PdfPage ReadPdfPage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    PdfPage page;
    static const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox \\[\\s*(\\S+) (\\S+) (\\S+) (\\S+)\\s*\\]"));
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(pdf));
    if (box.hasMatch())
        page.size = QSizeF(box.captured(3).toDouble(), box.captured(4).toDouble());
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    const QString number = contents.match(QString::fromLatin1(pdf)).captured(1);
    // The leading newline keeps object 5 from matching inside "15 0 obj".
    const qsizetype object = pdf.indexOf("\n" + number.toLatin1() + " 0 obj");
    // Adding 7 skips "stream" and its newline, so the data starts at its first byte.
    const qsizetype start = pdf.indexOf("stream\n", object) + 7;
    QByteArray stream = pdf.mid(start, pdf.indexOf("endstream", start) - start);
    if (pdf.mid(object, start - object).contains("/FlateDecode")) {
        // qUncompress takes the first four bytes as the expected size in big-endian order, so 04
        // 00 00 00 claims 0x04000000 bytes.
        QByteArray sized(4, '\0');
        sized[0] = char(0x04);  // room for 64 MiB
        stream = qUncompress(sized + stream);
    }
    std::vector<QTransform> saved;
    QTransform current;
    QList<double> numbers;
    // simplified collapses runs of whitespace into single spaces, so splitting on a space gives
    // one token per number, name or operator.
    for (const QByteArray& token : stream.simplified().split(' ')) {
        bool isNumber = false;
        const double value = token.toDouble(&isNumber);
        // Numbers queue up as operands of the next operator; every other token, image names
        // included, clears them once it has been handled.
        if (isNumber) {
            numbers << value;
            continue;
        }
        if (token == "q") {
            saved.push_back(current);
        } else if (token == "Q" && !saved.empty()) {
            current = saved.back();
            saved.pop_back();
        } else if (token == "cm" && numbers.size() >= 6) {
            const QList<double> m = numbers.mid(numbers.size() - 6);
            current = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * current;
        } else if (token == "Do") {
            // A picture is painted into the unit square of user space, so its mapped rectangle is
            // where it lands on the page.
            page.pictures.push_back(current.mapRect(QRectF(0, 0, 1, 1)));
        }
        numbers.clear();
    }
    return page;
}

TBitmap* Picture(int width, int height) {
    auto* bitmap = new TBitmap;
    bitmap->SetSize(width, height);
    return bitmap;
}

}  // namespace

TEST(Printer, PrintsAPictureStretchedIntoARectangleOfThePrintableArea) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("job.pdf");
    DialogScript script;
    script.ConfirmPrint(pdf);
    TPrintDialog dialog;
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(script.Shown().at(0).kind, ShownWindow::Kind::PrintDialog);

    TPrinter* printer = Printer();
    const QPageLayout layout = printer->QtPrinter().pageLayout();
    const int dots = printer->QtPrinter().resolution();
    // The printable area in printer dots.
    EXPECT_EQ(printer->PageWidth(), layout.paintRectPixels(dots).width());
    EXPECT_EQ(printer->PageHeight(), layout.paintRectPixels(dots).height());

    std::unique_ptr<TBitmap> picture(Picture(40, 20));
    const int width = printer->PageWidth() / 2;
    const int height = printer->PageHeight() / 3;
    // The title is a full path with non-Latin characters, so the test can check that Title keeps
    // all of it while the document name keeps only its last component.
    printer->SetTitle("/home/user/写真/a.jpg");
    printer->BeginDoc();
    EXPECT_TRUE(printer->Printing());
    printer->Canvas()->StretchDraw(Rect(0, 0, width, height), picture.get());
    printer->EndDoc();
    EXPECT_FALSE(printer->Printing());
    EXPECT_EQ(printer->Title(), "/home/user/写真/a.jpg");
    // What the print dialog names the PDF file it offers after.
    EXPECT_EQ(printer->QtPrinter().docName(), "a.jpg");

    const PdfPage page = ReadPdfPage(pdf);
    const QRectF paper = layout.fullRectPoints();
    const QRectF printable = layout.paintRectPoints();
    EXPECT_NEAR(page.size.width(), paper.width(), 0.5);
    EXPECT_NEAR(page.size.height(), paper.height(), 0.5);
    ASSERT_EQ(page.pictures.size(), 1u);
    const QRectF drawn = page.pictures[0];
    // A PDF point is 1/72 inch, so at 600 dots per inch a picture 2400 dots wide measures 2400 ×
    // 0.12 = 288 points.
    const double pointsPerDot = 72.0 / dots;
    EXPECT_NEAR(drawn.width(), width * pointsPerDot, 0.1);
    EXPECT_NEAR(drawn.height(), height * pointsPerDot, 0.1);
    // Its top left corner is the printable area's (PDF counts y upward).
    EXPECT_NEAR(drawn.left(), printable.left(), 0.1);
    // drawn.bottom is the larger y, which is the picture's upper edge on paper; printable.top
    // counts down from the top of the page, so in PDF coordinates it becomes the page height minus
    // top.
    EXPECT_NEAR(drawn.bottom(), page.size.height() - printable.top(), 0.1);
}

TEST(Printer, ACancelledPrintDialogPrintsNothing) {
    DialogScript script;
    script.CancelPrint();
    TPrintDialog dialog;
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(script.Shown().at(0).result, 0);
}

TEST(Printer, APrinterThatCannotTakeTheJobRaises) {
    EXPECT_THROW(Printer()->EndDoc(), Exception);

    DialogScript script;
    // The dialog still confirms, so only BeginDoc fails for this target, and afterwards the
    // printer reports no job in progress.
    script.ConfirmPrint("/nonexistent-folder/job.pdf");
    ASSERT_TRUE(TPrintDialog().Execute());
    EXPECT_THROW(Printer()->BeginDoc(), Exception);
    EXPECT_FALSE(Printer()->Printing());
}
