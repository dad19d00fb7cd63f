// TBitmap's own file format, the Windows bitmap, through Qt's BMP reader
// and writer.
#include "Bitmap.h"

#include "BmpDecoder.h"
#include "PictureFile.h"
#include "PictureFileSource.h"

#include <QIODevice>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kFormat = QStringLiteral("BMP");

// Qt's reader fills the rows a cut-off file lacks with black and reports
// success; an uncompressed file must hold every row its header declares.
bool EndsBeforeItsLastRow(const unsigned char* data, size_t headSize, int64_t fileSize) {
    const size_t size = headSize;
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        return false;  // Qt's reader judges what is no BMP
    const uint32_t pixelsAt = LittleEndian(data + 10, 4);
    const uint32_t headerSize = LittleEndian(data + 14, 4);
    int64_t width = 0, height = 0;
    uint32_t bits = 0, compression = 0;
    // Qt's reader takes the Windows layout for the header sizes of the
    // Windows and OS/2 2.x headers only, and any other size for the 12-byte
    // header (16-bit sizes, no compression): such a file must hold its rows
    // too.
    const bool windowsLayout =
        headerSize == 40 || headerSize == 64 || headerSize == 108 || headerSize == 124;
    if (!windowsLayout) {
        width = LittleEndian(data + 18, 2);
        height = LittleEndian(data + 20, 2);
        bits = LittleEndian(data + 24, 2);
    } else if (size >= 34) {
        width = int32_t(LittleEndian(data + 18, 4));
        height = int32_t(LittleEndian(data + 22, 4));
        bits = LittleEndian(data + 28, 2);
        compression = LittleEndian(data + 30, 4);
    } else {
        return false;
    }
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed || width <= 0 || bits == 0)
        return false;
    // At most 2^31 * 2^16 bits a row, so this does not overflow; the rows'
    // total may, so the rows are counted against what the file holds.
    const int64_t rowBytes = (width * bits + 31) / 32 * 4;
    if (int64_t(pixelsAt) > fileSize)
        return true;
    return std::llabs(height) > (fileSize - int64_t(pixelsAt)) / rowBytes;
}

// Qt's reader reads the file through the source, and only what it needs: the
// headers, then the rows from where the header says they begin.
class SourceDevice : public QIODevice {
public:
    explicit SourceDevice(PictureFileSource& file) : file_(file) {
        // Unbuffered: every read of Qt's goes to the source at its position.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return file_.Size(); }
    bool seek(qint64 position) override {
        return file_.Seek(position) && QIODevice::seek(position);
    }

protected:
    // Qt's reader asks for exactly the bytes it needs, and shows the rows
    // of a short read black: every short read is the file ending early.
    qint64 readData(char* data, qint64 count) override {
        return qint64(file_.Read(data, size_t(std::max<qint64>(count, 0))));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    PictureFileSource& file_;
};

}  // namespace

void TBitmap::LoadFromFile(const QString& fileName) {
    PictureFileSource file(fileName, kFormat);
    unsigned char head[kBmpHeadSize];
    const size_t headSize = file.ReadSome(head, sizeof head);
    if (std::optional<QImage> picture = DecodeBmpQtMisreads(head, headSize, file)) {
        SetImage(std::move(*picture));
        return;
    }
    if (EndsBeforeItsLastRow(head, headSize, file.Size()))
        ThrowPictureReadError(fileName, kFormat,
                              QStringLiteral("the file ends before the last row of pixels"));
    file.Seek(0);
    SourceDevice device(file);
    QImageReader reader(&device, "bmp");
    QImage image;
    if (!ReadQtPicture(reader, &image, fileName, kFormat))
        file.Fail(reader.errorString());
    // Qt's reader shows rows it could not read black: a file cut short
    // while it was read is an error all the same.
    if (file.CameShort())
        file.Fail(QString());
    SetImage(std::move(image));
}

void TBitmap::SaveToFile(const QString& fileName) const {
    WritePictureFile(fileName, kFormat, image_, [this](QIODevice& device) {
        QImageWriter writer(&device, "bmp");
        if (!writer.write(image_))
            throw Exception(writer.errorString());
    });
}
