/*
 * Keeps a libpng error's text where its error pointer points, then jumps back; warnings are
 * dropped.
 */
#include "PngErrors.h"

#include <cstring>

void KeepPngErrorAndJump(png_structp png, png_const_charp message) {
    auto* text = static_cast<PngErrorText*>(png_get_error_ptr(png));
    // The last byte is never written, so it stays the terminating zero.
    std::strncpy(text->message, message, sizeof text->message - 1);
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}
