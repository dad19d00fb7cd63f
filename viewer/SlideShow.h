#pragma once
// The slide show runs exactly while the main window's Timer1 is enabled.
// Meanwhile the picture inputs, stepping, deleting and the output tasks are
// refused, each with its own text.
#include <QString>

// True, after showing text in a "確認" box, while the slide show runs.
bool RefusedDuringSlideShow(const QString& text);
