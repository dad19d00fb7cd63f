#pragma once
// libtiff's RGBA reader, used so that every picture comes out as stored and
// in true colour; the orientation is left to PictureOrientation.h.
#include <cstdint>

#include <tiffio.h>

// Fills `raster` (width x height 32-bit words, red in the low byte, alpha
// premultiplied) with the picture's rows in the order they are stored, the
// orientation tag not applied. CIELab pictures are converted under the D65
// white point of sRGB (libtiff's own conversion assumes D50, which tints
// white yellow). False when the data is damaged.
bool ReadStoredRgba(TIFF* tiff, uint32_t width, uint32_t height, uint32_t* raster);

// The orientation tag, 1 (upright) when there is none.
int TiffOrientation(TIFF* tiff);
