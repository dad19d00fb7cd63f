#pragma once
// TImage: shows a 24-bit picture with one picture pixel on one screen pixel,
// also on a high-DPI screen (the widget's size in Qt's logical pixels is the
// picture's size divided by the device pixel ratio). Its Width() and Height()
// and the mouse positions are in picture (frame) pixels.
#include "Bitmap.h"
#include "Control.h"

#include <QWidget>

#include <functional>

class TImage;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and buttons held during a mouse event.
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 0x01;
inline constexpr TShiftState ssAlt = 0x02;
inline constexpr TShiftState ssCtrl = 0x04;
inline constexpr TShiftState ssLeft = 0x08;
inline constexpr TShiftState ssRight = 0x10;
inline constexpr TShiftState ssMiddle = 0x20;
inline constexpr TShiftState ssDouble = 0x40;

// The picture an image control holds: Assign(bitmap) copies a picture in,
// Assign(nullptr) empties it; Bitmap() is the picture held (empty when none).
class TImagePicture {
public:
    explicit TImagePicture(TImage* owner) : owner_(owner) {}
    void Assign(const TBitmap* source);
    // Takes the picture without copying its pixels: the two share them, and
    // whichever is written to first takes its own copy then.
    void Share(const TBitmap* source);
    TBitmap* Bitmap() { return &bitmap_; }
    const TBitmap* Bitmap() const { return &bitmap_; }
    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }

private:
    TImage* owner_;
    TBitmap bitmap_;
};

class TImage : public TControl<QWidget> {
    Q_OBJECT

public:
    // (button, shift, x, y): x and y are the frame pixel under the pointer,
    // counted from the control's top left corner.
    using TMouseEvent = std::function<void(TMouseButton, TShiftState, int, int)>;

    explicit TImage(QWidget* parent = nullptr);

    TImagePicture* Picture() { return &picture_; }
    const TImagePicture* Picture() const { return &picture_; }

    // Size in frame pixels.
    int Width() const;
    void SetWidth(int width);
    int Height() const;
    void SetHeight(int height);
    void SetSize(int width, int height);

    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    QSize sizeHint() const override;
    // Called by the picture when it changes.
    void PictureChanged();

protected:
    // Device pixels per Qt pixel where the control is shown.
    virtual qreal PixelRatio() const { return devicePixelRatioF(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void RaiseMouse(const TMouseEvent& event, QMouseEvent* qtEvent, TShiftState extra);

    TImagePicture picture_{this};
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};
