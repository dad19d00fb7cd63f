#include "SourceType.h"

#include "SysUtils.h"

SourceType SourceTypeOfExtension(const QString& fileName) {
    static const struct {
        const char* ext;
        SourceType type;
    } table[] = {
        {".bmp", SrcBmp}, {".jpg", SrcJpg}, {".tif", SrcTif}, {".gif", SrcGif}, {".png", SrcPng}};
    // Equal under CompareIC is equal once folded, and the table is folded
    // already: one fold per name, for every entry of every folder listing.
    const QString ext = ExtractFileExt(fileName).toCaseFolded();
    for (const auto& row : table)
        if (ext == QLatin1String(row.ext))
            return row.type;
    return NoSourceType;
}
