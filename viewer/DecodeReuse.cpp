#include "DecodeReuse.h"

#include "FileDecoding.h"
#include "PictureFileSource.h"
#include "SDIMAIN.h"
#include "SourceType.h"

#include <memory>
#include <optional>
#include <thread>

// A picture is known to be the file's as it is now when the file still holds
// every byte its decode read (PictureReads): that is no more than the
// picture's own bytes, however large the file.

namespace {

struct Ahead {
    QString path;
    int srcType = NoSourceType;
    std::optional<PictureReads> reads;  // what the decode read; none when it failed
    TBitmap picture;
    std::jthread thread;  // last: joined before the members above go
};

std::unique_ptr<Ahead> ahead;

struct WarmUp {
    QString path;
    PictureReads reads;
    qint64 picture = 0;  // bmp0's picture (QImage::cacheKey) after the decode
};

std::optional<WarmUp> warmUp;

// The picture decoded ahead for `path`, once its thread has ended.
bool TakeAhead(const QString& path) {
    std::unique_ptr<Ahead> taken = std::move(ahead);
    if (!taken || taken->path != path)
        return false;
    taken->thread.join();
    if (!taken->reads || !taken->reads->StillHeldBy(path))
        return false;
    bmp0->SetImage(taken->picture.Image());
    // A warm-up that takes this picture keeps it for the display load on
    // the strength of the same reads.
    RecordPictureReads::Include(*taken->reads);
    return true;
}

bool TakeWarmUp(const QString& path) {
    if (!warmUp)
        return false;
    const WarmUp last = std::move(*warmUp);
    warmUp.reset();
    // Any change to bmp0's pixels since gives it another cache key.
    return last.path == path && !bmp0->Empty() && bmp0->Image().cacheKey() == last.picture &&
           last.reads.StillHeldBy(path);
}

}  // namespace

void DecodeAhead(const QString& path) {
    ForgetDecodeAhead();
    const int srcType = SourceTypeOfName(path);
    if (srcType == NoSourceType || srcType == SrcClipboard)
        return;
    ahead = std::make_unique<Ahead>();
    ahead->path = path;
    ahead->srcType = srcType;
    Ahead* a = ahead.get();
    a->thread = std::jthread([a] {
        // Kept only when the file still holds what the decode read once it
        // has ended. On any failure the load decodes again and reports the
        // error itself. (A pipe or other non-file is refused before it is
        // opened, so that this never waits on one.)
        try {
            PictureReads reads;
            {
                const RecordPictureReads record(reads);
                DecodePictureFile(a->srcType, a->path, a->picture);
            }
            if (reads.StillHeldBy(a->path))
                a->reads = std::move(reads);
        } catch (...) {
        }
    });
}

void ForgetDecodeAhead() {
    ahead.reset();
}

void WarmUpDecode(const QString& path, const std::function<void()>& decode) {
    warmUp.reset();
    if (SourceTypeOfName(path) == SrcClipboard) {
        decode();
        return;
    }
    WarmUp kept{path, {}, 0};
    {
        const RecordPictureReads record(kept.reads);
        decode();
    }
    if (!bmp0->Empty() && kept.reads.StillHeldBy(path)) {
        kept.picture = bmp0->Image().cacheKey();
        warmUp = std::move(kept);
    }
}

bool TakeDecodedPicture(const QString& path) {
    return TakeWarmUp(path) || TakeAhead(path);
}
