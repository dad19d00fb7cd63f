#pragma once
// Writes that fail part-way, as on a disk that fills up, for the tests of
// every writer: a lowered limit on the size of the files this process
// writes, and a small file system of its own (a tmpfs, which needs the
// right to mount: the tests run as root, and skip the cases it serves
// where mounting is refused).
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

// While it lives, no file of this process grows beyond `bytes`: a write
// that would cross the limit is cut there and the next one fails with
// EFBIG ("File too large"), the signal the kernel would send ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ok_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved_;
        small.rlim_cur = bytes;
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Ok() const { return ok_; }

private:
    struct rlimit saved_ {};
    void (*previousHandler_)(int) = SIG_DFL;
    bool ok_ = false;
};

// A tmpfs of `bytes` mounted on a temporary folder while it lives.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes) {
        const QByteArray where = dir_.path().toLocal8Bit();
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                  options.constData()) == 0)
            mounted_ = true;
        else
            whyNot_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk() {
        if (mounted_)
            umount2(dir_.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Every file it holds stays, and no new one can be made.
    bool MakeReadOnly() {
        return mounted_ &&
               mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs",
                     MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
    }

    bool Mounted() const { return mounted_; }
    // Why it could not be mounted.
    QString WhyNot() const { return whyNot_; }
    QString Path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString whyNot_;
};

// The system's own text for an error number, as the writers report it.
inline QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
