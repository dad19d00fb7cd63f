#include "Bitmap.h"

#include "Exception.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

[[noreturn]] void ThrowOutOfMemory(QSize size) {
    throw Exception(
        QStringLiteral("Out of memory for a %1 x %2 picture").arg(size.width()).arg(size.height()));
}

}  // namespace

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height())
        return;
    if (width == 0 || height == 0) {
        image_ = QImage();
        emptyWidth_ = width;
        emptyHeight_ = height;
        return;
    }
    QImage next(width, height, QImage::Format_BGR888);
    if (next.isNull())
        ThrowOutOfMemory(QSize(width, height));
    next.fill(Qt::black);
    if (!image_.isNull()) {
        const int rows = std::min(height, Height());
        const int bytes = std::min(width, Width()) * 3;
        for (int r = 0; r < rows; ++r)
            std::memcpy(next.scanLine(r), image_.constScanLine(r), size_t(bytes));
    }
    image_ = std::move(next);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format != pf24bit)
        throw Exception(QStringLiteral("Only 24-bit pictures are supported"));
}

void TBitmap::Assign(const TBitmap* source) {
    if (source == this)
        return;
    if (source == nullptr) {
        image_ = QImage();
        emptyWidth_ = emptyHeight_ = 0;
        return;
    }
    emptyWidth_ = source->emptyWidth_;
    emptyHeight_ = source->emptyHeight_;
    // A picture of the same size that holds its pixels alone takes the new
    // ones into the memory it has: copying frames between the passes of a
    // render then costs no fresh memory.
    if (!image_.isNull() && !source->image_.isNull() && image_.isDetached() &&
        image_.size() == source->image_.size() && image_.format() == source->image_.format()) {
        std::memcpy(image_.bits(), source->image_.constBits(), size_t(image_.sizeInBytes()));
        return;
    }
    image_ = source->image_;
    image_.detach();
}

namespace {

// Shows a 32-bit picture with alpha over white in its own memory, when no
// one else holds it: premultiplied, a channel over white is the channel
// plus the share of white the alpha leaves, which is what the painter's
// blend gives. False (the picture untouched) for any other picture.
bool ShowOverWhiteInPlace(QImage& image) {
    if (image.depth() != 32 || !image.isDetached())
        return false;
    const QSize size = image.size();
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        ThrowOutOfMemory(size);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int white = 255 - qAlpha(pixel[x]);
            pixel[x] =
                qRgb(qRed(pixel[x]) + white, qGreen(pixel[x]) + white, qBlue(pixel[x]) + white);
        }
    }
    return image.reinterpretAsFormat(QImage::Format_RGB32);
}

}  // namespace

void TBitmap::SetImage(QImage image) {
    if (image.isNull()) {
        image_ = QImage();
        emptyWidth_ = emptyHeight_ = 0;
        return;
    }
    const QSize size = image.size();
    QImage converted;
    if (image.hasAlphaChannel() && !ShowOverWhiteInPlace(image)) {
        // Transparent parts are shown over white, as a picture viewer does.
        // The painter blends any source format straight into the bitmap's
        // own, so a picture with alpha is copied once, not three times.
        converted = QImage(size, QImage::Format_BGR888);
        if (!converted.isNull()) {
            converted.fill(Qt::white);
            QPainter painter(&converted);
            painter.drawImage(0, 0, image);
        }
    } else {
        // A picture held by no one else is converted in its own memory, so
        // a decoder's four-byte pixels do not need a second, three-byte copy.
        converted = std::move(image).convertToFormat(QImage::Format_BGR888);
    }
    if (converted.isNull())
        ThrowOutOfMemory(size);
    image_ = std::move(converted);
}
