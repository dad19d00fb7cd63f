#pragma once
// Reads the Exif orientation (TIFF tag 274) a camera recorded in a JPEG file,
// so the loader can turn the decoded picture upright.
#include <QString>

// The orientation 1..8 found in IFD0 of the file's Exif APP1 segments (a
// later segment with a valid entry wins), or 0 when the file cannot be read
// or holds no valid orientation entry. The path is opened as it stands.
int GetJpgDir(const QString& path);
