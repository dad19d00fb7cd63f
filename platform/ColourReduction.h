#pragma once
// Reducing a 24-bit picture to a palette of at most 256 colours, as a GIF
// file holds, at the full 8 bits a channel.
//
// The palette is chosen by cutting the picture's colours into boxes, each
// time cutting the box whose cut takes away the most squared error, then
// refined by a few rounds of k-means. The colours are counted one by one
// when the picture has at most 262144 of them, otherwise in cells of
// 4 x 4 x 4 colours that keep the exact sums of their pixels, so that a
// palette colour is the mean of its pixels as they are, not of coarsened
// values. A picture of 256 colours or fewer gets exactly its own colours.
//
// Every pixel then takes its nearest palette colour (squared distance in
// RGB, the lowest index on a tie), without dithering: dithering raises the
// mean error, sprinkles noise over flat areas and gradients alike, and makes
// the file larger, since GIF's compression finds fewer repeats. The result
// depends on the pixels alone: the same picture gives the same palette and
// indices every time.
#include <QImage>

#include <vector>

struct PaletteEntry {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// At most 256 colours for a 24-bit picture (QImage::Format_BGR888); none
// for a picture without pixels.
std::vector<PaletteEntry> ChoosePalette(const QImage& picture);

// Writes the index of each pixel's nearest palette colour into indices
// (width x height entries, row after row); the palette holds 1 to 256
// colours.
void MapToPalette(const QImage& picture, const std::vector<PaletteEntry>& palette,
                  unsigned char* indices);
