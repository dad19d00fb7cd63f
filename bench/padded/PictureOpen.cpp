// Opens one picture file the way the program opens the file named on its
// command line (decoded ahead on a thread of its own, then taken into the
// source picture once the file is seen to hold what was decoded), for
// bench/padded_open.py, which runs it in a fresh process for every figure.
//
//   picture_open open FILE      prints the picture's width and height
//   picture_open make FOLDER    writes the pictures the benchmark pads:
//                               photo.jpg and photo.png (400 x 300) and
//                               frame.gif (one 2000 x 1500 frame)
#include "DecodeReuse.h"
#include "EngineGlobals.h"
#include "Exception.h"
#include "FileDecoding.h"
#include "GifImage.h"
#include "JpegImage.h"
#include "PngImage.h"
#include "SourceType.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

int Open(const QString& path) {
    InitEngineGlobals();
    DecodeAhead(path);
    try {
        if (!TakeDecodedPicture(path))
            DecodePictureFile(SourceTypeOfName(path), path, *bmp0);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    std::printf("%d x %d\n", bmp0->Width(), bmp0->Height());
    FreeEngineGlobals();
    return 0;
}

// Smooth colour gradients with a little grain, as a photograph has.
void FillPhoto(TBitmap& picture, int width, int height) {
    picture.SetSize(width, height);
    std::mt19937 random(5);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = picture.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const int grain = int(random() % 9) - 4;
            row[3 * x] = static_cast<unsigned char>(
                std::clamp(int(128 + 100 * std::sin(x * 0.031 + y * 0.017)) + grain, 0, 255));
            row[3 * x + 1] =
                static_cast<unsigned char>(std::clamp(y * 255 / height + grain, 0, 255));
            row[3 * x + 2] =
                static_cast<unsigned char>(std::clamp(x * 255 / width + grain, 0, 255));
        }
    }
}

// Noise of 256 colours: no more than a GIF's palette, compressed hardly at
// all, so that each frame takes about 4 MB.
void FillNoise(TBitmap& picture, int width, int height) {
    picture.SetSize(width, height);
    std::mt19937 random(9);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = picture.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const unsigned colour = random() % 256;
            row[3 * x] = static_cast<unsigned char>(colour);
            row[3 * x + 1] = static_cast<unsigned char>(colour * 7);
            row[3 * x + 2] = static_cast<unsigned char>(255 - colour);
        }
    }
}

int Make(const QString& folder) {
    const QDir dir(folder);
    TBitmap photo;
    FillPhoto(photo, 400, 300);
    TJPEGImage jpeg;
    jpeg.Assign(&photo);
    jpeg.SaveToFile(dir.filePath(QStringLiteral("photo.jpg")));
    TPngImage png;
    png.Assign(&photo);
    png.SaveToFile(dir.filePath(QStringLiteral("photo.png")));
    TBitmap noise;
    FillNoise(noise, 2000, 1500);
    TGIFImage gif;
    gif.Assign(&noise);
    gif.SaveToFile(dir.filePath(QStringLiteral("frame.gif")));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("open"))
        return Open(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == QLatin1String("make"))
        return Make(arguments[2]);
    std::fprintf(stderr, "usage: picture_open open FILE | make FOLDER\n");
    return 2;
}
