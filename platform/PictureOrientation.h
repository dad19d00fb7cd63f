#pragma once
// The eight orientations a TIFF or Exif tag gives a stored picture.
#include <QImage>

// The picture as it is meant to be seen, from the picture as stored under
// `orientation` (1 upright, 2 mirrored left to right, 3 turned by 180
// degrees, 4 mirrored top to bottom, 5 mirrored along the falling diagonal,
// 6 stored turned left, 7 mirrored along the rising diagonal, 8 stored
// turned right). 5 to 8 exchange width and height; any other value leaves
// the picture as stored.
QImage Upright(QImage stored, int orientation);
