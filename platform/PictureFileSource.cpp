/*
 * Reads a picture file for a decoder and keeps the reason a read fell short. It can also record
 * every byte read into the thread's PictureReads. RecordPictureReads installs a record on the
 * current thread for its lifetime and restores the previous one afterwards. Each PictureFileSource
 * takes the record active when it is constructed. A PictureReads holds the path, the size and the
 * runs of bytes read, and StillHeldBy compares them with the file on disk to tell whether it still
 * holds those bytes.
 */
#include "PictureFileSource.h"

#include "PictureFile.h"

#include <QFileInfo>

#include <cstring>

namespace {

// The record of the decodes on this thread, if any.
thread_local PictureReads* recording = nullptr;

}  // namespace

// A process-wide hook, called after each read with the running total of bytes read from that
// source.
void (*PictureFileSource::afterRead)(const QString& fileName, qint64 bytesRead) = nullptr;

PictureFileSource::PictureFileSource(const QString& fileName, const QString& formatName)
    : fileName_(fileName), formatName_(formatName), file_(fileName), record_(recording) {
    const QFileInfo info(fileName);
    QString problem;
    // The checks run in order and only the first problem is reported; an empty file is refused
    // before any decoder sees it.
    if (!info.exists())
        problem = QStringLiteral("the file does not exist");
    else if (info.isDir())
        problem = QStringLiteral("it is a folder");
    else if (!info.isFile())
        problem = QStringLiteral("it is not a regular file");
    // Unbuffered: the decoders keep buffers of their own where they want
    // one, and a read ahead would hold bytes the file may no longer have.
    else if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        problem = file_.errorString();
    else if ((size_ = file_.size()) == 0)
        problem = QStringLiteral("the file is empty");
    if (!problem.isEmpty())
        ThrowPictureReadError(fileName, formatName, problem);
    if (record_ != nullptr)
        record_->Opened(fileName, size_);
}

size_t PictureFileSource::ReadAt(void* into, size_t count) {
    auto* to = static_cast<char*>(into);
    size_t got = 0;
    // Loops because an unbuffered read may return fewer bytes than asked. It stops at end of file
    // (0) or on error (-1), and only the first error message is kept.
    while (got < count) {
        const qint64 n = file_.read(to + got, qint64(count - got));
        if (n < 0) {
            if (failure_.isEmpty())
                failure_ = file_.errorString();
            break;
        }
        if (n == 0)
            break;
        got += size_t(n);
    }
    // The record gets the position from before this read, so each piece stays at its file offset.
    if (record_ != nullptr)
        record_->Read(position_, into, got);
    position_ += qint64(got);
    bytesRead_ += qint64(got);
    if (afterRead != nullptr)
        afterRead(fileName_, bytesRead_);
    return got;
}

size_t PictureFileSource::Read(void* into, size_t count) {
    const size_t got = ReadAt(into, count);
    // Read wants exactly count bytes, while ReadSome counts as short only when nothing came back,
    // since a partial refill is normal for it.
    if (got < count)
        cameShort_ = true;
    return got;
}

size_t PictureFileSource::ReadSome(void* into, size_t most) {
    const size_t got = ReadAt(into, most);
    if (got == 0 && most > 0)
        cameShort_ = true;
    return got;
}

// A negative position or a failed seek leaves position_ as it was.
bool PictureFileSource::Seek(qint64 position) {
    if (position < 0 || !file_.seek(position))
        return false;
    position_ = position;
    return true;
}

// A device error outranks running short, which outranks the decoder's message. A cut-off file
// therefore reports its early end rather than the decoder's text.
QString PictureFileSource::Reason(const QString& decoderReason) const {
    if (!failure_.isEmpty())
        return failure_;
    if (cameShort_)
        return QStringLiteral("the file ends before the picture does");
    return decoderReason;
}

void PictureFileSource::Fail(const QString& decoderReason) const {
    ThrowPictureReadError(fileName_, formatName_, Reason(decoderReason));
}

void PictureReads::Opened(const QString& path, qint64 size) {
    // Once size_ is non-negative, opening a different path or size makes the record unusable,
    // because it can no longer stand for one file.
    if (size_ >= 0 && (path != path_ || size != size_))
        usable_ = false;
    path_ = path;
    size_ = size;
}

void PictureReads::Read(qint64 at, const void* bytes, size_t count) {
    // A read that came short needs nothing more: with the same size the file
    // ends at the same place.
    if (!usable_ || count == 0)
        return;
    const auto* from = static_cast<const unsigned char*>(bytes);
    // Reads one after the other grow one piece.
    if (!pieces_.empty() && pieces_.back().at + qint64(pieces_.back().bytes.size()) == at) {
        pieces_.back().bytes.insert(pieces_.back().bytes.end(), from, from + count);
        return;
    }
    pieces_.push_back(Piece{at, std::vector<unsigned char>(from, from + count)});
}

bool PictureReads::StillHeldBy(const QString& path) const {
    if (!usable_ || size_ < 0 || path != path_)
        return false;
    QFile file(path);
    // The size is compared first, so a file of a different length is rejected without reading any
    // bytes.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.size() != size_)
        return false;
    std::vector<unsigned char> now;
    for (const Piece& piece : pieces_) {
        now.resize(piece.bytes.size());
        if (!file.seek(piece.at) ||
            file.read(reinterpret_cast<char*>(now.data()), qint64(now.size())) !=
                qint64(now.size()) ||
            now != piece.bytes)
            return false;
    }
    return true;
}

RecordPictureReads::RecordPictureReads(PictureReads& reads) : previous_(recording) {
    recording = &reads;
}

RecordPictureReads::~RecordPictureReads() {
    recording = previous_;
}

void RecordPictureReads::Include(const PictureReads& reads) {
    // Including the active record into itself would duplicate its pieces, so that case is skipped,
    // as is the case where nothing is recording.
    if (recording == nullptr || recording == &reads)
        return;
    // An unusable or never-opened record makes the enclosing one unusable too. Otherwise its file
    // and pieces are replayed into the active record, where Opened still flags a different file.
    if (reads.size_ < 0 || !reads.usable_) {
        recording->usable_ = false;
        return;
    }
    recording->Opened(reads.path_, reads.size_);
    for (const PictureReads::Piece& piece : reads.pieces_)
        recording->Read(piece.at, piece.bytes.data(), piece.bytes.size());
}
