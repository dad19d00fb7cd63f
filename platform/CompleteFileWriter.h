#pragma once
// Writing a file that replaces its target only once it is complete, with the
// system's reason when it cannot be.
//
// The writer's bytes go into a temporary file beside the target (QSaveFile),
// which Commit() renames over the target; a file not committed is removed
// and the target stays as it was. The writer writes to Device(), which
// collects its writes into large blocks and hands each on to the file whole:
// a write the system takes only in part (the disk fills up, the file reaches
// the size a process may write) is carried on with the rest, so that the
// next one fails and the file records the system's reason ("No space left on
// device", "File too large"), also for a writer that stops at a short count
// without asking why.
#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <memory>

class CompleteFileWriter {
public:
    explicit CompleteFileWriter(const QString& fileName);
    // A file not committed is removed.
    ~CompleteFileWriter();
    CompleteFileWriter(const CompleteFileWriter&) = delete;
    CompleteFileWriter& operator=(const CompleteFileWriter&) = delete;

    // Why nothing can be written (a folder of that name, an existing file
    // that may not be replaced, no temporary file beside it), or empty.
    const QString& OpenFailure() const { return openFailure_; }
    // Where the writer writes (only once OpenFailure() is empty, as for
    // Failure() and Commit()).
    QIODevice& Device();
    // Why a write failed that the writer reports with writerReason: the
    // system's reason when the file has one.
    QString Failure(const QString& writerReason) const;
    // Writes what is still collected and renames the file over the target;
    // returns why it failed, or empty once the target is replaced.
    QString Commit();

private:
    class WholeWrites;

    QSaveFile file_;
    std::unique_ptr<WholeWrites> device_;
    QString openFailure_;
};
