#include "ClipboardPicture.h"

#include "PictureFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeData>
#include <QStringList>

#include <algorithm>

namespace {

// Errors name a clipboard picture by the name the program shows for it in
// place of a file name.
const QString kClipboardName = QStringLiteral("ClipBoard");

bool IsPictureType(const QString& format) {
    return format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
}

// Lossless types first, so the pixels are the source's own; then the types
// Qt reads; then the rest, whose error names the type.
int Preference(const QString& type) {
    static const QStringList lossless = {
        QStringLiteral("image/png"),   QStringLiteral("image/bmp"),
        QStringLiteral("image/x-bmp"), QStringLiteral("image/x-ms-bmp"),
        QStringLiteral("image/tiff"),  QStringLiteral("image/x-portable-pixmap"),
    };
    static const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    const QString lower = type.toLower();
    const int index = int(lossless.indexOf(lower));
    if (index >= 0)
        return index;
    if (readable.contains(lower.toLatin1()))
        return int(lossless.size());
    return int(lossless.size()) + 1;
}

QStringList PictureTypes(const QMimeData* data) {
    QStringList types;
    for (const QString& format : data->formats())
        if (IsPictureType(format))
            types << format;
    std::stable_sort(types.begin(), types.end(), [](const QString& a, const QString& b) {
        return Preference(a) < Preference(b);
    });
    return types;
}

QImage DecodePicture(QByteArray bytes, const QString& type) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer,
                        QImageReader::imageFormatsForMimeType(type.toLower().toLatin1()).value(0));
    QImage picture;
    if (!ReadQtPicture(reader, &picture, kClipboardName, type))
        ThrowPictureReadError(kClipboardName, type, reader.errorString());
    return picture;
}

}  // namespace

bool OffersPicture(const QMimeData* data) {
    if (data == nullptr)
        return false;
    if (data->hasImage())
        return true;
    const QStringList formats = data->formats();
    return std::any_of(formats.begin(), formats.end(), IsPictureType);
}

QImage ClipboardPicture(const QMimeData* data) {
    if (data == nullptr)
        return QImage();
    // The bytes of the first type that has any; a source may list a type it
    // then fails to hand over.
    const QStringList types = PictureTypes(data);
    for (const QString& type : types) {
        QByteArray bytes = data->data(type);
        if (!bytes.isEmpty())
            return DecodePicture(std::move(bytes), type);
    }
    if (!types.isEmpty())
        ThrowPictureReadError(kClipboardName, types.first(),
                              QStringLiteral("the clipboard handed over no data"));
    // No bytes of a type: Qt's own image, the one the program puts there.
    if (data->hasImage())
        return qvariant_cast<QImage>(data->imageData());
    return QImage();
}
