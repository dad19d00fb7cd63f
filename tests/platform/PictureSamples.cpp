/*
 * Generates the sample pictures the decoding and reading tests load, together with the colours a
 * decoder should produce from them. Small deterministic functions define every pixel (pattern
 * colour, grey level, palette entry and index, alpha). Each format's writer encodes those values:
 * BMP byte by byte into memory, PNG and JPEG through libpng and libjpeg into memory, TIFF and GIF
 * through libtiff and giflib into a temporary file that is read back. The matching Expected
 * function gives the decoded colour, blending any alpha over white, and LargestDifference measures
 * a 24-bit TBitmap against it. The file helpers throw std::runtime_error when they fail.
 */
#include "PictureSamples.h"

#include "Bitmap.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

// Channels stay within 0-255 only for x up to 20 and y up to 12 (at x 21, red is 262), which is
// why larger fills wrap coordinates by the sample size; (0,0) gives (10,5,240).
QColor PatternColour(int x, int y) {
    return QColor(12 * x + 10, 20 * y + 5, 240 - 11 * x);
}

// For example, (2,1) gives 10*2 + 4 + 3 = 27.
int PatternGrey(int x, int y) {
    return 10 * x + 4 * y + 3;
}

// For example, entry 1 is (37, 232, 71).
QColor PaletteColour(int i) {
    return QColor((i * 37) % 256, 255 - (i * 23) % 256, (i * 71) % 256);
}

// Each row starts two entries later than the one above; with 2 entries the index reduces to x % 2,
// because 2*y is always even.
int PaletteIndex(int x, int y, int entries) {
    return (x + 2 * y) % entries;
}

// For example, (1,0) gives alpha 13 and (0,0) gives 0, which is fully transparent.
static int PatternAlpha(int x, int y) {
    return (x * 13 + y * 7) % 256;
}

// Integer blend over white, rounded to nearest: colour 0 at alpha 128 gives (0 + 255*127 + 127) /
// 255 = 127.
QColor OverWhite(QColor colour, int alpha) {
    const auto mix = [alpha](int c) { return (c * alpha + 255 * (255 - alpha) + 127) / 255; };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

// Repeats the sample pattern across any size, writing each 24-bit pixel in blue, green, red byte
// order.
void FillPattern(TBitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QColor c = PatternColour(x % kSampleWidth, y % kSampleHeight);
            unsigned char* p = bitmap.ScanLine(y) + 3 * x;
            p[0] = uchar(c.blue());
            p[1] = uchar(c.green());
            p[2] = uchar(c.red());
        }
}

// For example, i = 1 gives (37, 101, 10); the i / 256 term only adds once i reaches 256.
QColor DistinctColour(int i) {
    return QColor((i * 37) % 256, (i * 101 + i / 256) % 256, (i * 7 + 3) % 256);
}

// Fills with smooth gradients plus small noise: blue grows with distance from the centre (255 at
// the corners), green with y, red with x.
void FillPhotoLike(TBitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    const double farthest = std::hypot(width / 2.0, height / 2.0);
    // A fixed seed makes every call produce the same pixels.
    unsigned noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The unsigned arithmetic wraps modulo 2^32; the top 4 bits of the result, minus 8,
            // give jitter from -8 to 7.
            noise = noise * 1103515245u + 12345u;
            const int jitter = int(noise >> 28) - 8;
            const int rings = int(std::hypot(x - width / 2.0, y - height / 2.0) * 255 / farthest);
            unsigned char* p = bitmap.ScanLine(y) + 3 * x;
            p[0] = uchar(std::clamp(rings + jitter, 0, 255));
            p[1] = uchar(std::clamp(y * 255 / height + jitter, 0, 255));
            p[2] = uchar(std::clamp(x * 255 / width + jitter, 0, 255));
        }
}

int LargestDifference(const TBitmap& bitmap, const ExpectedColour& expected, int width,
                      int height) {
    // -1 marks a size mismatch, since a difference is never negative.
    if (bitmap.Width() != width || bitmap.Height() != height)
        return -1;
    int largest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The bitmap stores blue, green, red, so each byte is compared with the matching
            // channel.
            const unsigned char* p = bitmap.ScanLine(y) + 3 * x;
            const QColor want = expected(x, y);
            largest = std::max({largest, std::abs(p[0] - want.blue()),
                                std::abs(p[1] - want.green()), std::abs(p[2] - want.red())});
        }
    return largest;
}

void WriteBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    // Throws when the file cannot be opened or when fewer bytes are written than given.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + fileName.toStdString());
}

QByteArray ReadBytes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + fileName.toStdString());
    return file.readAll();
}

// ---- BMP: written byte by byte.

QByteArray LittleEndianBytes(uint32_t value, int size) {
    // Least significant byte first: 258 with size 2 gives bytes 2, 1.
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

static void PutLe(QByteArray& bytes, uint32_t value, int size) {
    bytes += LittleEndianBytes(value, size);
}

// Depths of 8 bits and below use a palette of 2^bits entries; deeper ones store the pattern colour
// directly.
QColor BmpExpected(int bits, int x, int y) {
    if (bits <= 8)
        return PaletteColour(PaletteIndex(x, y, 1 << bits));
    return PatternColour(x, y);
}

// Assembles a 14-byte file header, a 40-byte info header, an optional palette and the pixel rows;
// rows are stored bottom-up unless topDown is set.
QByteArray BmpSample(int bits, bool rle, bool topDown) {
    const int w = kSampleWidth, h = kSampleHeight;
    const int entries = bits <= 8 ? 1 << bits : 0;
    QByteArray pixels;
    for (int r = 0; r < h; ++r) {
        // r counts rows in file order; y is the image row that row holds.
        const int y = topDown ? r : h - 1 - r;
        QByteArray row;
        if (rle) {
            // Encoded runs of one pixel each, then the end of the line.
            for (int x = 0; x < w; ++x) {
                const int index = PaletteIndex(x, y, entries);
                row.append(char(1));
                // Each pair is a count of 1 and a colour byte; in RLE4 the pixel is drawn from the
                // high nibble, so the index is shifted there.
                row.append(char(bits == 4 ? index << 4 : index));
            }
            // A zero pair ends the line; RLE rows are not padded to four bytes.
            row.append(char(0));
            row.append(char(0));
            pixels += row;
            continue;
        }
        uint32_t acc = 0;
        int accBits = 0;
        for (int x = 0; x < w; ++x) {
            const QColor c = PatternColour(x, y);
            if (bits <= 8) {
                // Indices are packed first pixel in the high bits; at 4 bits, two pixels fill a
                // byte before it is written.
                acc = acc << bits | uint32_t(PaletteIndex(x, y, entries));
                accBits += bits;
                if (accBits == 8) {
                    row.append(char(acc));
                    acc = 0;
                    accBits = 0;
                }
            } else if (bits == 16) {
                // Five bits per channel, red highest and the top bit zero; dropping 3 bits per
                // channel loses up to 7.
                PutLe(row, uint32_t((c.red() >> 3) << 10 | (c.green() >> 3) << 5 | (c.blue() >> 3)),
                      2);
            } else {
                row.append(char(c.blue()));
                row.append(char(c.green()));
                row.append(char(c.red()));
                // The fourth byte of a 32-bit pixel is written as zero.
                if (bits == 32)
                    row.append(char(0));
            }
        }
        // A row ending mid-byte keeps its last indices in the high bits, with the rest zero.
        if (accBits > 0)
            row.append(char(acc << (8 - accBits)));
        // Uncompressed rows are padded to a multiple of four bytes.
        while (row.size() % 4 != 0)
            row.append(char(0));
        pixels += row;
    }
    // Escape 0,1 ends the RLE bitmap.
    if (rle) {
        pixels.append(char(0));
        pixels.append(char(1));
    }
    // Pixel data starts after both headers and 4 bytes per palette entry: at 8 bits, 54 + 1024 =
    // 1078.
    const uint32_t offset = 14 + 40 + 4 * uint32_t(entries);
    QByteArray file("BM");
    PutLe(file, offset + uint32_t(pixels.size()), 4);
    PutLe(file, 0, 4);
    PutLe(file, offset, 4);
    PutLe(file, 40, 4);
    PutLe(file, uint32_t(w), 4);
    // A negative height marks top-down rows; the cast stores its two's-complement form.
    PutLe(file, uint32_t(topDown ? -h : h), 4);
    PutLe(file, 1, 2);
    PutLe(file, uint32_t(bits), 2);
    // Compression code 1 is RLE8 and 2 is RLE4; 0 is uncompressed.
    PutLe(file, rle ? (bits == 8 ? 1 : 2) : 0, 4);
    PutLe(file, uint32_t(pixels.size()), 4);
    // Horizontal and vertical resolution, in pixels per metre.
    PutLe(file, 2835, 4);
    PutLe(file, 2835, 4);
    // Number of palette colours used, then 0 for the important-colours count.
    PutLe(file, uint32_t(entries), 4);
    PutLe(file, 0, 4);
    for (int i = 0; i < entries; ++i) {
        const QColor c = PaletteColour(i);
        // Each entry is stored as blue, green, red and a zero byte.
        PutLe(file, uint32_t(c.blue() | c.green() << 8 | c.red() << 16), 4);
    }
    return file + pixels;
}

// ---- PNG: through libpng's writer.

static int PngGreyLevel(int bitDepth, int x, int y) {
    // Scales the 8-bit grey to the depth's maximum level; 16 bits uses 255 because the writer
    // later widens every 8-bit sample by repeating its byte. At 2 bits, grey 3 gives (3*3 + 127) /
    // 255 = 0.
    const int top = bitDepth == 16 ? 255 : (1 << bitDepth) - 1;
    return (PatternGrey(x, y) * top + 127) / 255;
}

static QColor Grey(int v) {
    return QColor(v, v, v);
}

QColor PngExpected(const PngSpec& spec, int x, int y) {
    // The same maximum as PngGreyLevel, so level * 255 / top maps a stored level back to 8 bits.
    const int top = spec.bitDepth == 16 ? 255 : (1 << spec.bitDepth) - 1;
    switch (spec.colourType) {
    case PNG_COLOR_TYPE_GRAY: {
        const int level = PngGreyLevel(spec.bitDepth, x, y);
        // With tRNS, every pixel whose level equals that of (0,0) is transparent and so reads as
        // white; at low depths many pixels share that level.
        if (spec.transparency && level == PngGreyLevel(spec.bitDepth, 0, 0))
            return Qt::white;
        return Grey(level * 255 / top);
    }
    case PNG_COLOR_TYPE_RGB:
        // With tRNS, only pixels exactly equal to the colour at (0,0) are transparent.
        if (spec.transparency && PatternColour(x, y) == PatternColour(0, 0))
            return Qt::white;
        return PatternColour(x, y);
    case PNG_COLOR_TYPE_PALETTE: {
        const int index = PaletteIndex(x, y, 1 << spec.bitDepth);
        // Matches the two-entry tRNS written below: entry 0 is clear, entry 1 is half transparent
        // and the rest are opaque.
        const int alpha = !spec.transparency ? 255 : index == 0 ? 0 : index == 1 ? 128 : 255;
        return OverWhite(PaletteColour(index), alpha);
    }
    case PNG_COLOR_TYPE_GRAY_ALPHA: return OverWhite(Grey(PatternGrey(x, y)), PatternAlpha(x, y));
    default: return OverWhite(PatternColour(x, y), PatternAlpha(x, y));
    }
}

// libpng calls this for each chunk of output; the io pointer is the QByteArray passed to
// png_set_write_fn.
static void AppendPngBytes(png_structp png, png_bytep data, size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

QByteArray PngSample(const PngSpec& spec, int width, int height) {
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), spec.bitDepth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Computed for every type, but used only for palette images.
    const int entries = 1 << spec.bitDepth;
    if (spec.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(static_cast<size_t>(entries));
        for (int i = 0; i < entries; ++i) {
            const QColor c = PaletteColour(i);
            palette[size_t(i)] =
                png_color{png_byte(c.red()), png_byte(c.green()), png_byte(c.blue())};
        }
        png_set_PLTE(png, info, palette.data(), entries);
        if (spec.transparency) {
            png_byte alpha[2] = {0, 128};
            png_set_tRNS(png, info, alpha, std::min(entries, 2), nullptr);
        }
    } else if (spec.transparency) {
        png_color_16 colour{};
        const QColor c = PatternColour(0, 0);
        // A 16-bit key must match the byte-doubled samples, so 200 becomes 200 * 257 = 51400.
        const int scale = spec.bitDepth == 16 ? 257 : 1;
        colour.gray = png_uint_16(PngGreyLevel(spec.bitDepth, 0, 0) * scale);
        colour.red = png_uint_16(c.red() * scale);
        colour.green = png_uint_16(c.green() * scale);
        colour.blue = png_uint_16(c.blue() * scale);
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);

    // The channel count matters only when packing rows below 8 bits.
    const int channels = spec.colourType == PNG_COLOR_TYPE_RGB          ? 3
                         : spec.colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : spec.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                        : 1;
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::vector<int> samples;
        for (int x = 0; x < width; ++x) {
            const QColor c = PatternColour(x % kSampleWidth, y % kSampleHeight);
            const int a = PatternAlpha(x % kSampleWidth, y % kSampleHeight);
            switch (spec.colourType) {
            case PNG_COLOR_TYPE_GRAY: samples.push_back(PngGreyLevel(spec.bitDepth, x, y)); break;
            case PNG_COLOR_TYPE_PALETTE: samples.push_back(PaletteIndex(x, y, entries)); break;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                samples.insert(samples.end(), {PatternGrey(x, y), a});
                break;
            case PNG_COLOR_TYPE_RGB:
                samples.insert(samples.end(), {c.red(), c.green(), c.blue()});
                break;
            default: samples.insert(samples.end(), {c.red(), c.green(), c.blue(), a}); break;
            }
        }
        std::vector<png_byte>& row = rows[size_t(y)];
        if (spec.bitDepth == 16) {
            for (int s : samples) {  // 8-bit value v becomes v * 257, big-endian
                row.push_back(png_byte(s));
                row.push_back(png_byte(s));
            }
        } else if (spec.bitDepth == 8) {
            row.assign(samples.begin(), samples.end());
        } else {
            // Bytes per packed row, rounded up: 10 pixels of 1 channel at 2 bits give (20 + 7) / 8
            // = 3.
            row.assign(size_t((width * channels * spec.bitDepth + 7) / 8), 0);
            for (size_t i = 0; i < samples.size(); ++i) {
                const size_t bit = i * size_t(spec.bitDepth);
                // Sample i starts at bit i * depth from the top of the row; at 4 bits, sample 1
                // sits at bit 4 and is shifted by 8 - 4 - 4 = 0 into the low nibble.
                row[bit / 8] |= png_byte(samples[i] << (8 - spec.bitDepth - int(bit % 8)));
            }
        }
    }
    // Each pointer refers into rows, which stays alive until the image is written.
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// ---- JPEG: through libjpeg's writer.

QColor JpegExpected(JpegKind kind, int x, int y) {
    // The CMYK and YCCK samples encode the RGB pattern, so their expectation is the pattern
    // itself.
    return kind == JpegKind::Grey ? Grey(PatternGrey(x, y)) : PatternColour(x, y);
}

QByteArray JpegSample(JpegKind kind, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and reports its size through out and size; it is copied
    // and then released with std::free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = kSampleWidth;
    info.image_height = kSampleHeight;
    const bool grey = kind == JpegKind::Grey;
    const bool cmyk = kind == JpegKind::Cmyk || kind == JpegKind::Ycck;
    info.input_components = grey ? 1 : cmyk ? 4 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    // The input stays CMYK; only the stored colour space changes to YCCK.
    if (kind == JpegKind::Ycck)
        jpeg_set_colorspace(&info, JCS_YCCK);
    // TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    for (int y = 0; y < kSampleHeight; ++y) {
        row.clear();
        for (int x = 0; x < kSampleWidth; ++x) {
            const QColor c = PatternColour(x, y);
            if (grey)
                row.push_back(JSAMPLE(PatternGrey(x, y)));
            else  // CMYK as Adobe stores it: inverted ink, so no ink reads white
                row.insert(row.end(), {JSAMPLE(c.red()), JSAMPLE(c.green()), JSAMPLE(c.blue())});
            // In the inverted form, 255 means no black ink, so the three values before it carry
            // the pattern unchanged.
            if (cmyk)
                row.push_back(255);
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    // Copied before the compressor and its buffer are released.
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// ---- TIFF: through libtiff's writer, into a temporary file.

QColor TiffExpected(TiffKind kind, int x, int y) {
    // CMYK, YCbCr and both RGB depths all decode to the plain pattern; only alpha is blended over
    // white.
    switch (kind) {
    case TiffKind::Grey8:
    case TiffKind::Grey16: return Grey(PatternGrey(x, y));
    case TiffKind::Palette8: return PaletteColour(PaletteIndex(x, y, 256));
    case TiffKind::RgbAlpha8: return OverWhite(PatternColour(x, y), PatternAlpha(x, y));
    default: return PatternColour(x, y);
    }
}

// Writes one TIFF directory; plain turns it into an uncompressed RGB page of black, used as the
// extra second page.
static void WriteTiffPage(TIFF* tiff, const TiffSpec& spec, int width, int height, bool plain) {
    const TiffKind kind = plain ? TiffKind::Rgb8 : spec.kind;
    const bool sixteen = kind == TiffKind::Rgb16 || kind == TiffKind::Grey16;
    const int samples =
        kind == TiffKind::Grey8 || kind == TiffKind::Grey16 || kind == TiffKind::Palette8 ? 1
        : kind == TiffKind::RgbAlpha8 || kind == TiffKind::Cmyk8                          ? 4
                                                                                          : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, sixteen ? 16 : 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, plain ? COMPRESSION_NONE : spec.compression);
    switch (kind) {
    case TiffKind::Grey8:
    case TiffKind::Grey16: TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK); break;
    case TiffKind::Palette8: {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        std::vector<uint16_t> r(256), g(256), b(256);
        for (int i = 0; i < 256; ++i) {
            const QColor c = PaletteColour(i);
            // Colormap entries are 16-bit, and 255 * 257 = 65535 maps full 8-bit to full 16-bit.
            r[size_t(i)] = uint16_t(c.red() * 257);
            g[size_t(i)] = uint16_t(c.green() * 257);
            b[size_t(i)] = uint16_t(c.blue() * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
        break;
    }
    case TiffKind::RgbAlpha8: {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        // Unassociated alpha means the colour is not premultiplied, matching the expectation that
        // blends the raw colour.
        uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
        break;
    }
    case TiffKind::Cmyk8:
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
        TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
        break;
    case TiffKind::YCbCrJpeg:
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
        TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 100);
        // With RGB colour mode, libtiff takes RGB scanlines and converts them to YCbCr itself.
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        break;
    default: TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB); break;
    }
    // One buffer for the whole page, then strips or tiles cut from it.
    const int bytesPerSample = sixteen ? 2 : 1;
    // Bytes per row: at 16-bit RGB each pixel takes 3 * 2 = 6 bytes.
    const size_t rowBytes = size_t(width * samples * bytesPerSample);
    std::vector<unsigned char> page(rowBytes * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QColor c = plain ? QColor(0, 0, 0) : PatternColour(x, y);
            std::vector<int> v;
            switch (kind) {
            case TiffKind::Grey8:
            case TiffKind::Grey16: v = {PatternGrey(x, y)}; break;
            case TiffKind::Palette8: v = {PaletteIndex(x, y, 256)}; break;
            case TiffKind::RgbAlpha8: v = {c.red(), c.green(), c.blue(), PatternAlpha(x, y)}; break;
            // CMYK ink is stored as 255 minus each colour channel, with no black ink.
            case TiffKind::Cmyk8: v = {255 - c.red(), 255 - c.green(), 255 - c.blue(), 0}; break;
            default: v = {c.red(), c.green(), c.blue()}; break;
            }
            unsigned char* p =
                page.data() + size_t(y) * rowBytes + size_t(x * samples * bytesPerSample);
            for (int s : v) {
                if (sixteen) {
                    // Widened by 257, so 255 becomes 65535, and copied in host byte order.
                    const uint16_t wide = uint16_t(s * 257);
                    std::memcpy(p, &wide, 2);
                    p += 2;
                } else {
                    *p++ = uchar(s);
                }
            }
        }
    // 16 x 16 tiles; tiles past the right or bottom edge are filled with zeros outside the image.
    if (spec.tiled && !plain) {
        const int tile = 16;
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, tile);
        std::vector<unsigned char> buffer(size_t(tile * tile * samples * bytesPerSample));
        for (int ty = 0; ty < height; ty += tile)
            for (int tx = 0; tx < width; tx += tile) {
                std::fill(buffer.begin(), buffer.end(), 0);
                const size_t tileRow = size_t(tile * samples * bytesPerSample);
                for (int y = 0; y < tile && ty + y < height; ++y) {
                    // Clips each copied row at the right edge; the part of the tile beyond it
                    // keeps the zeros set above.
                    const size_t count =
                        size_t(std::min(tile, width - tx) * samples * bytesPerSample);
                    std::memcpy(buffer.data() + size_t(y) * tileRow,
                                page.data() + size_t(ty + y) * rowBytes +
                                    size_t(tx * samples * bytesPerSample),
                                count);
                }
                TIFFWriteTile(tiff, buffer.data(), uint32_t(tx), uint32_t(ty), 0, 0);
            }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
        for (int y = 0; y < height; ++y)
            TIFFWriteScanline(tiff, page.data() + size_t(y) * rowBytes, uint32_t(y), 0);
    }
    // Ends this page, so a further call to WriteTiffPage adds a second page.
    TIFFWriteDirectory(tiff);
}

QByteArray TiffSample(const TiffSpec& spec) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.tif"));
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (tiff == nullptr)
        throw std::runtime_error("cannot write a TIFF sample");
    WriteTiffPage(tiff, spec, kSampleWidth, kSampleHeight, false);
    // The extra 8 x 8 black page must not change the decoded result, which is expected to come
    // from the first page.
    if (spec.secondPage)
        WriteTiffPage(tiff, spec, 8, 8, true);
    TIFFClose(tiff);
    // Read back after TIFFClose has flushed the file; the folder is removed when the function
    // returns.
    return ReadBytes(path);
}

// ---- GIF: through giflib's writer, into a temporary file.

int GifWidth(const GifSpec& spec) {
    // In the offset case the frame sits 2 pixels in from each side of a screen 4 pixels larger.
    return kSampleWidth + (spec.offset ? 4 : 0);
}

int GifHeight(const GifSpec& spec) {
    return kSampleHeight + (spec.offset ? 4 : 0);
}

QColor GifExpected(const GifSpec& spec, int x, int y) {
    const int shift = spec.offset ? 2 : 0;
    const int fx = x - shift, fy = y - shift;
    // Screen pixels outside the frame are expected to read as white.
    if (fx < 0 || fy < 0 || fx >= kSampleWidth || fy >= kSampleHeight)
        return Qt::white;
    const int index = PaletteIndex(fx, fy, 64);
    // Index 0 is the transparent colour, so over white it reads as white.
    if (spec.transparent && index == 0)
        return Qt::white;
    return PaletteColour(index);
}

QByteArray GifSample(const GifSpec& spec) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.gif"));
    int error = 0;
    // false means an existing file of that name is not an error.
    GifFileType* gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    if (gif == nullptr)
        throw std::runtime_error("cannot write a GIF sample");
    std::vector<GifColorType> colours;
    for (int i = 0; i < 64; ++i) {
        const QColor c = PaletteColour(i);
        colours.push_back(
            GifColorType{GifByteType(c.red()), GifByteType(c.green()), GifByteType(c.blue())});
    }
    // 64 entries, a power of two as GIF colour tables require.
    ColorMapObject* map = GifMakeMapObject(64, colours.data());
    // Selects GIF89, which the graphics control extension needs.
    EGifSetGifVersion(gif, true);
    // The table is global unless the spec asks for a local one, in which case the frame carries it
    // below.
    EGifPutScreenDesc(gif, GifWidth(spec), GifHeight(spec), 8, 0, spec.localMap ? nullptr : map);
    if (spec.transparent) {
        GraphicsControlBlock block{};
        // Index 0 becomes transparent.
        block.TransparentColor = 0;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&block, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension);
    }
    const int shift = spec.offset ? 2 : 0;
    EGifPutImageDesc(gif, shift, shift, kSampleWidth, kSampleHeight, spec.interlaced,
                     spec.localMap ? map : nullptr);
    std::vector<int> order;
    // GIF interlacing stores rows in four passes: every 8th from 0, every 8th from 4, every 4th
    // from 2, then every 2nd from 1; 16 rows give 0, 8, 4, 12, 2, 6, 10, 14, 1, 3 and so on.
    if (spec.interlaced) {
        for (int y = 0; y < kSampleHeight; y += 8)
            order.push_back(y);
        for (int y = 4; y < kSampleHeight; y += 8)
            order.push_back(y);
        for (int y = 2; y < kSampleHeight; y += 4)
            order.push_back(y);
        for (int y = 1; y < kSampleHeight; y += 2)
            order.push_back(y);
    } else {
        for (int y = 0; y < kSampleHeight; ++y)
            order.push_back(y);
    }
    std::vector<GifPixelType> line(kSampleWidth);
    for (int y : order) {
        for (int x = 0; x < kSampleWidth; ++x)
            line[size_t(x)] = GifPixelType(PaletteIndex(x, y, 64));
        EGifPutLine(gif, line.data(), kSampleWidth);
    }
    if (spec.secondFrame) {
        // A 4 x 4 frame at the origin, all index 5; the expected colours ignore it, so only the
        // first frame may appear in the decoded picture.
        EGifPutImageDesc(gif, 0, 0, 4, 4, false, nullptr);
        std::vector<GifPixelType> black(4, 5);
        for (int y = 0; y < 4; ++y)
            EGifPutLine(gif, black.data(), 4);
    }
    // Closing writes the trailer and finishes the file before it is read back.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return ReadBytes(path);
}
