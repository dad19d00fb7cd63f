#pragma once
// A print job into a PDF file, laid out as a printer's page.
//
// Qt's printer writes its PDF file itself and does not look at the writes:
// a full disk leaves a cut-off file behind and the job still succeeds, and
// once a write has failed that printer writes nothing more. This job writes
// the document through a CompleteFileWriter, so the target is replaced only
// by the whole document; a failed write raises Exception with the system's
// reason and leaves the target as it was. Each job has its own writer, so no
// failure outlives it.
#include "CompleteFileWriter.h"

#include <QPdfWriter>
#include <QString>

#include <memory>

class QPrinter;

class PdfFileJob {
public:
    // Opens the job for fileName with the printer's page layout (paper,
    // orientation, margins), resolution, PDF version and creator, and with
    // title as the document's title. A failure raises Exception with
    // "failing: reason", failing saying what could not be done; the first is
    // that the file cannot be created.
    PdfFileJob(const QPrinter& printer, const QString& fileName, const QString& title,
               const QString& failing);
    // A job not finished is dropped: its temporary file is removed.
    ~PdfFileJob();
    PdfFileJob(const PdfFileJob&) = delete;
    PdfFileJob& operator=(const PdfFileJob&) = delete;

    // What the job's painter draws on.
    QPdfWriter& Device() { return *writer_; }
    // Puts the complete document in place of the target once the painter has
    // ended; raises Exception when any write failed.
    void Finish();

private:
    [[noreturn]] void Fail(const QString& reason) const;

    QString failing_;
    CompleteFileWriter file_;
    std::unique_ptr<QPdfWriter> writer_;
};
