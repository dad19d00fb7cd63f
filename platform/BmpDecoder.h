#pragma once
// The BMP layouts that Qt's reader decodes wrongly, read here; Qt's reader
// takes every other layout.
#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

class PictureFileSource;

// The bytes from the start of a BMP file that hold every header, bit mask
// and palette: 14 + 124 + 16 + 256 * 4, rounded up.
constexpr size_t kBmpHeadSize = 1280;

// The number of size bytes at p, least significant first, as BMP headers
// store them.
inline uint32_t LittleEndian(const unsigned char* p, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// Decodes the BMP when it has one of these layouts, and gives nothing for
// any other:
// - 16 bits a pixel, and 32 bits with a channel of other than 8 bits: each
//   channel is widened or narrowed to 8 bits so that its largest value
//   gives 255 (Qt shifts, which gives 248 for a 5-bit white and black for
//   a 10-bit one);
// - RLE4 and RLE8: pixels the runs do not reach are black (Qt leaves them
//   undefined);
// - the OS/2 1.x header with 1, 4 or 8 bits, whose palette of 3-byte
//   entries ends where the pixels begin and may hold fewer than the bit
//   depth allows (Qt always reads a full palette, into the pixels).
// A palette index beyond the palette gives black. `head` holds the file's
// first `headSize` bytes (kBmpHeadSize, or the whole of a smaller file); the
// pixels are read from `file`, only as many as the header declares. Raises
// Exception naming the file when the file does not decode.
std::optional<QImage> DecodeBmpQtMisreads(const unsigned char* head, size_t headSize,
                                          PictureFileSource& file);
