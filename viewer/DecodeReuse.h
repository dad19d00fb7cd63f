#pragma once
// Decoding is most of the time it takes to open a picture. Two loads decode a
// file whose pixels are already at hand, and take those instead while the
// file still holds the bytes decoded (the decoders give the same pixels for the
// same bytes, so the picture is the one a decode would make now):
// - the command-line picture, decoded on a thread of its own from the
//   program's first moment, while the window is being built;
// - the display load right after the warm-up (until the open dialog has run
//   once, a picture that arrives is decoded for the warm-up and then again
//   for its display, moments later).
#include <QString>

#include <functional>

// From main(), once the application exists and before the window is built:
// starts decoding the picture file named on the command line. Does nothing
// for a name of no picture type.
void DecodeAhead(const QString& path);
// Frees a picture decoded ahead that was not taken (waiting for its decode
// to end).
void ForgetDecodeAhead();

// Runs the warm-up's `decode` of `path` into bmp0 and, when it succeeds,
// remembers the picture with what the decode read of the file.
void WarmUpDecode(const QString& path, const std::function<void()>& decode);

// In place of decoding `path` into bmp0: true when the picture decoded ahead
// or by the warm-up is of the same file with the same bytes, and bmp0 now
// holds it. Each is taken at most once; the warm-up's only while bmp0 still
// holds it unchanged.
bool TakeDecodedPicture(const QString& path);
