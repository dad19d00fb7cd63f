#include "PngImage.h"

#include "PictureFile.h"
#include "PictureFileSource.h"
#include "PngErrors.h"
#include "PngRowReader.h"

#include <QIODevice>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <png.h>

namespace {

const QString kFormat = QStringLiteral("PNG");

// The 32-bit QImage format whose bytes lie in memory as libpng's BGRA.
constexpr auto kAlphaPictureFormat = QImage::Format_ARGB32;
constexpr auto kPngAlphaFormat =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// libpng's simplified reader takes a file by name, as a stdio stream or in
// memory; the picture file reaches it as a stdio stream whose reads are the
// source's.
ssize_t ReadForStdio(void* source, char* buffer, size_t size) {
    // stdio refills a buffer of its own: only a read that gives nothing
    // means the file ended where libpng needed more.
    return ssize_t(static_cast<PictureFileSource*>(source)->ReadSome(buffer, size));
}

struct StdioCloser {
    void operator()(FILE* stream) const { std::fclose(stream); }
};

std::unique_ptr<FILE, StdioCloser> StdioStreamOf(PictureFileSource& file) {
    const cookie_io_functions_t functions{ReadForStdio, nullptr, nullptr, nullptr};
    std::unique_ptr<FILE, StdioCloser> stream(fopencookie(&file, "rb", functions));
    if (!stream)
        file.Fail(QStringLiteral("out of memory"));
    return stream;
}

// libpng's simplified reading interface turns every colour type, bit depth,
// palette, transparency and interlacing into 8-bit rows and reports failures
// through its return value and message, never by ending the process.
// (Interlaced 16-bit files excepted: PngRowReader.h.)
QImage Decode(PictureFileSource& file) {
    const QString& fileName = file.FileName();
    const auto stream = StdioStreamOf(file);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, stream.get()))
        file.Fail(QString::fromLocal8Bit(image.message));
    // 16-bit files without gamma information are taken as sRGB, as other
    // viewers do, not as linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? kPngAlphaFormat : PNG_FORMAT_BGR;
    QImage picture;
    try {
        picture =
            AllocatePicture(int(std::min<png_uint_32>(image.width, INT_MAX)),
                            int(std::min<png_uint_32>(image.height, INT_MAX)),
                            alpha ? kAlphaPictureFormat : QImage::Format_BGR888, fileName, kFormat);
    } catch (...) {
        png_image_free(&image);
        throw;
    }
    if (!png_image_finish_read(&image, nullptr, picture.bits(), png_int_32(picture.bytesPerLine()),
                               nullptr)) {
        const QString reason = QString::fromLocal8Bit(image.message);
        png_image_free(&image);
        file.Fail(reason);
    }
    return picture;
}

// Writing needs the full interface (the simplified one offers no choice of
// zlib level). Its errors jump back to the setjmp in Encode.
struct PngWriter : PngErrorText {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QIODevice* device = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

void OnPngWrite(png_structp png, png_bytep data, size_t length) {
    auto* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
    if (writer->device->write(reinterpret_cast<const char*>(data), qint64(length)) !=
        qint64(length))
        png_error(png, "the file could not be written");
}

void OnPngFlush(png_structp) {}

bool Encode(PngWriter& writer, const QImage& picture, int level) {
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, static_cast<PngErrorText*>(&writer),
                                         KeepPngErrorAndJump, IgnorePngWarning);
    if (writer.png == nullptr)
        return false;
    writer.info = png_create_info_struct(writer.png);
    if (writer.info == nullptr)
        return false;
    if (setjmp(png_jmpbuf(writer.png)))
        return false;
    png_set_write_fn(writer.png, &writer, OnPngWrite, OnPngFlush);
    png_set_compression_level(writer.png, level);
    png_set_IHDR(writer.png, writer.info, png_uint_32(picture.width()),
                 png_uint_32(picture.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    png_set_bgr(writer.png);
    for (int y = 0; y < picture.height(); ++y)
        png_write_row(writer.png, picture.constScanLine(y));
    png_write_end(writer.png, nullptr);
    return true;
}

}  // namespace

void TPngImage::SetCompressionLevel(int level) {
    level_ = std::clamp(level, 0, 9);
}

void TPngImage::LoadFromFile(const QString& fileName) {
    PictureFileSource file(fileName, kFormat);
    unsigned char head[kPngHeadSize];
    const size_t got = file.ReadSome(head, sizeof head);
    file.Seek(0);
    if (IsInterlaced16BitPng(head, got))
        SetImage(DecodePngByRows(file));
    else
        SetImage(Decode(file));
}

void TPngImage::SaveToFile(const QString& fileName) const {
    WritePictureFile(fileName, kFormat, Image(), [this](QIODevice& device) {
        PngWriter writer;
        writer.device = &device;
        if (!Encode(writer, Image(), level_))
            throw Exception(QString::fromLocal8Bit(writer.message));
    });
}
