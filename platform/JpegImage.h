#pragma once
// TJPEGImage: a picture read from and written to JPEG files through
// libjpeg-turbo. Reads baseline and progressive files in colour, greyscale
// and CMYK/YCCK; writes colour, baseline JPEG.
#include "Bitmap.h"

class TJPEGImage : public TBitmap {
public:
    // 1 (smallest file) to 100 (best picture), handed to the encoder as it
    // stands; values outside are held to the nearest end.
    int CompressionQuality() const { return quality_; }
    void SetCompressionQuality(int quality);

    void LoadFromFile(const QString& fileName) override;
    void SaveToFile(const QString& fileName) const override;

private:
    int quality_ = 90;
};
