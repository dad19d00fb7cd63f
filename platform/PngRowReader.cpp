#include "PngRowReader.h"

#include "PictureFile.h"
#include "PictureFileSource.h"
#include "PngErrors.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>

#include <png.h>

namespace {

const QString kFormat = QStringLiteral("PNG");

// libpng's errors jump back to the setjmp of the function that called it.
struct PngReader : PngErrorText {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PictureFileSource* file = nullptr;
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

void OnPngRead(png_structp png, png_bytep data, size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (reader->file->Read(data, length) != length)
        png_error(png, "the file ends before the picture does");
}

// Reads the header and sets up the conversions; true on success, with the
// number of passes the rows come in.
bool ReadInfo(PngReader& reader, bool& alpha, int& passes) {
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, static_cast<PngErrorText*>(&reader),
                                        KeepPngErrorAndJump, IgnorePngWarning);
    if (reader.png == nullptr)
        return false;
    reader.info = png_create_info_struct(reader.png);
    if (reader.info == nullptr)
        return false;
    if (setjmp(png_jmpbuf(reader.png)))
        return false;
    png_set_read_fn(reader.png, &reader, OnPngRead);
    png_read_info(reader.png, reader.info);
    const int colourType = png_get_color_type(reader.png, reader.info);
    alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 ||
            png_get_valid(reader.png, reader.info, PNG_INFO_tRNS) != 0;
    // The simplified reader's steps for 8-bit sRGB output, with 16-bit
    // files that carry no gamma taken as sRGB (its PNG_IMAGE_FLAG_16BIT_sRGB).
    png_set_expand(reader.png);
    png_set_alpha_mode_fixed(reader.png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(reader.png);
    png_set_scale_16(reader.png);
    // Blue first in memory: BGR for Format_BGR888, BGRA for a little-endian
    // Format_ARGB32 (ARGB on a big-endian machine).
    if (!alpha || Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        png_set_bgr(reader.png);
    else
        png_set_swap_alpha(reader.png);
    passes = png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);
    return true;
}

// Reads every pass into the picture: each row of a pass lands on the pixels
// it holds, so the last pass completes the picture.
bool ReadRows(PngReader& reader, QImage& picture, int passes) {
    if (setjmp(png_jmpbuf(reader.png)))
        return false;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < picture.height(); ++y)
            png_read_row(reader.png, picture.scanLine(y), nullptr);
    return true;
}

}  // namespace

bool IsInterlaced16BitPng(const unsigned char* data, size_t size) {
    // The signature, then the IHDR chunk: length, type, width, height, bit
    // depth, colour type, compression, filter, interlace method.
    return size > 28 && std::memcmp(data + 12, "IHDR", 4) == 0 && data[24] == 16 &&
           data[28] == PNG_INTERLACE_ADAM7;
}

QImage DecodePngByRows(PictureFileSource& file) {
    PngReader reader;
    reader.file = &file;
    bool alpha = false;
    int passes = 1;
    if (!ReadInfo(reader, alpha, passes))
        file.Fail(QString::fromLocal8Bit(reader.message));
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    QImage picture = AllocatePicture(
        int(std::min<png_uint_32>(width, INT_MAX)), int(std::min<png_uint_32>(height, INT_MAX)),
        alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888, file.FileName(), kFormat);
    if (!ReadRows(reader, picture, passes))
        file.Fail(QString::fromLocal8Bit(reader.message));
    return picture;
}
