#pragma once
// TBitmap: the program's one picture type. The pixels live in a QImage of
// format BGR888: three bytes a pixel in the order blue, green, red, rows
// aligned to four bytes, the byte layout the program's pixel code expects of
// a 24-bit bitmap. (Qt converts this format when it paints it or puts it on
// the clipboard; the layout is chosen for the pixel code, not for those.)
#include <QImage>

enum TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    virtual ~TBitmap() = default;

    int Width() const { return image_.isNull() ? emptyWidth_ : image_.width(); }
    int Height() const { return image_.isNull() ? emptyHeight_ : image_.height(); }
    // A change of size keeps the pixels that stay inside; a size equal to the
    // present one keeps the buffer as it is, so frames of equal size reuse
    // their memory between renders. A picture with one side 0 holds no
    // pixels but keeps the other side, so setting the width and then the
    // height of a new bitmap gives both.
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);

    // Every picture is held as 24 bits a pixel; asking for that format is
    // always satisfied, other formats are not offered.
    TPixelFormat PixelFormat() const { return pf24bit; }
    void SetPixelFormat(TPixelFormat format);

    // Address of the first byte of row r (0 = top row).
    unsigned char* ScanLine(int row) { return image_.scanLine(row); }
    const unsigned char* ScanLine(int row) const { return image_.constScanLine(row); }

    // Copies the pixels of any picture: the file-format classes derive from
    // TBitmap, so this is also the assignment to and from a TJPEGImage,
    // TPngImage, TWICImage or TGIFImage.
    void Assign(const TBitmap* source);
    bool Empty() const { return image_.isNull(); }

    // Reads or writes the picture in the file format of the class: a Windows
    // bitmap (BMP) here, the codec's own format in the derived classes. A
    // file that does not decode raises Exception naming the file and the
    // reason, and leaves the picture as it was. A save replaces the file
    // only once the whole picture has been written.
    virtual void LoadFromFile(const QString& fileName);
    virtual void SaveToFile(const QString& fileName) const;

    // The Qt side of the picture, for the display, the clipboard and codecs.
    const QImage& Image() const { return image_; }
    // Takes any QImage and converts it to the bitmap's own format; a picture
    // handed over (std::move) that no one else holds is converted in its own
    // memory.
    void SetImage(QImage image);

private:
    QImage image_;
    // The sides of a picture without pixels.
    int emptyWidth_ = 0;
    int emptyHeight_ = 0;
};
