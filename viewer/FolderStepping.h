#pragma once
// Moving through the pictures of the current file's folder: what stepping,
// the slide show and deleting share. Each finds its way with FileSearch,
// which lists the folder anew every time.

// Nothing is current, or the clipboard picture: stepping, the slide show and
// deleting then do nothing.
bool NoPictureFileCurrent();

// After FileSearch has moved CurrentFile: loads and shows that picture, or,
// when the folder has no picture left, empties Image1 and rebuilds the
// caption without a file (bmp0 keeps the last picture, so the view controls
// still render it).
void ShowSteppedPicture();
