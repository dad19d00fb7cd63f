#include "BmpDecoder.h"

#include "PictureFile.h"
#include "PictureFileSource.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const QString kFormat = QStringLiteral("BMP");

enum : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kOs2HeaderSize = 12;

// One colour channel of a 16- or 32-bit pixel, as its bit mask gives it.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t largest = 0;  // the channel's largest value: 31 for 5 bits
};

Channel ChannelOf(uint32_t mask) {
    Channel channel;
    channel.mask = mask;
    channel.shift = mask == 0 ? 0 : std::countr_zero(mask);
    channel.largest = mask >> channel.shift;
    return channel;
}

// The channel scaled to 0..255 so that its largest value gives 255:
// v * 255 / largest, rounded, which for 5 and 6 bits is the same as
// repeating the top bits below the value.
int ScaledToByte(uint32_t pixel, const Channel& channel, int absent) {
    if (channel.largest == 0)
        return absent;
    const uint64_t value = (pixel & channel.mask) >> channel.shift;
    return int((value * 255 + channel.largest / 2) / channel.largest);
}

// The colour of every 16-bit pixel value under the red, green, blue and
// alpha masks (no alpha mask: opaque).
std::vector<QRgb> ColoursOf16BitPixels(const uint32_t (&masks)[4]) {
    const Channel red = ChannelOf(masks[0]), green = ChannelOf(masks[1]),
                  blue = ChannelOf(masks[2]), alpha = ChannelOf(masks[3]);
    std::vector<QRgb> colours(size_t(1) << 16);
    for (uint32_t pixel = 0; pixel < colours.size(); ++pixel)
        colours[pixel] = qRgba(ScaledToByte(pixel, red, 0), ScaledToByte(pixel, green, 0),
                               ScaledToByte(pixel, blue, 0), ScaledToByte(pixel, alpha, 255));
    return colours;
}

struct Layout {
    int64_t width = 0;
    int64_t height = 0;  // always positive; `topDown` keeps the sign
    bool topDown = false;
    int bits = 0;
    uint32_t compression = kRgb;
    bool alpha = false;
    // The colour of each pixel value: the file's palette for 1, 4 and 8
    // bits, every 16-bit value's colour from the masks for 16.
    std::vector<QRgb> palette;
    Channel red, green, blue, opacity;  // 32 bits
    size_t pixelsAt = 0;
};

bool IsWindowsHeaderSize(uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool HasBitFields(uint32_t compression) {
    return compression == kBitFields || compression == kAlphaBitFields;
}

// Reads the red, green, blue and alpha masks of a picture with bit fields.
// They follow the 40 bytes every Windows header starts with: inside the
// larger headers, after the smallest one; only headers of 56 bytes and more
// and the alpha variant hold an alpha mask. Gives the end of the masks, or
// 0 when the file ends before it.
size_t ReadMasks(const unsigned char* data, size_t size, uint32_t headerSize, uint32_t compression,
                 uint32_t (&masks)[4]) {
    const int count = headerSize >= 56 || compression == kAlphaBitFields ? 4 : 3;
    const size_t end = kFileHeaderSize + 40 + 4 * size_t(count);
    if (size < end)
        return 0;
    for (int i = 0; i < count; ++i)
        masks[i] = LittleEndian(data + kFileHeaderSize + 40 + 4 * i, 4);
    return end;
}

// Qt reads channels of exactly 8 bits right and widens any other by a
// shift (5 bits: 248 for white; 10 bits: 0).
bool HasOtherThanByteChannels(const uint32_t (&masks)[4]) {
    return std::any_of(std::begin(masks), std::end(masks),
                       [](uint32_t mask) { return mask != 0 && ChannelOf(mask).largest != 255; });
}

bool IsOurs(const unsigned char* data, size_t size, uint32_t headerSize, int bits,
            uint32_t compression) {
    if (headerSize == kOs2HeaderSize)
        return bits == 1 || bits == 4 || bits == 8;
    if (!IsWindowsHeaderSize(headerSize))
        return false;
    if (bits == 32 && HasBitFields(compression)) {
        uint32_t masks[4] = {};
        return ReadMasks(data, size, headerSize, compression, masks) != 0 &&
               HasOtherThanByteChannels(masks);
    }
    return (bits == 16 && (compression == kRgb || HasBitFields(compression))) ||
           (bits == 8 && compression == kRle8) || (bits == 4 && compression == kRle4);
}

[[noreturn]] void Refuse(const QString& fileName, const char* reason) {
    ThrowPictureReadError(fileName, kFormat, QString::fromLatin1(reason));
}

// Reads `entries` palette entries of `entrySize` bytes (blue, green, red).
std::vector<QRgb> PaletteAt(const unsigned char* data, size_t size, size_t at, int entries,
                            int entrySize, const QString& fileName) {
    if (at + size_t(entries) * size_t(entrySize) > size)
        Refuse(fileName, "the file ends inside the palette");
    std::vector<QRgb> palette(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        const unsigned char* entry = data + at + size_t(i) * size_t(entrySize);
        palette[size_t(i)] = qRgb(entry[2], entry[1], entry[0]);
    }
    return palette;
}

void ReadOs2Header(const unsigned char* data, size_t size, Layout& layout,
                   const QString& fileName) {
    layout.width = LittleEndian(data + 18, 2);
    layout.height = LittleEndian(data + 20, 2);
    layout.bits = int(LittleEndian(data + 24, 2));
    // The palette fills the space up to the pixels, and the pixel offset is
    // the only record of its length. An offset inside the headers gives a
    // full palette followed by the pixels.
    const size_t paletteAt = kFileHeaderSize + kOs2HeaderSize;
    const int most = 1 << layout.bits;
    const int entries = layout.pixelsAt > paletteAt
                            ? int(std::min<size_t>((layout.pixelsAt - paletteAt) / 3, size_t(most)))
                            : most;
    layout.palette = PaletteAt(data, size, paletteAt, entries, 3, fileName);
    layout.pixelsAt = std::max(layout.pixelsAt, paletteAt + size_t(entries) * 3);
}

void ReadWindowsHeader(const unsigned char* data, size_t size, uint32_t headerSize, Layout& layout,
                       const QString& fileName) {
    if (size < kFileHeaderSize + 40)
        Refuse(fileName, "the file ends inside its header");
    layout.width = int32_t(LittleEndian(data + 18, 4));
    const int64_t height = int32_t(LittleEndian(data + 22, 4));
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    layout.bits = int(LittleEndian(data + 28, 2));
    layout.compression = LittleEndian(data + 30, 4);
    size_t headersEnd = kFileHeaderSize + headerSize;
    if (layout.bits == 16 || layout.bits == 32) {
        uint32_t masks[4] = {0x7C00, 0x03E0, 0x001F, 0};  // 16 bits without bit fields
        if (HasBitFields(layout.compression)) {
            const size_t masksEnd = ReadMasks(data, size, headerSize, layout.compression, masks);
            if (masksEnd == 0)
                Refuse(fileName, "the file ends inside its header");
            headersEnd = std::max(headersEnd, masksEnd);
        }
        layout.alpha = masks[3] != 0;
        if (layout.bits == 16) {
            layout.palette = ColoursOf16BitPixels(masks);
        } else {
            layout.red = ChannelOf(masks[0]);
            layout.green = ChannelOf(masks[1]);
            layout.blue = ChannelOf(masks[2]);
            layout.opacity = ChannelOf(masks[3]);
        }
    } else {
        const uint32_t used = LittleEndian(data + 46, 4);
        const int most = 1 << layout.bits;
        const int entries = used == 0 ? most : int(std::min<uint32_t>(used, uint32_t(most)));
        layout.palette = PaletteAt(data, size, headersEnd, entries, 4, fileName);
        headersEnd += size_t(entries) * 4;
    }
    layout.pixelsAt = std::max(layout.pixelsAt, headersEnd);
}

QRgb PaletteColour(const Layout& layout, unsigned index) {
    return index < layout.palette.size() ? layout.palette[index] : qRgb(0, 0, 0);
}

// The picture's row that holds the file's row storedRow; bits and stride are
// the picture's, taken once (QImage::scanLine checks for sharing each time).
QRgb* PictureRow(uchar* bits, qsizetype stride, const Layout& layout, int64_t storedRow) {
    const int64_t y = layout.topDown ? storedRow : layout.height - 1 - storedRow;
    return reinterpret_cast<QRgb*>(bits + y * stride);
}

// Uncompressed rows, padded to four bytes, of 16-bit pixels or palette
// indices packed from the high bits of each byte, read a row at a time.
void ReadRows(PictureFileSource& file, const Layout& layout, QImage& picture) {
    const int64_t rowBytes = (layout.width * layout.bits + 31) / 32 * 4;
    const int64_t size = file.Size();
    if ((size - std::min<int64_t>(size, int64_t(layout.pixelsAt))) / rowBytes < layout.height)
        Refuse(file.FileName(), "the file ends before the last row of pixels");
    std::vector<unsigned char> row(static_cast<size_t>(rowBytes));
    if (!file.Seek(int64_t(layout.pixelsAt)))
        file.Fail(QStringLiteral("the file ends before the last row of pixels"));
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (int64_t r = 0; r < layout.height; ++r) {
        if (file.Read(row.data(), row.size()) != row.size())
            file.Fail(QStringLiteral("the file ends before the last row of pixels"));
        const unsigned char* in = row.data();
        QRgb* out = PictureRow(bits, stride, layout, r);
        for (int64_t x = 0; x < layout.width; ++x) {
            if (layout.bits == 32) {
                const uint32_t pixel = LittleEndian(in + 4 * x, 4);
                out[x] = qRgba(
                    ScaledToByte(pixel, layout.red, 0), ScaledToByte(pixel, layout.green, 0),
                    ScaledToByte(pixel, layout.blue, 0), ScaledToByte(pixel, layout.opacity, 255));
                continue;
            }
            unsigned value;
            if (layout.bits == 16) {
                value = LittleEndian(in + 2 * x, 2);
            } else {
                const int64_t bit = x * layout.bits;
                value = (in[bit / 8] >> (8 - layout.bits - bit % 8)) & ((1u << layout.bits) - 1);
            }
            out[x] = PaletteColour(layout, value);
        }
    }
}

// The run data, read from the file a block at a time: it has no length of
// its own, and the picture ends where its runs say so.
class RunBytes {
public:
    explicit RunBytes(PictureFileSource& file) : file_(file), buffer_(kBlock) {}

    // The next `count` bytes (at most a block), or null when the file ends
    // before them.
    const unsigned char* Take(size_t count) {
        if (end_ - begin_ < count && !Fill(count))
            return nullptr;
        const unsigned char* taken = buffer_.data() + begin_;
        begin_ += count;
        return taken;
    }

    // Passes over `count` bytes, or as many as the file still holds.
    void Skip(size_t count) {
        Fill(count);
        begin_ += std::min(count, end_ - begin_);
    }

private:
    static constexpr size_t kBlock = 64 * 1024;

    bool Fill(size_t count) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        while (end_ < count) {
            const size_t got = file_.ReadSome(buffer_.data() + end_, kBlock - end_);
            if (got == 0)
                return false;
            end_ += got;
        }
        return true;
    }

    PictureFileSource& file_;
    std::vector<unsigned char> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
};

// Run-length coded rows: a count and a pixel value (RLE4: two indices that
// alternate), or after a zero count the end of a row (0), of the picture
// (1), a move right and on by rows (2) or that many indices stored as they are,
// padded to two bytes. Runs that reach past the right edge are cut there.
// False when the data ends before the picture does.
bool ReadRuns(PictureFileSource& file, const Layout& layout, QImage& picture) {
    if (!file.Seek(int64_t(layout.pixelsAt)))
        return false;
    RunBytes runs(file);
    const bool four = layout.bits == 4;
    int64_t x = 0, row = 0;
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    auto put = [&](unsigned index) {
        if (x < layout.width && row < layout.height)
            PictureRow(bits, stride, layout, row)[x] = PaletteColour(layout, index);
        ++x;
    };
    while (row < layout.height) {
        const unsigned char* p = runs.Take(2);
        if (p == nullptr)
            return row == layout.height - 1 && x >= layout.width;
        const unsigned count = p[0], value = p[1];
        if (count > 0) {
            const int64_t inside = std::clamp<int64_t>(layout.width - x, 0, count);
            for (int64_t i = 0; i < inside; ++i)
                put(four ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
            x += count - inside;
            continue;
        }
        if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            const unsigned char* move = runs.Take(2);
            if (move == nullptr)
                return false;
            x += move[0];
            row += move[1];
        } else {
            const size_t bytes = four ? (value + 1) / 2 : value;
            const unsigned char* stored = runs.Take(bytes);
            if (stored == nullptr)
                return false;
            for (unsigned i = 0; i < value; ++i)
                put(four ? (i % 2 == 0 ? stored[i / 2] >> 4 : stored[i / 2] & 15) : stored[i]);
            runs.Skip(bytes % 2);
        }
    }
    return true;
}

}  // namespace

std::optional<QImage> DecodeBmpQtMisreads(const unsigned char* head, size_t headSize,
                                          PictureFileSource& file) {
    const unsigned char* const data = head;
    const size_t size = headSize;
    const QString& fileName = file.FileName();
    if (size < 30 || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    const uint32_t headerSize = LittleEndian(data + 14, 4);
    const bool os2 = headerSize == kOs2HeaderSize;
    const int bits = int(LittleEndian(data + (os2 ? 24 : 28), 2));
    const uint32_t compression = os2 || size < 34 ? kRgb : LittleEndian(data + 30, 4);
    if (!IsOurs(data, size, headerSize, bits, compression))
        return std::nullopt;
    Layout layout;
    layout.pixelsAt = LittleEndian(data + 10, 4);
    if (os2)
        ReadOs2Header(data, size, layout, fileName);
    else
        ReadWindowsHeader(data, size, headerSize, layout, fileName);
    if (layout.width <= 0 || layout.height <= 0)
        Refuse(fileName, "the picture has no pixels");
    QImage picture = AllocatePicture(int(std::min<int64_t>(layout.width, INT_MAX)),
                                     int(std::min<int64_t>(layout.height, INT_MAX)),
                                     layout.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32,
                                     fileName, kFormat);
    if (layout.compression == kRle8 || layout.compression == kRle4) {
        // Black wherever the runs leave a pixel out, as a skip meant.
        picture.fill(Qt::black);
        if (!ReadRuns(file, layout, picture))
            file.Fail(QStringLiteral("the file ends before the last row of pixels"));
    } else {
        ReadRows(file, layout, picture);
    }
    return picture;
}
