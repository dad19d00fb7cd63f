#include "Clipboard.h"

#include "Exception.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

QImage Sample() {
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixelColor(x, y, QColor(x * 50, y * 100, 7));
    return image;
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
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
        data->setData(QString("image/%1").arg(format), Encoded(Sample(), format));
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
    EXPECT_THROW(Clipboard()->AssignTo(&in), Exception);
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
}
