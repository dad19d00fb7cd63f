#include "ColourReduction.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t kMostColours = 256;

// Rounds of k-means after the cuts, fewer when the palette settles earlier:
// each round lowers the error a little less than the one before, and past
// eight the gain is no longer visible.
constexpr int kRefinements = 8;

// Histogram cells of 4 x 4 x 4 colours (6 bits a channel).
constexpr int kCellCount = 1 << 18;
int CellOf(int red, int green, int blue) {
    return (red >> 2) << 12 | (green >> 2) << 6 | blue >> 2;
}
// The place of a colour among the 64 of its cell.
int PlaceInCell(int red, int green, int blue) {
    return (red & 3) << 4 | (green & 3) << 2 | (blue & 3);
}

// Up to this many colours are counted one by one, which takes a second pass
// over the pixels; pictures of more colours are cut along their cells.
constexpr uint64_t kMostExactColours = kCellCount;

template <typename Visit> void ForEachPixel(const QImage& picture, Visit visit) {
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* bgr = picture.constScanLine(y);
        for (int x = 0; x < width; ++x, bgr += 3)
            visit(bgr[2], bgr[1], bgr[0]);
    }
}

using Colour = std::array<double, 3>;  // red, green, blue

// Pixels taken together: how many and the sums of their channels.
struct Totals {
    uint64_t count = 0;
    std::array<uint64_t, 3> sum{};

    void Add(const Totals& other) {
        count += other.count;
        for (int c = 0; c < 3; ++c)
            sum[c] += other.sum[c];
    }
    Totals Less(const Totals& other) const {
        Totals rest = *this;
        rest.count -= other.count;
        for (int c = 0; c < 3; ++c)
            rest.sum[c] -= other.sum[c];
        return rest;
    }
    // Rounded half up.
    PaletteEntry RoundedMean() const {
        const auto channel = [&](int c) {
            return uint8_t((2 * sum[size_t(c)] + count) / (2 * count));
        };
        return PaletteEntry{channel(0), channel(1), channel(2)};
    }
    Colour Mean() const {
        return {double(sum[0]) / double(count), double(sum[1]) / double(count),
                double(sum[2]) / double(count)};
    }
};

// What the palette is chosen from: one colour of the picture with its
// count, or one cell with its pixels' count and sums.
struct Point {
    Totals totals;
    std::array<uint8_t, 3> at{};  // the mean, rounded: where the cuts see it
};

// The picture's colours, counted one by one, or by cells if it has too many.
std::vector<Point> CountColours(const QImage& picture) {
    std::vector<Totals> cells(kCellCount);
    std::vector<uint64_t> present(kCellCount);  // a bit for each colour met in the cell
    ForEachPixel(picture, [&](int red, int green, int blue) {
        const int cell = CellOf(red, green, blue);
        Totals& totals = cells[cell];
        ++totals.count;
        totals.sum[0] += unsigned(red);
        totals.sum[1] += unsigned(green);
        totals.sum[2] += unsigned(blue);
        present[cell] |= uint64_t(1) << PlaceInCell(red, green, blue);
    });
    uint64_t distinct = 0;
    for (const uint64_t bits : present)
        distinct += unsigned(std::popcount(bits));

    std::vector<Point> points;
    if (distinct > kMostExactColours) {
        for (const Totals& totals : cells) {
            if (totals.count == 0)
                continue;
            const PaletteEntry mean = totals.RoundedMean();
            points.push_back(Point{totals, {mean.red, mean.green, mean.blue}});
        }
        return points;
    }

    // Each colour's count sits at its cell's first slot plus the number of
    // colours met before it in the cell.
    std::vector<uint32_t> firstSlot(kCellCount);
    uint32_t colourCount = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        firstSlot[size_t(cell)] = colourCount;
        colourCount += unsigned(std::popcount(present[size_t(cell)]));
    }
    cells = {};
    std::vector<uint64_t> counts(colourCount);
    ForEachPixel(picture, [&](int red, int green, int blue) {
        const int cell = CellOf(red, green, blue);
        const uint64_t before = (uint64_t(1) << PlaceInCell(red, green, blue)) - 1;
        ++counts[firstSlot[size_t(cell)] + unsigned(std::popcount(present[size_t(cell)] & before))];
    });
    points.reserve(colourCount);
    size_t slot = 0;
    for (int cell = 0; cell < kCellCount; ++cell)
        for (uint64_t bits = present[size_t(cell)]; bits != 0; bits &= bits - 1) {
            const int place = std::countr_zero(bits);
            const std::array<uint8_t, 3> colour = {
                uint8_t((cell >> 12) << 2 | place >> 4),
                uint8_t((cell >> 6 & 63) << 2 | (place >> 2 & 3)),
                uint8_t((cell & 63) << 2 | (place & 3))};
            const uint64_t count = counts[slot++];
            points.push_back(Point{
                Totals{count, {colour[0] * count, colour[1] * count, colour[2] * count}}, colour});
        }
    return points;
}

// A run of points that will become one palette colour, with its best cut.
struct Box {
    Box(size_t first, size_t last) : begin(first), end(last) {}
    size_t begin;
    size_t end;
    Totals totals;
    int axis = -1;  // the cut puts the points whose at[axis] <= below first
    int below = 0;
    double gain = 0;  // the squared error the cut takes away
};

// The squared error that splitting pixels into two groups takes away: the
// product of the counts over their sum times the squared distance of the
// two means.
double CutGain(const Totals& low, const Totals& high) {
    const Colour a = low.Mean();
    const Colour b = high.Mean();
    const double distance = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                            (a[2] - b[2]) * (a[2] - b[2]);
    return double(low.count) * double(high.count) / double(low.count + high.count) * distance;
}

void FindBestCut(Box& box, const std::vector<Point>& points) {
    std::array<std::array<Totals, 256>, 3> along{};
    box.totals = Totals{};
    for (size_t i = box.begin; i < box.end; ++i) {
        const Point& point = points[i];
        for (int axis = 0; axis < 3; ++axis)
            along[size_t(axis)][point.at[size_t(axis)]].Add(point.totals);
        box.totals.Add(point.totals);
    }
    box.axis = -1;
    box.gain = 0;
    for (int axis = 0; axis < 3; ++axis) {
        Totals low;
        for (int below = 0; below < 255; ++below) {
            low.Add(along[size_t(axis)][size_t(below)]);
            if (low.count == 0)
                continue;
            if (low.count == box.totals.count)
                break;
            const double gain = CutGain(low, box.totals.Less(low));
            if (gain > box.gain) {
                box.axis = axis;
                box.below = below;
                box.gain = gain;
            }
        }
    }
}

// Cuts the points into at most 256 boxes, always the box whose cut takes
// away the most squared error; the boxes' means.
std::vector<PaletteEntry> CutIntoBoxes(std::vector<Point>& points) {
    std::vector<Box> boxes{Box{0, points.size()}};
    FindBestCut(boxes.front(), points);
    while (boxes.size() < kMostColours) {
        // The first of equal gains: the cuts do not depend on anything else.
        const auto chosen = std::max_element(
            boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.gain < b.gain; });
        if (chosen->gain <= 0)
            break;
        const auto first = points.begin() + ptrdiff_t(chosen->begin);
        const auto middle =
            std::partition(first, points.begin() + ptrdiff_t(chosen->end),
                           [axis = size_t(chosen->axis), below = chosen->below](
                               const Point& point) { return point.at[axis] <= below; });
        Box high{size_t(middle - points.begin()), chosen->end};
        chosen->end = high.begin;
        FindBestCut(*chosen, points);
        FindBestCut(high, points);
        boxes.push_back(high);
    }
    std::vector<PaletteEntry> means;
    for (const Box& box : boxes)
        means.push_back(box.totals.RoundedMean());
    return means;
}

// Finds a colour's nearest palette colour among the few that can be
// nearest to some colour of its region (8 x 8 x 8 colours), listed the first
// time the region is met: a colour is a candidate when its distance to the
// region's nearest corner is no more than the smallest distance of any
// palette colour to the region's far corner.
class NearestColour {
public:
    explicit NearestColour(const std::vector<PaletteEntry>& palette)
        : palette_(palette), lists_(kRegionCount) {
        for (std::array<int, kMostColours>& channel : channels_)
            channel.fill(kFarAway);
        for (size_t i = 0; i < palette.size(); ++i) {
            channels_[0][i] = palette[i].red;
            channels_[1][i] = palette[i].green;
            channels_[2][i] = palette[i].blue;
        }
    }

    // The index of the nearest colour (squared distance in RGB), the lowest
    // index on a tie.
    int Find(int red, int green, int blue) {
        const size_t region = size_t(red >> 3) << 10 | size_t(green >> 3) << 5 | size_t(blue >> 3);
        if (lists_[region].count == 0)
            ListCandidates(region);
        const Listed& list = lists_[region];
        // Distance and index in one key, so that the smallest key is the
        // nearest colour with the lowest index. The lists come in fours,
        // which keeps the loop's branches predictable.
        uint32_t best = UINT32_MAX;
        const Candidate* c = candidates_.data() + list.start;
        for (uint32_t n = 0; n < list.count; n += kStep, c += kStep)
            for (int k = 0; k < kStep; ++k) {
                const int dr = red - c[k].red, dg = green - c[k].green, db = blue - c[k].blue;
                best = std::min(best, uint32_t(dr * dr + dg * dg + db * db) << 8 | c[k].index);
            }
        return int(best & 255);
    }

private:
    static constexpr int kRegionCount = 1 << 15;
    static constexpr int kStep = 4;
    // A channel value for the places the palette leaves empty: never within
    // reach of a region (its squared distances still fit an int).
    static constexpr int kFarAway = 4096;

    struct Candidate {
        int red, green, blue;
        uint32_t index;
    };
    struct Listed {
        uint32_t start = 0;
        uint32_t count = 0;  // none until listed: every region has a nearest colour
    };

    void ListCandidates(size_t region) {
        const std::array<int, 3> low = {int(region >> 10) << 3, int(region >> 5 & 31) << 3,
                                        int(region & 31) << 3};
        // Over all 256 places, the unused ones far away: a loop of fixed
        // length, which the compiler turns into vector instructions.
        std::array<int, kMostColours> nearCorner{};
        std::array<int, kMostColours> farCorner{};
        for (size_t c = 0; c < 3; ++c) {
            const std::array<int, kMostColours>& v = channels_[c];
            const int high = low[c] + 7;
            for (size_t i = 0; i < kMostColours; ++i) {
                const int outside = std::max(low[c] - v[i], 0) + std::max(v[i] - high, 0);
                const int across = std::max(v[i] - low[c], high - v[i]);
                nearCorner[i] += outside * outside;
                farCorner[i] += across * across;
            }
        }
        const int bound = *std::min_element(farCorner.begin(), farCorner.end());
        lists_[region].start = uint32_t(candidates_.size());
        for (size_t i = 0; i < palette_.size(); ++i)
            if (nearCorner[i] <= bound)
                candidates_.push_back(
                    Candidate{palette_[i].red, palette_[i].green, palette_[i].blue, uint32_t(i)});
        // A list is filled up to a multiple of kStep with its first
        // candidate again, which changes no minimum.
        while ((candidates_.size() - lists_[region].start) % kStep != 0)
            candidates_.push_back(candidates_[lists_[region].start]);
        lists_[region].count = uint32_t(candidates_.size()) - lists_[region].start;
    }

    const std::vector<PaletteEntry>& palette_;
    std::array<std::array<int, kMostColours>, 3> channels_;  // red, green, blue of each colour
    std::vector<Listed> lists_;
    std::vector<Candidate> candidates_;
};

// Rounds of k-means over the points: each point goes to its nearest
// colour, each colour moves to the mean of its points (a colour left
// without points stays where it is).
void Refine(const std::vector<Point>& points, std::vector<PaletteEntry>& palette) {
    for (int round = 0; round < kRefinements; ++round) {
        std::vector<Totals> members(palette.size());
        {
            NearestColour nearest(palette);
            for (const Point& point : points)
                members[size_t(nearest.Find(point.at[0], point.at[1], point.at[2]))].Add(
                    point.totals);
        }
        bool moved = false;
        for (size_t i = 0; i < palette.size(); ++i) {
            if (members[i].count == 0)
                continue;
            const PaletteEntry mean = members[i].RoundedMean();
            moved = moved || mean != palette[i];
            palette[i] = mean;
        }
        if (!moved)
            break;
    }
}

}  // namespace

std::vector<PaletteEntry> ChoosePalette(const QImage& picture) {
    std::vector<Point> points = CountColours(picture);
    if (points.empty())
        return {};
    std::vector<PaletteEntry> palette = CutIntoBoxes(points);
    Refine(points, palette);
    return palette;
}

void MapToPalette(const QImage& picture, const std::vector<PaletteEntry>& palette,
                  unsigned char* indices) {
    NearestColour nearest(palette);
    // Neighbouring pixels often share a colour.
    uint32_t previous = UINT32_MAX;
    unsigned char index = 0;
    ForEachPixel(picture, [&](int red, int green, int blue) {
        const uint32_t key = uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
        if (key != previous) {
            index = uint8_t(nearest.Find(red, green, blue));
            previous = key;
        }
        *indices++ = index;
    });
}
