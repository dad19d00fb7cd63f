#include "FileDecoding.h"

#include "Bitmap.h"
#include "FrameSize.h"
#include "GifImage.h"
#include "JpegImage.h"
#include "JpgOrientation.h"
#include "PngImage.h"
#include "SourceType.h"
#include "WicImage.h"

#include <memory>

namespace {

// Decodes with a picture class of its own and hands the result to `into`;
// the format object lives only for this one load, failed or not. Its pixels
// are already in the bitmap's format, so `into` takes them over as they are
// (Assign would copy the whole picture once more just before the format
// object goes away).
template <class Picture> void LoadThrough(const QString& path, TBitmap& into) {
    auto picture = std::make_unique<Picture>();
    picture->LoadFromFile(path);
    into.SetImage(picture->Image());
}

// Turns the picture as the camera's orientation tag says it was held.
// Mirrored orientations are shown as decoded.
void TurnUpright(const QString& path, TBitmap& picture) {
    switch (GetJpgDir(path)) {
    case 8: Rotate90(&picture, &picture, TurnLeft); break;
    case 6: Rotate90(&picture, &picture, TurnRight); break;
    case 3: Rotate90(&picture, &picture, Turn180); break;
    default: break;
    }
}

}  // namespace

void DecodePictureFile(int srcType, const QString& path, TBitmap& into) {
    switch (srcType) {
    case SrcBmp: into.LoadFromFile(path); break;
    case SrcJpg:
        LoadThrough<TJPEGImage>(path, into);
        TurnUpright(path, into);
        break;
    case SrcTif: LoadThrough<TWICImage>(path, into); break;
    case SrcGif: LoadThrough<TGIFImage>(path, into); break;
    case SrcPng: LoadThrough<TPngImage>(path, into); break;
    default: break;
    }
}
