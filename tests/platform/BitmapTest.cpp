/*
 * Tests of TBitmap, which holds pixels as rows of bytes and also exposes them as a QImage. They
 * check the 24-bit layout (blue, green, red, rows padded to four bytes). They also check that
 * resizing keeps the pixels inside both sizes, that an unchanged size keeps the same buffer, and
 * that a zero side makes the picture empty. Further tests show that Assign copies deeply, and that
 * a picture with alpha is flattened over white the same way whether it is done in its own memory
 * or through a painter.
 */
#include "Bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Bitmap, RowsAreThreeBytesAPixelBlueGreenRedAndFourByteAligned) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(5, 3);
    ASSERT_EQ(bmp.Width(), 5);
    ASSERT_EQ(bmp.Height(), 3);
    // 5 pixels times 3 bytes gives 15, and the next multiple of four is 16.
    EXPECT_EQ(bmp.ScanLine(1) - bmp.ScanLine(0), 16);  // 15 bytes padded to 16
    // Pixel 4 starts 3 * 4 = 12 bytes into the row; bytes 10, 20 and 30 are blue, green and red,
    // hence QColor(30, 20, 10).
    unsigned char* p = bmp.ScanLine(2) + 3 * 4;
    p[0] = 10;
    p[1] = 20;
    p[2] = 30;
    EXPECT_EQ(bmp.Image().pixelColor(4, 2), QColor(30, 20, 10));
}

TEST(Bitmap, ResizeKeepsInsidePixelsAndSameSizeKeepsTheBuffer) {
    TBitmap bmp;
    bmp.SetSize(4, 4);
    bmp.ScanLine(1)[3] = 77;
    const unsigned char* before = bmp.ScanLine(0);
    bmp.SetSize(4, 4);
    EXPECT_EQ(bmp.ScanLine(0), before);
    // Byte 3 of row 1 belongs to pixel 1, which lies inside both the 4-wide and the 8-wide
    // picture, so it survives the widening.
    bmp.SetWidth(8);
    EXPECT_EQ(bmp.Width(), 8);
    EXPECT_EQ(bmp.ScanLine(1)[3], 77);
    // A zero height makes the picture empty but keeps its width.
    bmp.SetHeight(0);
    EXPECT_TRUE(bmp.Empty());
    EXPECT_EQ(bmp.Width(), 8);
}

TEST(Bitmap, NewBitmapSizedWidthFirstThenHeight) {
    TBitmap bmp;
    bmp.SetWidth(3);
    EXPECT_EQ(bmp.Width(), 3);
    EXPECT_TRUE(bmp.Empty());
    bmp.SetHeight(2);
    EXPECT_EQ(bmp.Width(), 3);
    EXPECT_EQ(bmp.Height(), 2);
    EXPECT_FALSE(bmp.Empty());
}

TEST(Bitmap, AssignCopiesPixelsDeeply) {
    TBitmap a, b;
    a.SetSize(2, 2);
    a.ScanLine(0)[0] = 5;
    b.Assign(&a);
    a.ScanLine(0)[0] = 6;
    EXPECT_EQ(b.ScanLine(0)[0], 5);
    EXPECT_EQ(b.Width(), 2);
    // Equal sizes reuse the memory of the picture assigned to.
    const unsigned char* memory = b.ScanLine(0);
    b.Assign(&a);
    // The buffer is the same, but its bytes now hold a's 6; setting a to 7 afterwards shows the
    // two share nothing.
    EXPECT_EQ(b.ScanLine(0), memory);
    EXPECT_EQ(b.ScanLine(0)[0], 6);
    a.ScanLine(0)[0] = 7;
    EXPECT_EQ(b.ScanLine(0)[0], 6);
}

// A picture with alpha handed over is shown over white in its own memory;
// one held elsewhere too goes through the painter. Both give the same bytes
// for every alpha, colour and 32-bit format.
TEST(Bitmap, TransparencyOverWhiteInPlaceEqualsThePainter) {
    for (const QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_RGBA8888, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_RGBA8888_Premultiplied}) {
        SCOPED_TRACE(int(format));
        QImage picture(256, 6, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int alpha = 0; alpha < 256; ++alpha)
                picture.setPixel(alpha, y,
                                 qRgba(y * 51, 255 - y * 37, (alpha * 7 + y) % 256, alpha));
        picture = picture.convertToFormat(format);
        TBitmap painted, inPlace;
        // `painted` shares its data with `picture` and so goes through the painter, while
        // `handedOver` is a separate copy moved in and flattened in place; 3 * 256 is one row of
        // 256 three-byte pixels.
        painted.SetImage(picture);  // shared with `picture`: the painter
        QImage handedOver = picture.copy();
        inPlace.SetImage(std::move(handedOver));
        ASSERT_EQ(inPlace.Width(), 256);
        for (int y = 0; y < picture.height(); ++y)
            ASSERT_EQ(std::memcmp(inPlace.ScanLine(y), painted.ScanLine(y), 3 * 256), 0)
                << "row " << y;
    }
}

TEST(Bitmap, TransparencyIsShownOverWhite) {
    QImage argb(1, 1, QImage::Format_ARGB32);
    argb.fill(QColor(0, 0, 0, 0));
    TBitmap bmp;
    bmp.SetImage(argb);
    // Fully transparent black over white gives 255 in the blue and red bytes.
    EXPECT_EQ(bmp.ScanLine(0)[0], 255);
    EXPECT_EQ(bmp.ScanLine(0)[2], 255);
}
