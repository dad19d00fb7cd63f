/*
 * Reads the name global of pass 1, 2 or 3 (Hokan, Ave or Edge) and turns it into a mode number and
 * window size through that pass's table.
 */
#include "ModeNames.h"

#include "EngineGlobals.h"

namespace {

template <std::size_t Count>
ModSiz Decode(const QString& name, const std::array<ModeEntry, Count>& table) {
    // Each entry is compared in table order against the whole name, exactly as written, and the
    // first equal entry decides.
    for (const ModeEntry& entry : table) {
        if (name == entry.Name())
            return entry.modSiz;
    }
    return {0, 1};
}

ModSiz DecodePass(int pass) {
    switch (pass) {
    case 1: return Decode(Hokan, HokanModes);
    case 2: return Decode(Ave, AveModes);
    case 3:
        // A strength of 0 switches sharpening off whatever the name says.
        if (CoefE == 0.0)
            return {0, 1};
        return Decode(Edge, EdgeModes);
    default: return {0, 1};
    }
}

}  // namespace

void GetModSiz(int pass, int* mode, int* size) {
    const ModSiz decoded = DecodePass(pass);
    *mode = decoded.mode;
    *size = decoded.size;
}
