#include "SourceType.h"

#include "SysUtils.h"

namespace {
const struct {
    const char* ext;
    SourceType type;
} kExtensions[] = {
    {".bmp", SrcBmp}, {".jpg", SrcJpg}, {".tif", SrcTif}, {".gif", SrcGif}, {".png", SrcPng}};
}  // namespace

SourceType SourceTypeOfExtension(const QString& fileName) {
    // Equal under CompareIC is equal once folded, and the table is folded
    // already: one fold per name, for every entry of every folder listing.
    const QString ext = ExtractFileExt(fileName).toCaseFolded();
    for (const auto& row : kExtensions)
        if (ext == QLatin1String(row.ext))
            return row.type;
    return NoSourceType;
}

SourceType SourceTypeOfName(const QString& name) {
    return CompareIC(name, ClipBoardName) == 0 ? SrcClipboard : SourceTypeOfExtension(name);
}

QString ExtensionOfSourceType(SourceType type) {
    for (const auto& row : kExtensions)
        if (row.type == type)
            return QString::fromLatin1(row.ext);
    return QString();
}
