#pragma once
// Small pictures and a clean set of view globals for the engine tests.
#include "ImgCnv.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <vector>

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline std::unique_ptr<TBitmap> MakePicture(int w, int h,
                                            const std::function<Rgb(int, int)>& colour) {
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetPixelFormat(pf24bit);
    bmp->SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        unsigned char* row = bmp->ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const Rgb c = colour(x, y);
            row[3 * x] = static_cast<unsigned char>(c.b);
            row[3 * x + 1] = static_cast<unsigned char>(c.g);
            row[3 * x + 2] = static_cast<unsigned char>(c.r);
        }
    }
    return bmp;
}

inline std::unique_ptr<TBitmap> FlatPicture(int w, int h, Rgb c) {
    return MakePicture(w, h, [c](int, int) { return c; });
}

// Every channel of every pixel drawn from a fixed seed.
inline std::unique_ptr<TBitmap> NoisePicture(int w, int h, unsigned seed = 1) {
    std::mt19937 random(seed);
    return MakePicture(w, h, [&](int, int) {
        return Rgb{int(random() % 256), int(random() % 256), int(random() % 256)};
    });
}

inline Rgb PixelAt(const TBitmap& bmp, int x, int y) {
    const unsigned char* p = bmp.ScanLine(y) + 3 * x;
    return {p[2], p[1], p[0]};
}

inline std::vector<unsigned char*> Rows(TBitmap& bmp) {
    std::vector<unsigned char*> rows;
    for (int y = 0; y < bmp.Height(); ++y)
        rows.push_back(bmp.ScanLine(y));
    return rows;
}

// The picture's pixel bytes row after row, without the row padding.
inline std::vector<unsigned char> PixelBytes(const TBitmap& bmp) {
    std::vector<unsigned char> bytes;
    for (int y = 0; y < bmp.Height(); ++y)
        bytes.insert(bytes.end(), bmp.ScanLine(y), bmp.ScanLine(y) + 3 * bmp.Width());
    return bytes;
}

inline std::unique_ptr<TBitmap> Frame(int w, int h) {
    return FlatPicture(w, h, {1, 2, 3});
}

// Every vector form this processor runs, the plain one first, so that a
// test can force each and compare their bytes.
inline std::vector<VectorForm> FormsOfThisMachine() {
    std::vector<VectorForm> forms{VectorForm::Plain};
    for (VectorForm f : {VectorForm::Avx2, VectorForm::Avx512})
        if (f <= WidestVectorForm())
            forms.push_back(f);
    return forms;
}

inline const char* FormName(VectorForm form) {
    switch (form) {
    case VectorForm::Plain: return "plain";
    case VectorForm::Avx2: return "AVX2";
    case VectorForm::Avx512: return "AVX-512";
    }
    return "?";
}

// Puts every global the engine reads back to its start value (and one worker
// unless a test asks for more), and restores the worker count afterwards.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitEngineGlobals();
        SetFrameFitQuery(nullptr);
        SetEngineWorkers(1);
        AllowVectorPasses(true);
    }
    void TearDown() override {
        SetEngineWorkers(0);
        AllowVectorPasses(true);
        SetFrameFitQuery(nullptr);
        FreeEngineGlobals();
    }
};
