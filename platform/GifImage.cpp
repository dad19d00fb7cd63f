#include "GifImage.h"

#include "ColourReduction.h"
#include "PictureFile.h"
#include "PictureFileSource.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include <gif_lib.h>

namespace {

const QString kFormat = QStringLiteral("GIF");

// giflib reads the file through this, a record or a data block at a time,
// and the decode stops after the first frame: the frames after it are never
// read.
int ReadGif(GifFileType* gif, GifByteType* buffer, int count) {
    auto* file = static_cast<PictureFileSource*>(gif->UserData);
    return int(file->Read(buffer, size_t(std::max(count, 0))));
}

struct GifReaderCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

QString GifReason(int error) {
    const char* text = GifErrorString(error);
    return text != nullptr ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(error);
}

// The transparent colour index of a graphic control block, or -1.
int TransparentIndex(const GifByteType* block) {
    return block != nullptr && block[0] >= 4 && (block[1] & 0x01) != 0 ? block[4] : -1;
}

// The screen may be far larger than the first frame (a sprite of an
// animation), but a large screen almost wholly uncovered is a damaged
// header: its memory is taken only when the frame covers a fair share.
constexpr qint64 kLargeScreenPixels = qint64(1) << 24;
constexpr qint64 kLeastCoveredShare = 256;  // the frame covers at least 1/256

// The frame's colour indices, row after row, with the rows of an interlaced
// frame put in their places. The whole frame decodes before the screen's
// picture is made, so a damaged one ends early.
std::unique_ptr<GifPixelType[]> DecodeFrameIndices(GifFileType* gif, PictureFileSource& file) {
    const QString& fileName = file.FileName();
    const GifImageDesc& frame = gif->Image;
    if (frame.Width <= 0 || frame.Height <= 0)
        ThrowPictureReadError(fileName, kFormat, QStringLiteral("the picture has no pixels"));
    const qint64 count = qint64(frame.Width) * frame.Height;
    if (count > kMaxPicturePixels)
        ThrowPictureReadError(fileName, kFormat,
                              QStringLiteral("a frame of %1 x %2 pixels is larger than the "
                                             "viewer holds")
                                  .arg(frame.Width)
                                  .arg(frame.Height));
    // Not zeroed: its pages are taken only as the rows decode.
    std::unique_ptr<GifPixelType[]> indices(new (std::nothrow) GifPixelType[size_t(count)]);
    if (!indices)
        ThrowPictureReadError(fileName, kFormat, QStringLiteral("out of memory"));
    // Interlaced frames store every 8th row from 0, every 8th from 4, every
    // 4th from 2, then every 2nd from 1.
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    const int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = frame.Interlace ? kStart[pass] : 0;
        const int step = frame.Interlace ? kStep[pass] : 1;
        for (int row = start; row < frame.Height; row += step)
            if (DGifGetLine(gif, indices.get() + size_t(row) * size_t(frame.Width), frame.Width) ==
                GIF_ERROR)
                file.Fail(GifReason(gif->Error));
    }
    return indices;
}

// Reads the first frame onto the logical screen; what the frame leaves
// uncovered and its transparent pixels show white, as transparent parts of
// every picture do.
QImage DecodeFirstFrame(GifFileType* gif, PictureFileSource& file) {
    const QString& fileName = file.FileName();
    const auto fail = [&](int error) { file.Fail(GifReason(error)); };
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            fail(gif->Error);
        if (type == TERMINATE_RECORD_TYPE)
            ThrowPictureReadError(fileName, kFormat, QStringLiteral("the file holds no picture"));
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                fail(gif->Error);
            if (code == GRAPHICS_EXT_FUNC_CODE)
                transparent = TransparentIndex(block);
            while (block != nullptr)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                    fail(gif->Error);
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            fail(gif->Error);
        break;
    }
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (colours == nullptr)
        ThrowPictureReadError(fileName, kFormat, QStringLiteral("the picture has no colour table"));
    const int width = gif->SWidth > 0 ? gif->SWidth : frame.Left + frame.Width;
    const int height = gif->SHeight > 0 ? gif->SHeight : frame.Top + frame.Height;
    const qint64 covered =
        qint64(std::clamp(frame.Left + frame.Width, 0, width) - std::clamp(frame.Left, 0, width)) *
        (std::clamp(frame.Top + frame.Height, 0, height) - std::clamp(frame.Top, 0, height));
    const qint64 screen = qint64(width) * height;
    if (screen > kLargeScreenPixels && covered * kLeastCoveredShare < screen)
        ThrowPictureReadError(fileName, kFormat,
                              QStringLiteral("its picture covers only %1 x %2 of the %3 x %4 "
                                             "pixels it declares")
                                  .arg(frame.Width)
                                  .arg(frame.Height)
                                  .arg(width)
                                  .arg(height));
    const std::unique_ptr<GifPixelType[]> indices = DecodeFrameIndices(gif, file);

    QImage picture = AllocatePicture(width, height, QImage::Format_BGR888, fileName, kFormat);
    picture.fill(Qt::white);
    struct Bgr {
        unsigned char b, g, r;
    };
    std::vector<Bgr> palette(256, Bgr{0, 0, 0});
    for (int i = 0; i < std::min(colours->ColorCount, 256); ++i) {
        const GifColorType& c = colours->Colors[i];
        palette[size_t(i)] = Bgr{c.Blue, c.Green, c.Red};
    }
    for (int row = 0; row < frame.Height; ++row) {
        const int y = frame.Top + row;
        if (y < 0 || y >= height)
            continue;
        const GifPixelType* in = indices.get() + size_t(row) * size_t(frame.Width);
        unsigned char* out = picture.scanLine(y);
        for (int x = 0; x < frame.Width; ++x) {
            const int px = frame.Left + x;
            if (px >= 0 && px < width && in[x] != transparent)
                std::memcpy(out + 3 * px, &palette[in[x]], 3);
        }
    }
    return picture;
}

// Palette of a 24-bit picture: its own colours when there are at most 256,
// otherwise a reduction to 256 (ColourReduction.h).
struct IndexedPicture {
    std::vector<GifColorType> colours;
    std::vector<GifPixelType> pixels;  // row after row, no padding
};

bool TryExactPalette(const QImage& picture, IndexedPicture& indexed) {
    std::unordered_map<uint32_t, GifPixelType> index;
    indexed.pixels.resize(size_t(picture.width()) * size_t(picture.height()));
    size_t p = 0;
    uint32_t previousKey = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const unsigned char* bgr = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x, bgr += 3) {
            const uint32_t key = uint32_t(bgr[2]) << 16 | uint32_t(bgr[1]) << 8 | bgr[0];
            if (p > 0 && key == previousKey) {  // runs of one colour are common
                indexed.pixels[p] = indexed.pixels[p - 1];
                ++p;
                continue;
            }
            auto found = index.find(key);
            if (found == index.end()) {
                if (index.size() == 256)
                    return false;
                found = index.emplace(key, GifPixelType(index.size())).first;
                indexed.colours.push_back(GifColorType{bgr[2], bgr[1], bgr[0]});
            }
            previousKey = key;
            indexed.pixels[p++] = found->second;
        }
    }
    return true;
}

IndexedPicture ReduceColours(const QImage& picture) {
    IndexedPicture indexed;
    if (TryExactPalette(picture, indexed))
        return indexed;
    const std::vector<PaletteEntry> palette = ChoosePalette(picture);
    indexed.pixels.resize(size_t(picture.width()) * size_t(picture.height()));
    MapToPalette(picture, palette, indexed.pixels.data());
    indexed.colours.clear();
    for (const PaletteEntry& colour : palette)
        indexed.colours.push_back(GifColorType{colour.red, colour.green, colour.blue});
    return indexed;
}

int WriteGif(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return device->write(reinterpret_cast<const char*>(bytes), count) == count ? count : 0;
}

struct GifWriterCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

void Encode(const QImage& picture, QIODevice& device) {
    if (picture.width() > 65535 || picture.height() > 65535)
        throw Exception(QStringLiteral("a GIF picture holds at most 65535 x 65535 pixels"));
    IndexedPicture indexed = ReduceColours(picture);
    // A colour table has a power of two entries, at least two.
    int tableSize = 2;
    while (tableSize < int(indexed.colours.size()))
        tableSize *= 2;
    indexed.colours.resize(size_t(tableSize), GifColorType{0, 0, 0});
    std::unique_ptr<ColorMapObject, MapFreer> map(
        GifMakeMapObject(tableSize, indexed.colours.data()));
    if (!map)
        throw Exception(QStringLiteral("out of memory"));

    int error = 0;
    std::unique_ptr<GifFileType, GifWriterCloser> gif(EGifOpen(&device, WriteGif, &error));
    if (!gif)
        throw Exception(GifReason(error));
    const auto check = [&](int result) {
        if (result == GIF_ERROR)
            throw Exception(GifReason(gif->Error));
    };
    check(EGifPutScreenDesc(gif.get(), picture.width(), picture.height(), GifBitSize(tableSize), 0,
                            map.get()));
    check(EGifPutImageDesc(gif.get(), 0, 0, picture.width(), picture.height(), false, nullptr));
    for (int y = 0; y < picture.height(); ++y)
        check(EGifPutLine(gif.get(), indexed.pixels.data() + size_t(y) * size_t(picture.width()),
                          picture.width()));
    GifFileType* finished = gif.release();
    if (EGifCloseFile(finished, &error) == GIF_ERROR)
        throw Exception(GifReason(error));
}

}  // namespace

void TGIFImage::LoadFromFile(const QString& fileName) {
    PictureFileSource file(fileName, kFormat);
    int error = 0;
    std::unique_ptr<GifFileType, GifReaderCloser> gif(DGifOpen(&file, ReadGif, &error));
    if (!gif)
        file.Fail(GifReason(error));
    SetImage(DecodeFirstFrame(gif.get(), file));
}

void TGIFImage::SaveToFile(const QString& fileName) const {
    WritePictureFile(fileName, kFormat, Image(),
                     [this](QIODevice& device) { Encode(Image(), device); });
}
