/*
 * Shows a TBitmap at one picture pixel per device pixel and reports mouse presses in those same
 * device pixels. TImagePicture changes the shown bitmap and calls PictureChanged on its owner,
 * which schedules a repaint. Sizes set through SetSize are kept in device pixels and turned into
 * the widget's logical size with PixelRatio. RaiseMouse scales mouse positions back by the same
 * ratio.
 */
#include "Image.h"

#include "ExceptionHandling.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

void TImagePicture::Assign(const TBitmap* source) {
    bitmap_.Assign(source);
    owner_->PictureChanged();
}

void TImagePicture::Share(const TBitmap* source) {
    bitmap_.SetImage(source->Image());
    owner_->PictureChanged();
}

TImage::TImage(QWidget* parent) : TControl<QWidget>(parent) {
    // Not opaque, so Qt fills the background first and any part the picture does not cover shows
    // it.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

namespace {

// Logical (Qt) pixels for a number of device pixels, rounded up so that no
// frame pixel is cut off.
int Logical(int devicePixels, qreal ratio) {
    // The small offset stops a quotient that floating point puts a hair above a whole number from
    // rounding up one more; with ratio 1.25, 100 device pixels give 80 and 101 give 81.
    return int(std::ceil(devicePixels / ratio - 1e-9));
}

}  // namespace

int TImage::Width() const {
    return frameWidth_;
}
void TImage::SetWidth(int width) {
    SetSize(width, frameHeight_);
}
int TImage::Height() const {
    return frameHeight_;
}
void TImage::SetHeight(int height) {
    SetSize(frameWidth_, height);
}

void TImage::SetSize(int width, int height) {
    // Negative sizes become 0; the size stays in device pixels, and Width and Height return it
    // rather than the widget's logical size.
    frameWidth_ = std::max(width, 0);
    frameHeight_ = std::max(height, 0);
    const qreal ratio = PixelRatio();
    resize(Logical(frameWidth_, ratio), Logical(frameHeight_, ratio));
    updateGeometry();
}

QSize TImage::sizeHint() const {
    const qreal ratio = PixelRatio();
    return QSize(Logical(frameWidth_, ratio), Logical(frameHeight_, ratio));
}

void TImage::PictureChanged() {
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    const TBitmap* bitmap = picture_.Bitmap();
    if (bitmap->Empty())
        return;
    const QImage& image = bitmap->Image();
    // One picture pixel on one device pixel: the painter's coordinates are
    // logical, so the picture goes into its size divided by the ratio (which
    // the device maps back 1:1, without copying the picture).
    const qreal ratio = PixelRatio();
    QPainter painter(this);
    painter.drawImage(QRectF(0, 0, image.width() / ratio, image.height() / ratio), image,
                      QRectF(0, 0, image.width(), image.height()));
}

void TImage::RaiseMouse(const TMouseEvent& event, QMouseEvent* qtEvent, TShiftState extra) {
    if (!event)
        return;
    const qreal ratio = PixelRatio();
    const QPointF at = qtEvent->position() * ratio;
    // Floor, not truncation toward zero, so a position just left of or above the widget gives -1
    // rather than 0; at ratio 2, logical 10.3 gives device 20.
    const int x = int(std::floor(at.x()));
    const int y = int(std::floor(at.y()));
    TMouseButton button = mbLeft;
    if (qtEvent->button() == Qt::RightButton)
        button = mbRight;
    else if (qtEvent->button() == Qt::MiddleButton)
        button = mbMiddle;
    TShiftState shift = extra;
    const Qt::KeyboardModifiers keys = qtEvent->modifiers();
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
    const Qt::MouseButtons held = qtEvent->buttons();
    if (held & Qt::LeftButton)
        shift |= ssLeft;
    if (held & Qt::RightButton)
        shift |= ssRight;
    if (held & Qt::MiddleButton)
        shift |= ssMiddle;
    RaiseEvent(event, button, shift, x, y);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    RaiseMouse(OnMouseDown, event, 0);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    RaiseMouse(OnMouseUp, event, 0);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is reported as a second press carrying ssDouble.
    RaiseMouse(OnMouseDown, event, ssDouble);
}
