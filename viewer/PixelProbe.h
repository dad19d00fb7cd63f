#pragma once
// Source pixels (x to the right, y downward, in pixels of bmp0) under the
// last press on the picture and under the last release that ended a drag.
extern int sX, sY;
extern int eX, eY;
