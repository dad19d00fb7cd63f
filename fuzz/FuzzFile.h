#pragma once
// The loaders read files by name, as the program does: each input is
// written to one file in a private folder that lives as long as the run.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

inline QString InputAsFile(const uint8_t* data, size_t size, const QString& extension) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input") + extension);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();  // the harness itself failed: no result would mean anything
    return path;
}
