#pragma once
// Error and warning functions for libpng's full interface, which reports
// an error by calling a function that must not return.
#include <png.h>

// The text of the error that ended one libpng read or write. Its address is
// the error pointer handed to png_create_read_struct or
// png_create_write_struct.
struct PngErrorText {
    char message[200] = "out of memory";
};

// Keeps the message and jumps back to the setjmp of the function that
// called libpng; no frame in between may hold an object with a destructor.
[[noreturn]] void KeepPngErrorAndJump(png_structp png, png_const_charp message);
// Warnings (unknown chunks and the like) are passed over.
void IgnorePngWarning(png_structp png, png_const_charp message);
