// The Exif orientation reader on any file named as a JPEG.
#include "FuzzFile.h"

#include "JpgOrientation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int orientation = GetJpgDir(InputAsFile(data, size, QStringLiteral(".jpg")));
    if (orientation < 0 || orientation > 8)
        std::abort();
    return 0;
}
