#pragma once
// Pictures of noise for the tests: nothing in them a codec can compress
// away, so files of them are about as large as their pixels.
#include <QImage>

// A w x h picture in the program's own pixel format (BGR888) whose bytes come
// from one fixed run of a generator: the same noise in every run, no two rows
// alike, nothing a codec could compress away.
inline QImage NoiseImage(int w, int h) {
    QImage image(w, h, QImage::Format_BGR888);
    quint64 state = 0x9E3779B97F4A7C15u;
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        for (int i = 0; i < 3 * w; i += 8) {
            // xorshift64*: eight bytes a step.
            state ^= state >> 12;
            state ^= state << 25;
            state ^= state >> 27;
            const quint64 value = state * 0x2545F4914F6CDD1Du;
            for (int k = 0; k < 8 && i + k < 3 * w; ++k)
                row[i + k] = static_cast<uchar>(value >> (8 * k));
        }
    }
    return image;
}
