#pragma once
// A picture file read a piece at a time, as a decoder asks for its bytes:
// each codec library's read callbacks wrap one of these, so what a load
// reads and holds follows the picture, not the file (a picture padded to a
// gigabyte, or the first frame of a long animation, reads only its own
// bytes). The file is read, never mapped: a mapped file that another program
// shortens under the decoder ends the process, where a read simply comes
// short and the load ends in its error.
#include <QFile>
#include <QString>

#include <cstddef>
#include <vector>

class PictureReads;

class PictureFileSource {
public:
    // Opens the file; raises the picture read error (PictureFile.h) when the
    // path is missing, is a folder or other non-file, is empty or cannot be
    // opened.
    PictureFileSource(const QString& fileName, const QString& formatName);
    PictureFileSource(const PictureFileSource&) = delete;
    PictureFileSource& operator=(const PictureFileSource&) = delete;

    // Reads `count` bytes from the position into `into` and gives how many
    // came: fewer only where the file ends or a read fails, which Reason
    // then names.
    size_t Read(void* into, size_t count);
    // For a decoder that refills a buffer of its own: fewer bytes than asked
    // are fine; none at all means the file ended where more was needed.
    size_t ReadSome(void* into, size_t most);
    // False for a negative position. A position past the end is allowed; a
    // read there comes short.
    bool Seek(qint64 position);
    qint64 Position() const { return position_; }
    // The size of the file when it was opened. A file that grows meanwhile
    // is read on: the decoder stops where the picture ends.
    qint64 Size() const { return size_; }
    // True once a read came short.
    bool CameShort() const { return cameShort_; }

    // Why a decode failed: the system's reason when a read failed, that the
    // file ends early when a read came short (the decoder's own words for
    // it differ by library and say less), and else the decoder's reason.
    QString Reason(const QString& decoderReason) const;
    // Raises the picture read error with Reason(decoderReason).
    [[noreturn]] void Fail(const QString& decoderReason) const;

    const QString& FileName() const { return fileName_; }
    const QString& FormatName() const { return formatName_; }

    // For tests only, null in the program: run after every read with the
    // number of bytes the source has read so far, so that a test can change
    // the file at a chosen moment of a decode.
    static void (*afterRead)(const QString& fileName, qint64 bytesRead);

private:
    size_t ReadAt(void* into, size_t count);

    QString fileName_;
    QString formatName_;
    QFile file_;
    qint64 size_ = 0;
    qint64 position_ = 0;
    qint64 bytesRead_ = 0;
    bool cameShort_ = false;
    QString failure_;  // the system's reason of a failed read
    PictureReads* record_ = nullptr;
};

// What the decodes on one thread read of their file while a
// RecordPictureReads lives: the file's size and every byte handed to the
// decoder, so that it can be told later whether the file still holds them
// (a decode of the same bytes gives the same picture). It holds no more than
// the decoder read.
class PictureReads {
public:
    // True when `path` has the size recorded and, at every place read, the
    // bytes read then. False when nothing was recorded or the reads were of
    // more than one file.
    bool StillHeldBy(const QString& path) const;

private:
    friend class PictureFileSource;
    friend class RecordPictureReads;
    void Opened(const QString& path, qint64 size);
    void Read(qint64 at, const void* bytes, size_t count);

    struct Piece {
        qint64 at = 0;
        std::vector<unsigned char> bytes;
    };
    QString path_;
    qint64 size_ = -1;
    bool usable_ = true;
    std::vector<Piece> pieces_;
};

// Records into `reads` the reads of every source opened on this thread
// while it lives.
class RecordPictureReads {
public:
    explicit RecordPictureReads(PictureReads& reads);
    ~RecordPictureReads();
    RecordPictureReads(const RecordPictureReads&) = delete;
    RecordPictureReads& operator=(const RecordPictureReads&) = delete;

    // Counts the reads of `reads` as made by the decode being recorded on
    // this thread, if any: for a picture taken from an earlier decode in
    // place of decoding the file again.
    static void Include(const PictureReads& reads);

private:
    PictureReads* previous_;
};
