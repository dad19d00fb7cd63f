// Loading the picture files the platform decodes itself, against the
// library readers they replace for those layouts: Qt's BMP reader for
// 16-bit and RLE8 BMPs, libpng's simplified reader for interlaced 16-bit
// PNGs (which gives wrong pixels there, but shows what the row reader
// costs). Pairs are interleaved at random and repeated; each reports its
// minimum and median.
#include "BenchStats.h"
#include "Bitmap.h"
#include "PictureFileSource.h"
#include "PngImage.h"
#include "PngRowReader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <vector>

namespace {

// Every generated file is this size: 12 million pixels.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Appends the low size bytes of value, lowest first: 0x1234 with size 2 gives 0x34, 0x12.
void AppendLe(QByteArray& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(char(value >> (8 * i)));
}

// Writes a 14-byte file header and a 40-byte info header, then a 256-entry palette only for 8
// bits, so pixels start at 54 for 16 bits and 1078 for 8. The positive height means rows are
// stored bottom-up.
QByteArray BmpFile(int bits, uint32_t compression, const QByteArray& pixels) {
    const int entries = bits == 8 ? 256 : 0;
    const uint32_t pixelsAt = 14 + 40 + 4 * entries;
    QByteArray file("BM");
    AppendLe(file, pixelsAt + uint32_t(pixels.size()), 4);
    AppendLe(file, 0, 4);
    AppendLe(file, pixelsAt, 4);
    for (uint32_t field : {40u, uint32_t(kWidth), uint32_t(kHeight)})
        AppendLe(file, field, 4);
    AppendLe(file, 1, 2);
    AppendLe(file, uint32_t(bits), 2);
    for (uint32_t field : {compression, uint32_t(pixels.size()), 2835u, 2835u, 0u, 0u})
        AppendLe(file, field, 4);
    for (int i = 0; i < entries; ++i)
        AppendLe(file, uint32_t(i * 0x010203) & 0xFFFFFF, 4);
    return file + pixels;
}

// A gradient of 5-5-5 pixels.
QByteArray Bmp16() {
    QByteArray pixels;
    pixels.reserve(kWidth * kHeight * 2);
    // Fields hold x/8 in bits 10-14, y/8 in bits 5-9 and (x + y) in bits 0-4, each taken mod 32. A
    // row is 8000 bytes, already a multiple of 4, so it needs no padding.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            AppendLe(pixels, uint32_t((x / 8 % 32) << 10 | (y / 8 % 32) << 5 | (x + y) % 32), 2);
    return BmpFile(16, 0, pixels);
}

// Runs of 8 pixels, as flat areas give.
QByteArray BmpRle8() {
    QByteArray pixels;
    for (int y = 0; y < kHeight; ++y) {
        // Each pair is a count of 8 and a palette index: 500 runs cover the 4000 pixels of a row,
        // and 0,0 ends the row.
        for (int x = 0; x < kWidth; x += 8) {
            pixels.append(char(8));
            pixels.append(char((x / 8 + y) % 256));
        }
        pixels.append(2, '\0');
    }
    // 0,1 ends the bitmap.
    pixels.append('\0');
    pixels.append('\1');
    return BmpFile(8, 1, pixels);
}

// libpng's output callback; the io pointer is the QByteArray handed over below.
void OnWrite(png_structp png, png_bytep data, size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<char*>(data), qsizetype(length));
}

// 16-bit colour, interlaced, with a gradient that compresses as photographs
// do not: the decode, not the inflate, dominates.
QByteArray InterlacedPng16() {
    QByteArray file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, OnWrite, nullptr);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, kWidth, kHeight, 16, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // row is scratch that gets rewritten; each finished row is copied into picture so the pointers
    // in rows stay valid until png_write_image.
    std::vector<uint16_t> row(size_t(kWidth) * 3);
    std::vector<png_bytep> rows(kHeight);
    std::vector<std::vector<uint16_t>> picture(kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Big-endian samples, as the file holds them.
            const uint16_t samples[3] = {uint16_t(x * 16), uint16_t(y * 21), uint16_t(x * y)};
            for (int c = 0; c < 3; ++c)
                row[size_t(x) * 3 + c] = uint16_t(samples[c] >> 8 | samples[c] << 8);
        }
        picture[size_t(y)] = row;
        rows[size_t(y)] = reinterpret_cast<png_bytep>(picture[size_t(y)].data());
    }
    // Given every row at once, libpng writes the seven interlace passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

struct Files {
    // Members initialize in declaration order, so dir exists before the three Write calls below
    // use it.
    QTemporaryDir dir;
    QString bmp16 = Write("rgb16.bmp", Bmp16());
    QString rle8 = Write("rle8.bmp", BmpRle8());
    QString png16 = Write("interlaced16.png", InterlacedPng16());

    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
};

// The files are written on the first call, outside any timed loop.
Files& TheFiles() {
    static Files files;
    return files;
}

void LoadBmp(benchmark::State& state, const QString& path) {
    TBitmap bitmap;
    for (auto _ : state)
        bitmap.LoadFromFile(path);
}

// The reader the BMP load used before: Qt's, then the same conversion.
void LoadBmpWithQt(benchmark::State& state, const QString& path) {
    TBitmap bitmap;
    for (auto _ : state) {
        // File read and decode both fall inside the iteration, just as LoadFromFile does both.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        // The limit is in megabytes, so a decode of up to 1 GB is allowed.
        reader.setAllocationLimit(1024);
        bitmap.SetImage(reader.read());
    }
}

void Bmp16Own(benchmark::State& state) {
    LoadBmp(state, TheFiles().bmp16);
}
void Bmp16Qt(benchmark::State& state) {
    LoadBmpWithQt(state, TheFiles().bmp16);
}
void Rle8Own(benchmark::State& state) {
    LoadBmp(state, TheFiles().rle8);
}
void Rle8Qt(benchmark::State& state) {
    LoadBmpWithQt(state, TheFiles().rle8);
}

void InterlacedPng16ByRows(benchmark::State& state) {
    const QString& file = TheFiles().png16;
    TBitmap bitmap;
    for (auto _ : state) {
        // A new source each iteration, so opening the file is timed as well.
        PictureFileSource source(file, QStringLiteral("PNG"));
        bitmap.SetImage(DecodePngByRows(source));
    }
}

// The simplified reader with the settings of the common PNG path.
void InterlacedPng16Simplified(benchmark::State& state) {
    const QByteArray file = QFile::encodeName(TheFiles().png16);
    TBitmap bitmap;
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_file(&image, file.constData());
        // Set between begin and finish, where the simplified API reads flags and format; rows land
        // in the QImage at its own stride.
        image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
        image.format = PNG_FORMAT_BGR;
        QImage picture(int(image.width), int(image.height), QImage::Format_BGR888);
        png_image_finish_read(&image, nullptr, picture.bits(), png_int_32(picture.bytesPerLine()),
                              nullptr);
        bitmap.SetImage(picture);
    }
}

void Configure(benchmark::internal::Benchmark* b) {
    // Fifteen repetitions; only the aggregates are reported, with a minimum computed by Min from
    // BenchStats added to them.
    b->Unit(benchmark::kMillisecond)
        ->Repetitions(15)
        ->ComputeStatistics("min", Min)
        ->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(Bmp16Own)->Apply(Configure);
BENCHMARK(Bmp16Qt)->Apply(Configure);
BENCHMARK(Rle8Own)->Apply(Configure);
BENCHMARK(Rle8Qt)->Apply(Configure);
BENCHMARK(InterlacedPng16ByRows)->Apply(Configure);
BENCHMARK(InterlacedPng16Simplified)->Apply(Configure);

// Supplies main, which runs the six benchmarks registered above.
BENCHMARK_MAIN();
