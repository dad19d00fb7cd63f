#pragma once
// One print job of Qt's printer, to a PDF file or to a print queue, written
// by a PdfFileJob of its own either way.
//
// A job to a file puts the document in place of the file once complete. A
// job to a queue writes it into a folder of its own in the system's
// temporary folder, hands it to the print system (CUPS) only once it is
// complete, and removes it again whatever happens: a document that cannot be
// written whole never reaches the print system. Qt's own printing is not
// used for a queue because it neither notices a spool file it could not
// write whole nor recovers from one. The job carries the same choices of the
// print dialog that Qt's printing sends with it (see PrintJob.cpp).
#include "PdfFileJob.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class QPaintDevice;
class QPrinter;

class PrintJob {
public:
    // Opens the job for printer's output file or, with none set, for the
    // printer's queue, under title (the document's title, and the job's name
    // in the queue). Raises Exception with the reason when the document
    // cannot be created.
    PrintJob(const QPrinter& printer, const QString& title);
    // A job not finished is dropped with all it wrote.
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // What the job's painter draws on.
    QPaintDevice& Device();
    // Once the painter has ended: completes the document and, for a queue,
    // sends it. Raises Exception with the system's or the print system's
    // reason when either fails; a queue that no longer exists and a print
    // system that cannot be reached are said as such.
    void Finish();

private:
    using Options = QList<QPair<QByteArray, QByteArray>>;
    void SendToQueue() const;

    // For a job to a queue: the queue as the print dialog names it, the
    // job's title and options, taken as the job starts, and the folder and
    // file of its document.
    QString queue_;
    QString title_;
    Options options_;
    std::optional<QTemporaryDir> spool_;
    QString spoolFile_;
    std::unique_ptr<PdfFileJob> document_;
};
