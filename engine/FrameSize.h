#pragma once
// The frame that holds a turned picture, and turns by quarters and mirrors.
#include "Bitmap.h"

#include <functional>

// The frame fit is chosen on the main window; the engine asks through this
// query at every call of CnvSize. It answers true for the inner fit. Until
// one is installed (or after an empty one is installed) the fit is outer.
void SetFrameFitQuery(std::function<bool()> innerChosen);

// Size of the frame that holds a w x h picture turned by the angle at zoom
// 100: the box around it (outer fit) or the largest rectangle of the
// picture's proportions inside it (inner fit).
void CnvSize(double degrees, int w, int h, int* frameW, int* frameH);

// Turn types of Rotate90; any other value copies the picture.
enum { TurnLeft = 1, TurnRight = 2, Turn180 = 3, MirrorTopBottom = 4, MirrorLeftRight = 5 };

// Writes into dst the picture src turned or mirrored; src and dst may be the
// same bitmap.
void Rotate90(TBitmap* src, TBitmap* dst, int turnType);
