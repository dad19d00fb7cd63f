#include "DecodeReuse.h"

#include "FileDecoding.h"
#include "PictureFile.h"
#include "SDIMAIN.h"
#include "SourceType.h"

#include <QByteArray>
#include <QFileInfo>

#include <memory>
#include <optional>
#include <thread>

namespace {

// The whole of a plain file, or nothing when it is no plain file (a pipe
// would never end) or cannot be read.
std::optional<QByteArray> FileBytes(const QString& path) {
    try {
        return PictureFileBytes(path, QString()).Bytes();
    } catch (const Exception&) {
        return std::nullopt;
    }
}

bool StillHolds(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).size() != bytes.size())
        return false;
    const std::optional<QByteArray> now = FileBytes(path);
    return now && *now == bytes;
}

struct Ahead {
    QString path;
    int srcType = NoSourceType;
    std::optional<QByteArray> bytes;  // the bytes decoded; none when it failed
    TBitmap picture;
    std::jthread thread;  // last: joined before the members above go
};

std::unique_ptr<Ahead> ahead;

struct WarmUp {
    QString path;
    QByteArray bytes;
    qint64 picture = 0;  // bmp0's picture (QImage::cacheKey) after the decode
};

std::optional<WarmUp> warmUp;

// The picture decoded ahead for `path`, once its thread has ended.
bool TakeAhead(const QString& path) {
    std::unique_ptr<Ahead> taken = std::move(ahead);
    if (!taken || taken->path != path)
        return false;
    taken->thread.join();
    if (!taken->bytes || !StillHolds(path, *taken->bytes))
        return false;
    bmp0->SetImage(taken->picture.Image());
    return true;
}

bool TakeWarmUp(const QString& path) {
    // Nothing kept, or the warm-up's own decode, which is still to come.
    if (!warmUp || warmUp->picture == 0)
        return false;
    const WarmUp last = std::move(*warmUp);
    warmUp.reset();
    // Any change to bmp0's pixels since gives it another cache key.
    return last.path == path && !bmp0->Empty() && bmp0->Image().cacheKey() == last.picture &&
           StillHolds(path, last.bytes);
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
        // Kept only when the file held the same bytes before and after: the
        // bytes are then the ones the decoder read. On any failure the load
        // decodes again and reports the error itself.
        try {
            std::optional<QByteArray> before = FileBytes(a->path);
            if (!before)
                return;
            DecodePictureFile(a->srcType, a->path, a->picture);
            if (before == FileBytes(a->path))
                a->bytes = std::move(before);
        } catch (...) {
        }
    });
}

void ForgetDecodeAhead() {
    ahead.reset();
}

void BeginWarmUpDecode(const QString& path) {
    warmUp.reset();
    if (SourceTypeOfName(path) == SrcClipboard)
        return;
    if (std::optional<QByteArray> bytes = FileBytes(path))
        warmUp = WarmUp{path, std::move(*bytes), 0};
}

void EndWarmUpDecode() {
    if (warmUp)
        warmUp->picture = bmp0->Empty() ? 0 : bmp0->Image().cacheKey();
}

bool TakeDecodedPicture(const QString& path) {
    return TakeWarmUp(path) || TakeAhead(path);
}
