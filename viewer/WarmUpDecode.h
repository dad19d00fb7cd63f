#pragma once
// Until the open dialog has run once, a picture that arrives is decoded for
// the warm-up and then decoded again for its display, moments later. When
// the file still holds the same bytes and bmp0 still holds that first
// decode, the second is skipped: the decoders give the same pixels for the
// same bytes, so the picture is the one a second decode would make.

#include <QString>

// Before the warm-up decodes `path`: remembers the file's bytes (not for the
// clipboard, whose picture is taken again).
void BeginWarmUpDecode(const QString& path);
// After the warm-up decode succeeded: remembers the picture bmp0 now holds.
void EndWarmUpDecode();
// At the display load of `path`: true when bmp0 still holds the warm-up's
// decode of the same file with the same bytes. Forgets the warm-up either
// way, so each warm-up spares at most one decode.
bool TakeWarmUpDecode(const QString& path);
