// One picture load as the program does it for the extension: the format's
// class reads the file, and the main picture takes over its pixels.
#include "FuzzFile.h"

#include "Bitmap.h"
#include "Exception.h"
#include "GifImage.h"
#include "JpegImage.h"
#include "PngImage.h"
#include "WicImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = InputAsFile(data, size, QStringLiteral(GS_FUZZ_EXTENSION));
    try {
        GS_FUZZ_PICTURE picture;
        picture.LoadFromFile(path);
        TBitmap shown;
        shown.SetImage(picture.Image());
        shown.SetPixelFormat(pf24bit);
    } catch (const Exception&) {
        // A file that does not decode: the program shows this error.
    }
    return 0;
}
