#include "Clipboard.h"

#include "Exception.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace {

QClipboard* SystemClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        throw Exception(QStringLiteral("Cannot open clipboard"));
    return clipboard;
}

// The clipboard's picture: Qt's own image when the desktop's formats were
// converted, else the first image/* format that decodes.
QImage ClipboardImage(const QMimeData* data) {
    if (data == nullptr)
        return QImage();
    if (data->hasImage()) {
        QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return image;
    }
    for (const QString& format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        QImage image = QImage::fromData(data->data(format));
        if (!image.isNull())
            return image;
    }
    return QImage();
}

bool HoldsPicture(const QMimeData* data) {
    if (data == nullptr)
        return false;
    if (data->hasImage())
        return true;
    for (const QString& format : data->formats())
        if (format.startsWith(QLatin1String("image/")))
            return true;
    return false;
}

}  // namespace

bool TClipboard::HasFormat(unsigned format) const {
    const QMimeData* data = SystemClipboard()->mimeData();
    switch (format) {
    case CF_BITMAP:
    case CF_DIB: return HoldsPicture(data);
    case CF_TEXT: return data != nullptr && data->hasText();
    default: return false;
    }
}

void TClipboard::Assign(const TBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->Empty())
        throw Exception(QStringLiteral("There is no picture to put on the clipboard"));
    SystemClipboard()->setImage(bitmap->Image());
}

void TClipboard::AssignTo(TBitmap* bitmap) const {
    const QImage image = ClipboardImage(SystemClipboard()->mimeData());
    if (image.isNull())
        throw Exception(QStringLiteral("The clipboard holds no picture"));
    bitmap->SetImage(image);
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
