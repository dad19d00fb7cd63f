#include "PictureOrientation.h"

#include <QTransform>

namespace {

// Qt turns by whole quarters exactly, pixel for pixel.
QImage TurnedRight(const QImage& picture) {
    return picture.transformed(QTransform().rotate(90));
}

}  // namespace

// The picture is taken by value so that a mirror, or no change at all,
// needs no second copy of a picture held by no one else.
QImage Upright(QImage stored, int orientation) {
    switch (orientation) {
    case 2: return std::move(stored).mirrored(true, false);
    case 3: return std::move(stored).mirrored(true, true);
    case 4: return std::move(stored).mirrored(false, true);
    case 5: return TurnedRight(stored).mirrored(true, false);
    case 6: return TurnedRight(stored);
    case 7: return TurnedRight(stored).mirrored(false, true);
    case 8: return stored.transformed(QTransform().rotate(270));
    default: return stored;
    }
}
