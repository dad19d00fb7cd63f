#include "TiffRaster.h"

#include "CieLab.h"

namespace {

uint32_t PackRgba(Rgb8 colour) {
    return uint32_t(colour.red) | uint32_t(colour.green) << 8 | uint32_t(colour.blue) << 16 |
           0xFF000000u;
}

Rgb8 LabColour(const uint8_t* sample) {
    return LabToSrgb(sample[0] * 100.0 / 255.0, int8_t(sample[1]), int8_t(sample[2]));
}

Rgb8 LabColour(const uint16_t* sample) {
    return LabToSrgb(sample[0] * 100.0 / 65535.0, int16_t(sample[1]) / 256.0,
                     int16_t(sample[2]) / 256.0);
}

// CIELab samples come three a pixel, interleaved: with 8 bits L* 0..255 and
// a*, b* signed; with 16 bits L* 0..65535 and a*, b* signed in 1/256 units.
// `fromSkew` and `toSkew` are the pixels to pass over after each row.
template <typename Sample>
void PutLab(uint32_t* to, const Sample* from, uint32_t width, uint32_t height, int32_t fromSkew,
            int32_t toSkew) {
    for (; height > 0; --height) {
        for (uint32_t x = 0; x < width; ++x, from += 3)
            *to++ = PackRgba(LabColour(from));
        to += toSkew;
        from += 3 * fromSkew;
    }
}

// Stands in for libtiff's routine that puts a block of CIELab pixels into
// the raster.
void PutLabPixels(TIFFRGBAImage* image, uint32_t* to, uint32_t, uint32_t, uint32_t width,
                  uint32_t height, int32_t fromSkew, int32_t toSkew, unsigned char* from) {
    if (image->bitspersample == 16)
        PutLab(to, reinterpret_cast<const uint16_t*>(from), width, height, fromSkew, toSkew);
    else
        PutLab(to, reinterpret_cast<const uint8_t*>(from), width, height, fromSkew, toSkew);
}

}  // namespace

bool ReadStoredRgba(TIFF* tiff, uint32_t width, uint32_t height, uint32_t* raster) {
    char refusal[1024];
    TIFFRGBAImage image;
    if (!TIFFRGBAImageBegin(&image, tiff, 1, refusal))
        return false;
    // Asking for the stored orientation turns off libtiff's flips, which
    // cover only orientations 1 to 4.
    image.req_orientation = image.orientation;
    if (image.photometric == PHOTOMETRIC_CIELAB && image.isContig)
        image.put.contig = PutLabPixels;
    const bool read = TIFFRGBAImageGet(&image, raster, width, height) != 0;
    TIFFRGBAImageEnd(&image);
    return read;
}

int TiffOrientation(TIFF* tiff) {
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    return orientation;
}
