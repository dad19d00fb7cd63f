#include "Bitmap.h"

#include <gtest/gtest.h>

TEST(Bitmap, RowsAreThreeBytesAPixelBlueGreenRedAndFourByteAligned) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(5, 3);
    ASSERT_EQ(bmp.Width(), 5);
    ASSERT_EQ(bmp.Height(), 3);
    EXPECT_EQ(bmp.ScanLine(1) - bmp.ScanLine(0), 16);  // 15 bytes padded to 16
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
    bmp.SetWidth(8);
    EXPECT_EQ(bmp.Width(), 8);
    EXPECT_EQ(bmp.ScanLine(1)[3], 77);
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
    EXPECT_EQ(b.ScanLine(0), memory);
    EXPECT_EQ(b.ScanLine(0)[0], 6);
    a.ScanLine(0)[0] = 7;
    EXPECT_EQ(b.ScanLine(0)[0], 6);
}

TEST(Bitmap, TransparencyIsShownOverWhite) {
    QImage argb(1, 1, QImage::Format_ARGB32);
    argb.fill(QColor(0, 0, 0, 0));
    TBitmap bmp;
    bmp.SetImage(argb);
    EXPECT_EQ(bmp.ScanLine(0)[0], 255);
    EXPECT_EQ(bmp.ScanLine(0)[2], 255);
}
