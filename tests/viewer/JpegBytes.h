#pragma once
// Builds JPEG marker structures byte by byte: segments, Exif APP1 segments
// with an IFD0 of chosen entries, and whole minimal files around them.
#include <QByteArray>

#include <initializer_list>

namespace jpegbytes {

using Bytes = QByteArray;

inline Bytes Raw(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values)
        out.append(char(v));
    return out;
}

inline Bytes U16(unsigned v, bool big) {
    return big ? Raw({int(v >> 8) & 0xFF, int(v) & 0xFF})
               : Raw({int(v) & 0xFF, int(v >> 8) & 0xFF});
}

inline Bytes U32(unsigned v, bool big) {
    return big ? U16(v >> 16, true) + U16(v & 0xFFFF, true)
               : U16(v & 0xFFFF, false) + U16(v >> 16, false);
}

// A marker segment: 0xFF, the code, the big-endian length (payload + 2), the payload.
inline Bytes Segment(int code, const Bytes& payload) {
    return Raw({0xFF, code}) + U16(unsigned(payload.size() + 2), true) + payload;
}

// One IFD entry whose value fits in the first two bytes of the value field.
struct Entry {
    unsigned tag = 274, type = 3, count = 1, value = 1;
};

// A valid orientation entry.
inline Entry O(unsigned value) {
    return Entry{274, 3, 1, value};
}

// An Exif APP1 segment whose IFD0 holds the given entries, with optional
// bytes after the next-IFD offset (a thumbnail, for instance), another byte
// order mark, or another IFD0 offset in the TIFF header.
inline Bytes ExifApp1(std::initializer_list<Entry> entries, bool big = false,
                      const Bytes& tail = {}, const Bytes& order = {}, unsigned ifdOffset = 8) {
    Bytes p = Bytes("Exif", 4) + Raw({0, 0});
    p += order.isEmpty() ? Bytes(big ? "MM" : "II") : order;
    p += U16(42, big) + U32(ifdOffset, big) + U16(unsigned(entries.size()), big);
    for (const Entry& e : entries)
        p += U16(e.tag, big) + U16(e.type, big) + U32(e.count, big) + U16(e.value, big) +
             Raw({0, 0});
    p += U32(0, big) + tail;
    return Segment(0xE1, p);
}

inline Bytes Soi() {
    return Raw({0xFF, 0xD8});
}
inline Bytes Eoi() {
    return Raw({0xFF, 0xD9});
}
// An SOS header followed by scan data with stuffed and restart bytes.
inline Bytes Scan() {
    return Segment(0xDA, Raw({1, 1, 0, 0, 63, 0})) +
           Raw({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56});
}
inline Bytes Jpeg(const Bytes& headers) {
    return Soi() + headers + Scan() + Eoi();
}

// A real JPEG file with an Exif segment put right after its SOI.
inline Bytes WithExif(const Bytes& jpegFile, const Bytes& app1) {
    return jpegFile.left(2) + app1 + jpegFile.mid(2);
}

}  // namespace jpegbytes
