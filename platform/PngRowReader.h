#pragma once
// A second way to read PNG files, through libpng's row interface, for the
// files its simplified interface decodes wrongly.
#include <QImage>
#include <QString>

#include <cstddef>

class PictureFileSource;

// The bytes from the start of a file that IsInterlaced16BitPng looks at.
constexpr size_t kPngHeadSize = 29;

// True for an interlaced PNG with 16-bit samples (`data` holds the file's
// first `size` bytes, of which it needs kPngHeadSize). libpng 1.6's simplified
// reader scrambles the rows of those; every other PNG it reads correctly
// and faster, so only these take the row reader.
bool IsInterlaced16BitPng(const unsigned char* data, size_t size);

// Decodes the PNG with the same conversions the simplified reader applies
// (gamma to sRGB, 16-bit samples scaled to 8 bits, grey widened to colour,
// transparency kept as alpha), so both readers give the same pixels for one
// picture. Gives Format_BGR888, or Format_ARGB32 when the file holds alpha
// or transparency. Raises Exception naming the file when it does not
// decode: the source's reason where its reads came short or failed.
QImage DecodePngByRows(PictureFileSource& file);
