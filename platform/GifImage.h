#pragma once
// TGIFImage: a picture read from and written to GIF files through giflib.
// Reads the first frame (transparent pixels show white); writes one frame
// with a palette of at most 256 colours: the picture's own colours when it
// has no more, otherwise a reduction at 8 bits a channel (ColourReduction.h).
#include "Bitmap.h"

class TGIFImage : public TBitmap {
public:
    void LoadFromFile(const QString& fileName) override;
    void SaveToFile(const QString& fileName) const override;
};
