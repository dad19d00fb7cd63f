#pragma once
// Watches the reads of one picture file through the reading source's test
// hook, so that a test can change the file at a chosen moment of a decode.
#include "PictureFileSource.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <functional>
#include <utility>

// While a Watching lives: the most bytes one source read of `path`, and
// `action` run after each of its reads.
struct ReadWatch {
    explicit ReadWatch(QString watched, std::function<void(qint64 bytesRead)> run = {})
        : path(std::move(watched)), action(std::move(run)) {}

    QString path;
    qint64 most = 0;
    std::function<void(qint64 bytesRead)> action;
};

class Watching {
public:
    explicit Watching(ReadWatch& watch) {
        current() = &watch;
        PictureFileSource::afterRead = OnRead;
    }
    ~Watching() {
        PictureFileSource::afterRead = nullptr;
        current() = nullptr;
    }
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;

private:
    static ReadWatch*& current() {
        static ReadWatch* watch = nullptr;
        return watch;
    }

    static void OnRead(const QString& fileName, qint64 bytesRead) {
        ReadWatch* watch = current();
        if (watch == nullptr || fileName != watch->path)
            return;
        watch->most = std::max(watch->most, bytesRead);
        if (watch->action)
            watch->action(bytesRead);
    }
};

// A change to the file in the middle of a decode: `cut`, the file is cut to
// what has been read once a quarter of `whole` has; otherwise the file is
// being written: the caller has written its first third, and another sixth
// arrives after the decode's first read.
inline std::function<void(qint64)> ChangeWhileRead(const QString& path, const QByteArray& whole,
                                                   bool cut, bool& changed) {
    return [=, &changed](qint64 bytesRead) {
        if (changed || (cut && bytesRead < whole.size() / 4))
            return;
        changed = true;
        if (cut) {
            QFile::resize(path, bytesRead);
            return;
        }
        QFile file(path);
        if (file.open(QIODevice::Append))
            file.write(whole.mid(whole.size() / 3, whole.size() / 6));
    };
}
