/*
 * Tests how TImage draws its picture and reports mouse positions on screens with different device
 * pixel ratios, and that its picture holds its own copy. ImageOnScreen overrides PixelRatio so a
 * test can choose the ratio without a real screen. FillHalves makes a picture whose red and blue
 * halves reveal any shift or scaling. Paint renders the control into an image at the same ratio,
 * so each picture pixel can be checked against a device pixel.
 */
#include "Image.h"

#include "UiTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// An image control on a screen with the given device pixel ratio.
class ImageOnScreen : public TImage {
public:
    explicit ImageOnScreen(qreal ratio) : ratio_(ratio) {}

protected:
    // Lets a test set the ratio that TImage would otherwise take from its screen.
    qreal PixelRatio() const override { return ratio_; }

private:
    qreal ratio_;
};

// A 4 x 2 picture: left half red, right half blue.
void FillHalves(TBitmap& bitmap) {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            image.setPixelColor(x, y, Qt::blue);
    bitmap.SetImage(image);
}

// What the control paints, on a device of the same ratio.
QImage Paint(TImage& control, qreal ratio) {
    // The target is sized in device pixels: at ratio 2, a control 2 logical units wide gives a
    // 4-pixel-wide target.
    QImage target(int(control.width() * ratio), int(control.height() * ratio),
                  QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::white);
    control.render(&target);
    return target;
}

}  // namespace

TEST(Image, ShowsOnePicturePixelOnOneDevicePixelAtAnyRatio) {
    for (qreal ratio : {1.0, 2.0}) {
        ImageOnScreen control(ratio);
        TBitmap picture;
        FillHalves(picture);
        control.Picture()->Assign(&picture);
        control.SetSize(4, 2);
        EXPECT_EQ(control.Width(), 4);
        EXPECT_EQ(control.Height(), 2);
        // Width() counts picture pixels and stays at 4, while Qt's width() is logical: 4 / 2 = 2
        // at ratio 2.
        EXPECT_EQ(control.width(), int(4 / ratio)) << ratio;
        const QImage shown = Paint(control, ratio);
        ASSERT_EQ(shown.size(), QSize(4, 2)) << ratio;
        // Pixel (1,1) is the last column of the red half and (2,0) is the first column of the blue
        // half, so any smoothing or one-pixel shift fails one of them.
        EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::red)) << ratio;
        EXPECT_EQ(shown.pixelColor(2, 0), QColor(Qt::blue)) << ratio;
    }
}

TEST(Image, MousePositionsAreFramePixels) {
    ImageOnScreen control(2.0);
    control.SetSize(200, 100);
    QStringList log;
    control.OnMouseDown = [&](TMouseButton button, TShiftState shift, int x, int y) {
        log << QString("down %1 %2 %3 %4").arg(button).arg(bool(shift & ssShift)).arg(x).arg(y);
    };
    control.OnMouseUp = [&](TMouseButton button, TShiftState, int x, int y) {
        log << QString("up %1 %2 %3").arg(button).arg(x).arg(y);
    };
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(15, 25));
    QTest::mousePress(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(1, 1));
    QTest::mouseRelease(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(1, 1));
    // At ratio 2, a press at logical (10,20) is reported as (20,40); the expected log also shows
    // the left button as 0, the right button as 1 and the shift flag as 1.
    EXPECT_EQ(log, QStringList({"down 0 0 20 40", "up 0 30 50", "down 1 1 2 2", "up 1 2 2"}));
}

TEST(Image, ThePictureCanBeEmptiedAndIsACopy) {
    TImage control;
    TBitmap picture;
    FillHalves(picture);
    control.Picture()->Assign(&picture);
    // Resizing the source after Assign leaves the control's picture 4 wide, which shows that
    // Assign took a copy.
    picture.SetSize(1, 1);
    EXPECT_EQ(control.Picture()->Width(), 4);
    EXPECT_FALSE(control.Picture()->Bitmap()->Empty());
    // Assigning null empties the picture.
    control.Picture()->Assign(nullptr);
    EXPECT_TRUE(control.Picture()->Bitmap()->Empty());
}
