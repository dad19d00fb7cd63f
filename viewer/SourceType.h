#pragma once
// The kinds of source picture, numbered as the loader hands them to the
// decoder and to the first render after a load.
#include <QString>

enum SourceType {
    NoSourceType = 0,  // no picture this program reads
    SrcClipboard = 1,
    SrcBmp = 2,
    SrcJpg = 3,
    SrcTif = 4,
    SrcGif = 5,
    SrcPng = 6,
};

// The pseudo file name of a picture taken from the clipboard.
inline const QString ClipBoardName = QStringLiteral("ClipBoard");

// The picture type that the extension of fileName names (".bmp", ".jpg",
// ".tif", ".gif" or ".png", letter case ignored), or NoSourceType.
SourceType SourceTypeOfExtension(const QString& fileName);
// SrcClipboard for the pseudo name ClipBoardName (letter case ignored),
// otherwise the type of its extension.
SourceType SourceTypeOfName(const QString& name);
// The extension of a picture file type, as ".png"; "" for the clipboard and
// NoSourceType.
QString ExtensionOfSourceType(SourceType type);
