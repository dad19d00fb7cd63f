#include "JpgOrientation.h"

#include "Exception.h"
#include "PictureFileSource.h"

#include <cstdint>
#include <vector>

namespace {

// A byte-at-a-time walk through the JPEG marker structure, independent of the
// decoder: segments are skipped by their length and only Exif APP1 segments
// are looked into. Once the first SOS header has ended nothing can change the
// result any more (an APP1 in the scan data would not count), so the walk
// ends there, or at an end marker met before.
class OrientationScanner {
public:
    // Feeds the next byte of the file; false when the walk has ended.
    bool Feed(uint8_t b) {
        bool opened = false;
        if (prev_ == 0xFF && !inSegment_) {
            if (b == 0xD8)
                soiSeen_ = true;
            if (b == 0xDA && soiSeen_)
                sosNext_ = true;
            if (b == 0xE1 && soiSeen_)
                app1_ = true;
            if (b == 0xD9 && soiSeen_)
                return false;
            // Also before the SOI: bytes there that look like markers are
            // skipped by their lengths.
            if (!StandsAlone(b)) {
                inSegment_ = true;
                opened = true;
                position_ = 0;
                segment_.clear();
            }
        }
        if (inSegment_) {
            if (!opened)
                ++position_;
            if (app1_)
                ReadApp1(b);
            if (position_ == 2)
                length_ = (unsigned(prev_) << 8) | b;
            // A length below 2 never matches a position from 2 on, so such a
            // segment swallows the rest of the file.
            if (position_ >= 2 && position_ == length_)
                EndSegment();
        }
        prev_ = b;
        return !scanBegun_;
    }

    int Result() const { return result_; }

private:
    // Bytes after 0xFF that are no segment opener: stuffing, fill, RSTn, SOI, EOI.
    static bool StandsAlone(uint8_t b) {
        return b == 0x00 || b == 0xFF || (b >= 0xD0 && b <= 0xD9);
    }

    void EndSegment() {
        inSegment_ = false;
        app1_ = false;
        exif_ = false;
        position_ = 0;
        scanBegun_ = sosNext_;
    }

    unsigned Number16(unsigned at) const {
        return bigEndian_ ? (unsigned(segment_[at]) << 8) | segment_[at + 1]
                          : (unsigned(segment_[at + 1]) << 8) | segment_[at];
    }

    unsigned Number32(unsigned at) const {
        return bigEndian_ ? (Number16(at) << 16) | Number16(at + 2)
                          : (Number16(at + 2) << 16) | Number16(at);
    }

    // Positions count from 0 at the marker's code byte: the Exif header lies at
    // 3..8, the byte order at 9..10, the TIFF header's rest at 11..16 (IFD0 is
    // taken to follow it directly), the entry count at 17..18 and the 12-byte
    // entries from 19 on, followed by the 4-byte offset of the next IFD.
    void ReadApp1(uint8_t b) {
        const unsigned q = position_;
        // Nothing lies beyond the entries of the largest IFD0; a segment
        // whose length never ends it would gather the rest of the file.
        if (q > kLastPositionRead)
            return;
        segment_.push_back(b);
        if (q == 8) {
            static const uint8_t header[6] = {'E', 'x', 'i', 'f', 0, 0};
            exif_ = true;
            for (unsigned i = 0; i < 6; ++i)
                exif_ = exif_ && segment_[3 + i] == header[i];
        }
        if (!exif_)
            return;
        if (q == 10) {
            if (segment_[9] == 0x49 && segment_[10] == 0x49)
                bigEndian_ = false;
            else if (segment_[9] == 0x4D && segment_[10] == 0x4D)
                bigEndian_ = true;
        } else if (q == 18) {
            entryCount_ = Number16(17);
        } else if (q > 18 && entryCount_ >= 1 && q == 12 * entryCount_ + 22) {
            for (unsigned k = 0; k < entryCount_; ++k) {
                const unsigned at = 19 + 12 * k;
                const unsigned value = Number16(at + 8);
                if (Number16(at) == 274 && Number16(at + 2) == 3 && Number32(at + 4) == 1 &&
                    value >= 1 && value <= 8)
                    result_ = int(value);
            }
        }
    }

    static constexpr unsigned kLastPositionRead = 12 * 65535 + 22;

    uint8_t prev_ = 0;
    bool soiSeen_ = false;
    bool inSegment_ = false;
    unsigned position_ = 0;
    unsigned length_ = 0;
    bool sosNext_ = false;
    bool scanBegun_ = false;
    bool app1_ = false;
    bool exif_ = false;
    bool bigEndian_ = false;
    unsigned entryCount_ = 0;
    std::vector<uint8_t> segment_;  // bytes of the open APP1 from its code byte on
    int result_ = 0;
};

}  // namespace

int GetJpgDir(const QString& path) {
    if (path.isEmpty())
        return 0;
    // Through the picture file source, as the decoder reads the file: a
    // decode whose reads are recorded for reuse (DecodeReuse.h) then holds
    // the tag too, where libjpeg itself skips the segment unread. The walk
    // ends at the first scan, so only the headers are read.
    try {
        PictureFileSource file(path, QStringLiteral("JPEG"));
        OrientationScanner scanner;
        unsigned char buffer[64 * 1024];
        for (;;) {
            const size_t got = file.ReadSome(buffer, sizeof buffer);
            if (got == 0)
                break;
            for (size_t i = 0; i < got; ++i)
                if (!scanner.Feed(buffer[i]))
                    return scanner.Result();
        }
        return scanner.Result();
    } catch (const Exception&) {
        return 0;  // missing, a folder, empty or unreadable
    }
}
