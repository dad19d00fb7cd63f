#pragma once
// TPngImage: a picture read from and written to PNG files through libpng.
// Reads every colour type and bit depth (palette, grey, 16 bits, interlaced,
// with transparency, which is shown over white); writes 24-bit colour.
#include "Bitmap.h"

class TPngImage : public TBitmap {
public:
    // The zlib compression level, 0 (stored) to 9 (smallest); values outside
    // are held to the nearest end.
    int CompressionLevel() const { return level_; }
    void SetCompressionLevel(int level);

    void LoadFromFile(const QString& fileName) override;
    void SaveToFile(const QString& fileName) const override;

private:
    int level_ = 7;
};
