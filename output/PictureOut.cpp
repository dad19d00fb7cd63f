// Writing the rendered picture of the main window by file format, or to the
// clipboard.
#include "Unit2.h"

#include "ConfirmBox.h"
#include "SDIMAIN.h"
#include "SourceType.h"

#include "Clipboard.h"
#include "GifImage.h"
#include "JpegImage.h"
#include "PngImage.h"
#include "WicImage.h"

#include <memory>

namespace {

// The picture object that writes one format, set up from the settings.
std::unique_ptr<TBitmap> FormatWriter(SourceType type) {
    switch (type) {
    case SrcJpg: {
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->SetCompressionQuality(Form2Jpeg);
        return jpeg;
    }
    case SrcTif: {
        auto tiff = std::make_unique<TWICImage>();
        tiff->SetImageFormat(wifTiff);
        return tiff;
    }
    case SrcGif: return std::make_unique<TGIFImage>();
    case SrcPng: {
        auto png = std::make_unique<TPngImage>();
        png->SetCompressionLevel(Form2Png);
        return png;
    }
    default: return std::make_unique<TBitmap>();  // BMP, 24 bits a pixel
    }
}

}  // namespace

void ImgOut(const QString& file) {
    const TBitmap* rendered = SDIAppForm->Image1->Picture()->Bitmap();
    const SourceType type = SourceTypeOfName(file);
    if (type == SrcClipboard) {
        Clipboard()->Assign(rendered);
        return;
    }
    if (type == NoSourceType) {
        Confirm(QStringLiteral("保存画像がbmp,jpg,tif,gif,pngではありません。"));
        return;
    }
    // The writer holds the picture as a value of its own, shared with Image1
    // until either side changes it: a frame of 10000 x 10000 is 300 MB, and
    // the encoders need memory of their own beside it.
    const std::unique_ptr<TBitmap> writer = FormatWriter(type);
    writer->SetImage(rendered->Image());
    writer->SaveToFile(file);
}

QString GetOutFile(int filterIndex, const QString& name) {
    // The save dialog lists the file types in the order of the source types
    // after the clipboard: BMP is entry 1, PNG entry 5.
    if (filterIndex < 1 || filterIndex > 5)
        return QString();
    return name + ExtensionOfSourceType(SourceType(filterIndex + 1));
}
