#include "WarmUpDecode.h"

#include "SDIMAIN.h"
#include "SourceType.h"
#include "SysUtils.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

struct WarmUp {
    QString path;
    QByteArray bytes;
    qint64 picture = 0;  // bmp0's picture (QImage::cacheKey) after the decode
};

std::optional<WarmUp> warmUp;

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

}  // namespace

void BeginWarmUpDecode(const QString& path) {
    warmUp.reset();
    if (CompareIC(path, ClipBoardName) == 0)
        return;
    if (std::optional<QByteArray> bytes = FileBytes(path))
        warmUp = WarmUp{path, std::move(*bytes), 0};
}

void EndWarmUpDecode() {
    if (warmUp)
        warmUp->picture = bmp0->Empty() ? 0 : bmp0->Image().cacheKey();
}

bool TakeWarmUpDecode(const QString& path) {
    std::optional<WarmUp> last = std::move(warmUp);
    warmUp.reset();
    // Any change to bmp0's pixels since gives it another cache key.
    if (!last || last->path != path || last->picture == 0 || bmp0->Empty() ||
        bmp0->Image().cacheKey() != last->picture)
        return false;
    if (QFileInfo(path).size() != last->bytes.size())
        return false;
    const std::optional<QByteArray> now = FileBytes(path);
    return now && *now == last->bytes;
}
