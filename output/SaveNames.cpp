// Linux paths are UTF-8 text from end to end, so a series name keeps every
// character the user typed; nothing passes through a narrow code page.
#include "SaveNames.h"

#include "SourceType.h"
#include "SysUtils.h"

QString WithoutPictureExt(const QString& name) {
    if (SourceTypeOfExtension(name) == NoSourceType)
        return name;
    return name.chopped(ExtractFileExt(name).size());
}

QString SaveDialogPreset(const QString& outFile) {
    if (outFile == ClipBoardName)
        return QString();
    const QString fileName = ExtractFileName(outFile);
    return fileName.chopped(ExtractFileExt(fileName).size());
}

QString SeriesFolder(const QString& name) {
    return name + QStringLiteral("_angle");
}

double SeriesAngle(int i, double step, double start) {
    double a = i * step + start;
    while (a >= 360)
        a -= 360;
    while (a < 0)
        a += 360;
    return a;
}

QString SeriesAngleText(double angle) {
    return FloatToStrF(angle, ffFixed, 5, 2).rightJustified(6, u'0');
}

QString SeriesFileName(const QString& folder, const QString& name, double angle) {
    return folder + u'/' + ExtractFileName(name) + u'_' + SeriesAngleText(angle);
}
