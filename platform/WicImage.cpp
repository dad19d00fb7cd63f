#include "WicImage.h"

#include "PictureFile.h"
#include "PictureFileSource.h"
#include "PictureOrientation.h"
#include "TiffRaster.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <tiffio.h>

namespace {

const QString kFormat = QStringLiteral("TIFF");

// The largest single buffer libtiff may take for a file (a strip or tile
// and the like; the picture itself is ours): a header cannot make it ask for
// more than a real file of the largest picture needs at once (512 MB at the
// program's picture limit).
constexpr tmsize_t kMaxTiffAllocation = tmsize_t(kMaxPicturePixels) * 2;

// libtiff reads a picture file through a picture file source, and writes
// into a growing byte array in memory.
PictureFileSource& SourceOf(thandle_t handle) {
    return *static_cast<PictureFileSource*>(handle);
}

tmsize_t ReadFile(thandle_t handle, void* buffer, tmsize_t count) {
    return count <= 0 ? 0 : tmsize_t(SourceOf(handle).Read(buffer, size_t(count)));
}

tmsize_t WriteNothing(thandle_t, void*, tmsize_t) {
    return -1;
}

toff_t SeekFile(thandle_t handle, toff_t offset, int whence) {
    PictureFileSource& file = SourceOf(handle);
    const qint64 base = whence == SEEK_CUR ? file.Position() : whence == SEEK_END ? file.Size() : 0;
    // An offset too large for a file position is as far out of the file as
    // any past its end: the read that follows comes short.
    const qint64 position =
        offset > toff_t(INT64_MAX) - toff_t(base) ? INT64_MAX : base + qint64(offset);
    if (!file.Seek(position))
        return toff_t(-1);
    return toff_t(position);
}

toff_t SizeOfFile(thandle_t handle) {
    return toff_t(SourceOf(handle).Size());
}

// Reading is never mapped: a file shortened under the map would end the
// process.
int MapNothing(thandle_t, void**, toff_t*) {
    return 0;
}

struct TiffMemory {
    QByteArray* output = nullptr;
    toff_t size = 0;
    toff_t position = 0;
};

TiffMemory& MemoryOf(thandle_t handle) {
    return *static_cast<TiffMemory*>(handle);
}

tmsize_t ReadMemory(thandle_t handle, void* buffer, tmsize_t count) {
    TiffMemory& memory = MemoryOf(handle);
    if (memory.position >= memory.size || count <= 0)
        return 0;
    const toff_t n = std::min<toff_t>(toff_t(count), memory.size - memory.position);
    std::memcpy(buffer, memory.output->constData() + memory.position, size_t(n));
    memory.position += n;
    return tmsize_t(n);
}

tmsize_t WriteMemory(thandle_t handle, void* buffer, tmsize_t count) {
    TiffMemory& memory = MemoryOf(handle);
    if (count < 0)
        return -1;
    const toff_t end = memory.position + toff_t(count);
    if (end > toff_t(memory.output->size()))
        memory.output->resize(qsizetype(end));
    std::memcpy(memory.output->data() + memory.position, buffer, size_t(count));
    memory.position = end;
    memory.size = std::max(memory.size, end);
    return count;
}

toff_t SeekMemory(thandle_t handle, toff_t offset, int whence) {
    TiffMemory& memory = MemoryOf(handle);
    const toff_t base = whence == SEEK_CUR ? memory.position : whence == SEEK_END ? memory.size : 0;
    memory.position = base + offset;
    return memory.position;
}

toff_t SizeOfMemory(thandle_t handle) {
    return MemoryOf(handle).size;
}

int CloseNothing(thandle_t) {
    return 0;
}

void UnmapNothing(thandle_t, void*, toff_t) {}

// libtiff's errors and warnings go to the standard error stream unless an
// open has handlers of its own: errors are kept for the exception's text,
// warnings (unknown tags and the like) are passed over.
int KeepTiffError(TIFF*, void* userData, const char*, const char* format, va_list arguments) {
    char message[512];
    std::vsnprintf(message, sizeof message, format, arguments);
    auto* kept = static_cast<QString*>(userData);
    if (kept->isEmpty())
        *kept = QString::fromLocal8Bit(message);
    return 1;
}

int IgnoreTiffWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

struct TiffProcedures {
    TIFFReadWriteProc read;
    TIFFReadWriteProc write;
    TIFFSeekProc seek;
    TIFFSizeProc size;
    TIFFMapFileProc map;
};

const TiffProcedures kFileReading{ReadFile, WriteNothing, SeekFile, SizeOfFile, MapNothing};
const TiffProcedures kMemoryWriting{ReadMemory, WriteMemory, SeekMemory, SizeOfMemory, MapNothing};

TiffFile OpenTiff(const QString& fileName, const char* mode, thandle_t handle,
                  const TiffProcedures& procedures, QString& error) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, KeepTiffError, &error);
    TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreTiffWarning, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxTiffAllocation);
    TIFF* tiff = TIFFClientOpenExt(fileName.toLocal8Bit().constData(), mode, handle,
                                   procedures.read, procedures.write, procedures.seek, CloseNothing,
                                   procedures.size, procedures.map, UnmapNothing, options);
    TIFFOpenOptionsFree(options);
    return TiffFile(tiff);
}

QString ReasonOr(const QString& kept, const char* fallback) {
    return kept.isEmpty() ? QString::fromLatin1(fallback) : kept;
}

// The most samples a pixel may have. Beyond its colours and alpha the viewer
// shows none, but picture programs store spot colours and masks as further
// samples: 56 channels at most (Photoshop's limit). More is no picture.
constexpr uint16_t kMaxSamplesPerPixel = 56;

bool HasShowableSamples(TIFF* tiff) {
    uint16_t samples = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    return samples <= kMaxSamplesPerPixel;
}

// libtiff 4.5's RGBA reader misplaces the pixels of 16-bit grey pictures in
// tiles cut off by the right edge, so those pictures are read tile by tile
// here: the high byte of each sample, inverted where white is zero.
bool IsTiledWideGrey(TIFF* tiff) {
    uint16_t bits = 0, samples = 0, photometric = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    return TIFFIsTiled(tiff) && bits == 16 && samples == 1 &&
           (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE);
}

bool ReadTiledWideGrey(TIFF* tiff, QImage& picture) {
    uint32_t tileWidth = 0, tileHeight = 0;
    uint16_t photometric = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileHeight);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    const bool whiteIsZero = photometric == PHOTOMETRIC_MINISWHITE;
    // The tile's size is the header's word: a few bytes may declare one of
    // gigabytes. Hold it to the cap libtiff keeps for its own buffers.
    const tmsize_t tileBytes = TIFFTileSize(tiff);
    if (tileWidth == 0 || tileHeight == 0 || tileBytes <= 0 || tileBytes > kMaxTiffAllocation)
        return false;
    std::vector<uint16_t> tile(size_t(tileBytes) / 2 + 1);
    for (uint32_t ty = 0; ty < uint32_t(picture.height()); ty += tileHeight)
        for (uint32_t tx = 0; tx < uint32_t(picture.width()); tx += tileWidth) {
            if (TIFFReadTile(tiff, tile.data(), tx, ty, 0, 0) < 0)
                return false;
            for (uint32_t y = ty; y < std::min(ty + tileHeight, uint32_t(picture.height())); ++y) {
                const uint16_t* in = tile.data() + size_t(y - ty) * tileWidth;
                auto* out = reinterpret_cast<QRgb*>(picture.scanLine(int(y)));
                for (uint32_t x = tx; x < std::min(tx + tileWidth, uint32_t(picture.width()));
                     ++x) {
                    const int v = in[x - tx] >> 8;
                    const int grey = whiteIsZero ? 255 - v : v;
                    out[x] = qRgb(grey, grey, grey);
                }
            }
        }
    return true;
}

void Encode(const QImage& picture, QIODevice& device) {
    QByteArray bytes;
    TiffMemory memory;
    memory.output = &bytes;
    QString error;
    TiffFile tiff = OpenTiff(QStringLiteral("picture"), "w", &memory, kMemoryWriting, error);
    if (!tiff)
        throw Exception(ReasonOr(error, "the TIFF writer could not start"));
    TIFF* t = tiff.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(picture.width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(picture.height()));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // LZW with the horizontal predictor: lossless, read by every TIFF reader.
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    std::vector<unsigned char> row(size_t(picture.width()) * 3);
    for (int y = 0; y < picture.height(); ++y) {
        const unsigned char* bgr = picture.constScanLine(y);
        for (size_t i = 0; i < row.size(); i += 3) {
            row[i] = bgr[i + 2];
            row[i + 1] = bgr[i + 1];
            row[i + 2] = bgr[i];
        }
        if (TIFFWriteScanline(t, row.data(), uint32_t(y), 0) < 0)
            throw Exception(ReasonOr(error, "a row could not be written"));
    }
    if (!TIFFWriteDirectory(t))
        throw Exception(ReasonOr(error, "the picture could not be written"));
    tiff.reset();
    if (device.write(bytes) != bytes.size())
        throw Exception(device.errorString());
}

}  // namespace

void TWICImage::SetImageFormat(TWICImageFormat format) {
    if (format != wifTiff)
        throw Exception(QStringLiteral("Only TIFF pictures are supported"));
}

void TWICImage::LoadFromFile(const QString& fileName) {
    PictureFileSource file(fileName, kFormat);
    QString error;
    TiffFile tiff = OpenTiff(fileName, "r", &file, kFileReading, error);
    if (!tiff)
        file.Fail(ReasonOr(error, "not a TIFF file"));
    char refusal[1024] = "";
    if (!TIFFRGBAImageOK(tiff.get(), refusal))
        ThrowPictureReadError(fileName, kFormat, QString::fromLocal8Bit(refusal));
    if (!HasShowableSamples(tiff.get()))
        ThrowPictureReadError(fileName, kFormat,
                              QStringLiteral("its pixels have more samples than any picture has"));
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    const int w = int(std::min<uint32_t>(width, INT_MAX));
    const int h = int(std::min<uint32_t>(height, INT_MAX));
    if (IsTiledWideGrey(tiff.get())) {
        QImage picture = AllocatePicture(w, h, QImage::Format_RGB32, fileName, kFormat);
        if (!ReadTiledWideGrey(tiff.get(), picture))
            file.Fail(ReasonOr(error, "the picture data is damaged"));
        SetImage(Upright(std::move(picture), TiffOrientation(tiff.get())));
        return;
    }
    // libtiff delivers each pixel as a 32-bit word with red in the low byte
    // and alpha premultiplied: in memory RGBA on a little-endian machine. A
    // picture without an alpha sample is taken as opaque, which spares the
    // composition over white.
    constexpr bool kLittleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    uint16_t extraSamples = 0;
    uint16_t* extraTypes = nullptr;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_EXTRASAMPLES, &extraSamples, &extraTypes);
    const QImage::Format format =
        extraSamples > 0 ? (kLittleEndian ? QImage::Format_RGBA8888_Premultiplied
                                          : QImage::Format_ARGB32_Premultiplied)
                         : (kLittleEndian ? QImage::Format_RGBX8888 : QImage::Format_RGB32);
    QImage picture = AllocatePicture(w, h, format, fileName, kFormat);
    if (!ReadStoredRgba(tiff.get(), width, height, reinterpret_cast<uint32_t*>(picture.bits())))
        file.Fail(ReasonOr(error, "the picture data is damaged"));
    if (!kLittleEndian)
        picture = std::move(picture).rgbSwapped();
    SetImage(Upright(std::move(picture), TiffOrientation(tiff.get())));
}

void TWICImage::SaveToFile(const QString& fileName) const {
    WritePictureFile(fileName, kFormat, Image(),
                     [this](QIODevice& device) { Encode(Image(), device); });
}
