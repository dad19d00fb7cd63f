#include "PictureSamples.h"

#include "Bitmap.h"
#include "ColourReduction.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

using Rgb = std::tuple<int, int, int>;

// A 24-bit picture of the given colours, row after row.
QImage PictureOf(int width, int height, const std::vector<Rgb>& colours) {
    QImage picture(width, height, QImage::Format_BGR888);
    size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++i) {
            const auto [red, green, blue] = colours[i];
            unsigned char* p = picture.scanLine(y) + 3 * x;
            p[0] = uchar(blue);
            p[1] = uchar(green);
            p[2] = uchar(red);
        }
    return picture;
}

std::vector<Rgb> PixelsOf(const QImage& picture) {
    std::vector<Rgb> pixels;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const unsigned char* p = picture.constScanLine(y) + 3 * x;
            pixels.emplace_back(p[2], p[1], p[0]);
        }
    return pixels;
}

int Distance(const PaletteEntry& entry, const Rgb& colour) {
    const auto [red, green, blue] = colour;
    return (entry.red - red) * (entry.red - red) + (entry.green - green) * (entry.green - green) +
           (entry.blue - blue) * (entry.blue - blue);
}

std::vector<unsigned char> Mapped(const QImage& picture, const std::vector<PaletteEntry>& palette) {
    std::vector<unsigned char> indices(size_t(picture.width()) * size_t(picture.height()));
    MapToPalette(picture, palette, indices.data());
    return indices;
}

// Each pixel's index names its nearest palette colour, the lowest index
// among equally near ones; the first pixel that does not, if any.
testing::AssertionResult EveryPixelTakesItsNearest(const QImage& picture,
                                                   const std::vector<PaletteEntry>& palette) {
    const std::vector<Rgb> pixels = PixelsOf(picture);
    const std::vector<unsigned char> indices = Mapped(picture, palette);
    for (size_t p = 0; p < pixels.size(); ++p) {
        size_t nearest = 0;
        for (size_t i = 1; i < palette.size(); ++i)
            if (Distance(palette[i], pixels[p]) < Distance(palette[nearest], pixels[p]))
                nearest = i;
        if (indices[p] != nearest) {
            const auto [red, green, blue] = pixels[p];
            return testing::AssertionFailure()
                   << "pixel " << p << " (" << red << ", " << green << ", " << blue
                   << ") took entry " << int(indices[p]) << " instead of " << nearest;
        }
    }
    return testing::AssertionSuccess();
}

// Mean absolute error a channel of the mapped picture.
double MeanError(const QImage& picture, const std::vector<PaletteEntry>& palette) {
    const std::vector<Rgb> pixels = PixelsOf(picture);
    const std::vector<unsigned char> indices = Mapped(picture, palette);
    double total = 0;
    for (size_t p = 0; p < pixels.size(); ++p) {
        const auto [red, green, blue] = pixels[p];
        const PaletteEntry& entry = palette[indices[p]];
        total +=
            std::abs(entry.red - red) + std::abs(entry.green - green) + std::abs(entry.blue - blue);
    }
    return total / (3.0 * double(pixels.size()));
}

std::set<Rgb> ColoursOf(const std::vector<PaletteEntry>& palette) {
    std::set<Rgb> colours;
    for (const PaletteEntry& entry : palette)
        colours.emplace(entry.red, entry.green, entry.blue);
    return colours;
}

std::vector<Rgb> DistinctColours(int n) {
    std::vector<Rgb> colours;
    for (int i = 0; i < n; ++i) {
        const QColor c = DistinctColour(i);
        colours.emplace_back(c.red(), c.green(), c.blue());
    }
    return colours;
}

}  // namespace

TEST(ColourReduction, EveryPixelTakesItsNearestPaletteColour) {
    // Random colours, and every mix of values on both sides of the borders
    // 8 apart (and the ends of the range), where a colour's neighbourhood
    // changes; an odd width, so that rows carry padding.
    std::mt19937 random(7);
    const auto channel = [&] { return int(random() % 256); };
    std::vector<Rgb> colours;
    const int edges[] = {0, 1, 7, 8, 15, 16, 119, 120, 127, 128, 247, 248, 254, 255};
    for (const int r : edges)
        for (const int g : edges)
            for (const int b : edges)
                colours.emplace_back(r, g, b);
    while (colours.size() % 101 != 0 || colours.size() < 6000)
        colours.emplace_back(channel(), channel(), channel());
    const QImage picture = PictureOf(101, int(colours.size() / 101), colours);

    const auto randomPalette = [&](int size) {
        std::vector<PaletteEntry> palette;
        for (int i = 0; i < size; ++i)
            palette.push_back(PaletteEntry{uchar(channel()), uchar(channel()), uchar(channel())});
        return palette;
    };
    // A grid of 216 colours 51 apart, with the midpoints between them among
    // the pixels' colours: ties, which the lowest index must win.
    std::vector<PaletteEntry> grid;
    for (int r = 255; r >= 0; r -= 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                grid.push_back(PaletteEntry{uchar(r), uchar(g), uchar(b)});
    std::vector<PaletteEntry> repeated = randomPalette(100);
    repeated.insert(repeated.end(), repeated.begin(), repeated.end());  // every colour twice
    struct Case {
        const char* name;
        std::vector<PaletteEntry> palette;
    };
    const std::vector<Case> cases = {
        {"one colour", {PaletteEntry{200, 10, 90}}},
        {"two opposite corners", {PaletteEntry{0, 0, 0}, PaletteEntry{255, 255, 255}}},
        {"seven random", randomPalette(7)},
        {"256 random", randomPalette(256)},
        {"256 close together",
         [] {
             std::vector<PaletteEntry> close;
             for (int i = 0; i < 256; ++i)
                 close.push_back(
                     PaletteEntry{uchar(120 + i % 8), uchar(120 + i / 8 % 8), uchar(120 + i / 64)});
             return close;
         }()},
        {"grid with ties", grid},
        // (7, 7, 7), the corner of its region farthest from (0, 0, 0), is as
        // near to (14, 14, 14) as to (0, 0, 0).
        {"tie on a region's corner", {PaletteEntry{14, 14, 14}, PaletteEntry{0, 0, 0}}},
        {"repeated entries", repeated},
    };
    std::vector<Rgb> midpoints = {{7, 7, 7}};
    for (int v = 25; v < 255; v += 51)
        midpoints.emplace_back(v, v + 1, 255 - v);
    const QImage ties = PictureOf(int(midpoints.size()), 1, midpoints);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(EveryPixelTakesItsNearest(picture, c.palette));
        EXPECT_TRUE(EveryPixelTakesItsNearest(ties, c.palette));
    }
}

TEST(ColourReduction, APhotoLikePictureStaysCloseToItsColours) {
    TBitmap photo;
    FillPhotoLike(photo, 192, 128);
    const std::vector<PaletteEntry> palette = ChoosePalette(photo.Image());
    EXPECT_EQ(palette.size(), 256u);
    // Reducing on 5 bits a channel, as giflib does, leaves 8.5 a channel on
    // this picture.
    EXPECT_LT(MeanError(photo.Image(), palette), 5.5);
    EXPECT_TRUE(EveryPixelTakesItsNearest(photo.Image(), palette));
    // Every palette colour is used: none is wasted on a copy of another or
    // left where no pixel is.
    const std::vector<unsigned char> indices = Mapped(photo.Image(), palette);
    EXPECT_EQ(std::set<unsigned char>(indices.begin(), indices.end()).size(), palette.size());
    EXPECT_EQ(ColoursOf(palette).size(), palette.size());
    EXPECT_EQ(ChoosePalette(photo.Image()), palette);
}

TEST(ColourReduction, APictureOfAtMost256ColoursGetsExactlyItsOwnColours) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<Rgb> colours;
    };
    std::vector<Rgb> two;
    for (int i = 0; i < 12; ++i)
        two.push_back(i % 3 == 0 ? Rgb{0, 0, 1} : Rgb{0, 0, 0});
    std::vector<Rgb> close;  // all 64 colours of one small cube, and one far away
    for (int i = 0; i < 64; ++i)
        close.emplace_back(100 + i % 4, 100 + i / 4 % 4, 100 + i / 16);
    close.emplace_back(3, 250, 3);
    const std::vector<Case> cases = {
        {"one pixel", 1, 1, {{17, 34, 51}}},
        {"one colour", 5, 3, std::vector<Rgb>(15, Rgb{255, 255, 255})},
        {"two colours one step apart", 4, 3, two},
        {"65 colours, 64 side by side", 65, 1, close},
        {"256 colours in a column", 1, 256, DistinctColours(256)},
        {"256 colours in a square", 16, 16, DistinctColours(256)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = PictureOf(c.width, c.height, c.colours);
        const std::vector<PaletteEntry> palette = ChoosePalette(picture);
        EXPECT_EQ(palette.size(), ColoursOf(palette).size());
        EXPECT_EQ(ColoursOf(palette), std::set<Rgb>(c.colours.begin(), c.colours.end()));
        EXPECT_EQ(MeanError(picture, palette), 0.0);
    }
    EXPECT_TRUE(ChoosePalette(QImage(0, 0, QImage::Format_BGR888)).empty());
}

TEST(ColourReduction, BeyondTheLimitThePaletteIsFullAndKeepsMostColoursExact) {
    struct Case {
        const char* name;
        int width;
        int height;
        int colours;
        size_t leastExact;  // how many of the picture's colours the palette holds exactly
    };
    // 257 colours: only the two nearest share an entry. 300 in a row or a
    // column: 44 merges at most, each into a shared entry.
    for (const Case c :
         {Case{"257 colours", 257, 1, 257, 255}, Case{"300 in a row", 300, 1, 300, 212},
          Case{"300 in a column", 1, 300, 300, 212},
          Case{"301 in a row, padded", 301, 1, 301, 211}}) {
        SCOPED_TRACE(c.name);
        const std::vector<Rgb> colours = DistinctColours(c.colours);
        const QImage picture = PictureOf(c.width, c.height, colours);
        const std::vector<PaletteEntry> palette = ChoosePalette(picture);
        EXPECT_EQ(palette.size(), 256u);
        const std::set<Rgb> theirs(colours.begin(), colours.end());
        const std::set<Rgb> kept = ColoursOf(palette);
        std::vector<Rgb> exact;
        std::set_intersection(theirs.begin(), theirs.end(), kept.begin(), kept.end(),
                              std::back_inserter(exact));
        EXPECT_GE(exact.size(), c.leastExact);
        EXPECT_TRUE(EveryPixelTakesItsNearest(picture, palette));
    }
}
