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
    const QString ext = ExtractFileExt(fileName);
    for (const auto& row : kExtensions)
        if (CompareIC(ext, QString::fromLatin1(row.ext)) == 0)
            return row.type;
    return NoSourceType;
}

QString ExtensionOfSourceType(SourceType type) {
    for (const auto& row : kExtensions)
        if (row.type == type)
            return QString::fromLatin1(row.ext);
    return QString();
}
