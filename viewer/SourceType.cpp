#include "SourceType.h"

#include "SysUtils.h"

SourceType SourceTypeOfExtension(const QString& fileName) {
    static const struct {
        const char* ext;
        SourceType type;
    } table[] = {
        {".bmp", SrcBmp}, {".jpg", SrcJpg}, {".tif", SrcTif}, {".gif", SrcGif}, {".png", SrcPng}};
    const QString ext = ExtractFileExt(fileName);
    for (const auto& row : table)
        if (CompareIC(ext, QString::fromLatin1(row.ext)) == 0)
            return row.type;
    return NoSourceType;
}
