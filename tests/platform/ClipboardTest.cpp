/*
 * Tests round trips through the Clipboard() wrapper. A TBitmap goes out with Assign and comes back
 * through AssignTo as a BGR888 picture, and pictures offered by other programs under image MIME
 * types are decoded too. A failed read throws an Exception whose message names the MIME type and
 * the reason, and it leaves the target bitmap as it was. When several types are offered, a fixed
 * preference picks the lossless one whatever the order. The helpers build a small sample, a PNG
 * whose header declares another size, and a catcher that turns the exception into its text.
 */
#include "Clipboard.h"

#include "ClipboardOffer.h"
#include "Exception.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Each of the 15 pixels has its own colour, with red stepping by 50 across and green by 100 down,
// so a shifted or swapped pixel breaks the comparison.
QImage Sample() {
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixelColor(x, y, QColor(x * 50, y * 100, 7));
    return image;
}

// A PNG whose header declares w x h pixels (with its checksum made right)
// and whose pixels are those of a small picture: a reader learns the size
// before it takes any memory.
QByteArray PngDeclaring(quint32 w, quint32 h) {
    QByteArray png = EncodedAs(Sample(), "png");
    // Signature (8), IHDR length (4) and type (4), then width and height.
    for (int i = 0; i < 4; ++i) {
        // Written most significant byte first, as PNG stores numbers: 20000 is 0x00004E20, giving
        // the bytes 00 00 4E 20.
        png[16 + i] = char(w >> (24 - 8 * i));
        png[20 + i] = char(h >> (24 - 8 * i));
    }
    // The PNG CRC covers the chunk type and data, here the 4 type bytes from offset 12 and the 13
    // IHDR bytes, and is stored right after them at offsets 29 to 32, so a reader accepts the
    // header and meets the declared size.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 4 + 13);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

// The exception's message, or an empty text when none was raised.
QString AssignToMessage(TBitmap& bitmap) {
    try {
        Clipboard()->AssignTo(&bitmap);
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

}  // namespace

TEST(Clipboard, APictureGoesOutAndComesBackPixelForPixel) {
    TBitmap out;
    out.SetImage(Sample());
    Clipboard()->Assign(&out);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    TBitmap in;
    Clipboard()->AssignTo(&in);
    EXPECT_EQ(in.Image(), out.Image());
    EXPECT_EQ(in.Image().format(), QImage::Format_BGR888);
}

TEST(Clipboard, TakesAPictureInAnyFormTheDesktopOffers) {
    for (const char* format : {"png", "bmp"}) {
        auto* data = new QMimeData;
        data->setData(QString("image/%1").arg(format), EncodedAs(Sample(), format));
        QGuiApplication::clipboard()->setMimeData(data);
        ASSERT_TRUE(Clipboard()->HasFormat(CF_BITMAP)) << format;
        TBitmap in;
        Clipboard()->AssignTo(&in);
        EXPECT_EQ(in.Image(), Sample().convertToFormat(QImage::Format_BGR888)) << format;
    }
}

TEST(Clipboard, TextIsNoPicture) {
    QGuiApplication::clipboard()->setText("not a picture");
    EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    TBitmap in;
    EXPECT_EQ(AssignToMessage(in), "The clipboard holds no picture");
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
}

TEST(Clipboard, LargePngPicturesComeInPixelForPixel) {
    const QtReaderLimitAsAtStart limit;
    // 6000 x 6000 is 36 megapixels and 12000 x 9000 is 108, both under the 256 megapixel ceiling
    // that the unreadable-picture test expects.
    const QSize sizes[] = {{6000, 6000}, {12000, 9000}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const QImage noise = NoiseImage(size.width(), size.height());
        OfferOnClipboard({{"image/png", UncompressedPng(noise)}});
        ASSERT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
        TBitmap in;
        Clipboard()->AssignTo(&in);
        EXPECT_EQ(in.Image().format(), QImage::Format_BGR888);
        // EXPECT_TRUE rather than EXPECT_EQ keeps gtest from trying to print two pictures of up to
        // 108 megapixels on a mismatch.
        EXPECT_TRUE(in.Image() == noise);
        QGuiApplication::clipboard()->clear();
    }
}

TEST(Clipboard, AnUnreadablePictureSaysItsTypeAndWhy) {
    const QByteArray png = EncodedAs(Sample(), "png");
    QByteArray brokenHeader = png;
    brokenHeader[17] = char(brokenHeader[17] ^ 0x40);  // the width, under the old checksum
    const struct {
        const char* what;
        QString type;
        QByteArray bytes;
        QString message;
    } rows[] = {
        {"cut off", "image/png", png.left(png.size() / 2),
         "Cannot read the image/png picture \"ClipBoard\": Unable to read image data"},
        {"broken header", "image/png", brokenHeader,
         "Cannot read the image/png picture \"ClipBoard\": Unable to read image data"},
        {"no PNG at all", "image/png", "not a picture",
         "Cannot read the image/png picture \"ClipBoard\": Unable to read image data"},
        {"over the size the viewer holds", "image/png", PngDeclaring(20000, 20000),
         "Cannot read the image/png picture \"ClipBoard\": a picture of 20000 x 20000 pixels "
         "is larger than the 256 megapixels the viewer holds"},
        {"a type no reader knows", "image/x-xcf", "gimp xcf v011",
         "Cannot read the image/x-xcf picture \"ClipBoard\": Unsupported image format"},
        {"listed without bytes", "image/png", QByteArray(),
         "Cannot read the image/png picture \"ClipBoard\": the clipboard handed over no data"},
    };
    // Each row is offered alone; even bytes that cannot be read, or none at all, still make
    // HasFormat report CF_BITMAP, and the failure shows only in AssignTo.
    for (const auto& row : rows) {
        OfferOnClipboard({{row.type, row.bytes}});
        EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP)) << row.what;
        TBitmap in;
        in.SetImage(Sample());
        EXPECT_EQ(AssignToMessage(in), row.message) << row.what;
        // After the failed read the bitmap still holds the sample it had, compared in BGR888 as
        // TBitmap gives it back.
        EXPECT_EQ(in.Image(), Sample().convertToFormat(QImage::Format_BGR888)) << row.what;
    }
    QGuiApplication::clipboard()->clear();
}

// The rows fix the order of preference: PNG before BMP before JPEG, whatever order they are
// offered in, with a type no reader knows and a type listed without bytes passed over.
TEST(Clipboard, OfSeveralTypesTheLosslessOneIsTaken) {
    // Each type holds a picture of its own, so the result tells which was read.
    const QImage pictures[] = {NoiseImage(7, 5), NoiseImage(9, 4), NoiseImage(6, 6)};
    const std::pair<QString, QByteArray> png = {"image/png", EncodedAs(pictures[0], "png")};
    const std::pair<QString, QByteArray> bmp = {"image/bmp", EncodedAs(pictures[1], "bmp")};
    const std::pair<QString, QByteArray> jpeg = {"image/jpeg", EncodedAs(pictures[2], "jpeg")};
    const std::pair<QString, QByteArray> unknown = {"image/x-xcf", "gimp xcf v011"};
    const std::pair<QString, QByteArray> noBytes = {"image/png", QByteArray()};
    const struct {
        std::vector<std::pair<QString, QByteArray>> offered;
        QImage expected;
    } rows[] = {
        {{jpeg, bmp, png}, pictures[0]},
        {{unknown, jpeg, bmp}, pictures[1]},
        {{unknown, jpeg}, QImage::fromData(jpeg.second)},  // lossy, as decoded
        {{noBytes, bmp}, pictures[1]},
    };
    for (const auto& row : rows) {
        OfferOnClipboard(row.offered);
        TBitmap in;
        Clipboard()->AssignTo(&in);
        // The failure message names the first offered type to tell the rows apart.
        EXPECT_TRUE(in.Image() == row.expected.convertToFormat(QImage::Format_BGR888))
            << row.offered.front().first.toStdString() << " first";
    }
    QGuiApplication::clipboard()->clear();
}
