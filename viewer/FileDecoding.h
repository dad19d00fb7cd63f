#pragma once
// Decoding a picture file by its source type, with the picture classes of
// the platform layer; what a load for display and a decode ahead of it share.
#include <QString>

class TBitmap;

// Decodes the picture file `path` of source type 2..6 into `into`, turning a
// JPEG upright by its Exif orientation; other types leave `into` alone. Runs
// on any thread. A picture that does not decode raises Exception.
void DecodePictureFile(int srcType, const QString& path, TBitmap& into);
