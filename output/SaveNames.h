#pragma once
// The names a save composes: the typed name without its picture extension,
// the preset of the save dialog, and the folder and file names of a series
// of turned pictures. Plain text work, no file is touched.
#include <QString>

// name without its extension when that is one of the five picture
// extensions (letter case ignored); any other extension stays part of it.
QString WithoutPictureExt(const QString& name);

// The name the save dialog starts with: the file-name part of the last
// output without its extension, or nothing after a clipboard output.
QString SaveDialogPreset(const QString& outFile);

// The folder a series of name goes into: name followed by "_angle".
QString SeriesFolder(const QString& name);

// The angle of picture i of a series, i steps from start, brought into
// 0 to under 360 degrees.
double SeriesAngle(int i, double step, double start);

// The angle as a series file name shows it: two decimals, at most five
// significant digits, a full stop, padded with zeros in front to six
// characters ("000.00", "007.50", "123.45", "360.00").
QString SeriesAngleText(double angle);

// folder + "/" + the last part of name + "_" + the angle text; the caller
// appends the extension of the chosen file type.
QString SeriesFileName(const QString& folder, const QString& name, double angle);
