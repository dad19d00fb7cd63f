#include "PrintJob.h"

#include "Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>

#include <cups/cups.h>

namespace {

// Where Qt's CUPS print engine keeps the print dialog's other choices for
// the print system (page ranges, page set, pages per sheet, the advanced
// options of the printer properties): a QStringList of names and values
// taking turns. Qt does not publish the key.
const auto CupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The options Qt's CUPS print engine sends with a job, in its order: the
// paper, copies and collation, two-sided printing, landscape, then the
// engine's own list. (Colour or grey levels lie in the document itself, and
// in the engine's list where the printer properties set a colour model.)
QList<QPair<QByteArray, QByteArray>> JobOptions(const QPrinter& printer) {
    QList<QPair<QByteArray, QByteArray>> options;
    const QPageLayout layout = printer.pageLayout();
    options.emplaceBack("media", layout.pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        options.emplaceBack("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            options.emplaceBack("Collate", "True");
    }
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: options.emplaceBack("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
        options.emplaceBack("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide: options.emplaceBack("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplaceBack("sides", "two-sided-short-edge"); break;
    }
    if (!portrait)
        options.emplaceBack("landscape", "");
    const QStringList more = printer.printEngine()->property(CupsOptionsProperty).toStringList();
    for (qsizetype i = 0; i + 1 < more.size(); i += 2)
        options.emplaceBack(more[i].toUtf8(), more[i + 1].toUtf8());
    return options;
}

// The print system knows the queue without the print dialog's "/instance",
// whose settings the dialog has already applied.
QByteArray QueueName(const QString& queue) {
    return queue.section(u'/', 0, 0).toUtf8();
}

// The folder a queue job's document is written in: the system's temporary
// folder. QDir::tempPath() is empty where the folder TMPDIR names does not
// exist, and a job folder built on that would land at the root of the file
// system; the folder is then named as given, so that the job's folder cannot
// be made there and the error says why.
QString TemporaryFolder() {
    const QString existing = QDir::tempPath();
    if (!existing.isEmpty())
        return existing;
    QString named = QFile::decodeName(qgetenv("TMPDIR"));
    if (named.isEmpty())
        named = QStringLiteral("/tmp");
    return QDir::cleanPath(QFileInfo(named).absoluteFilePath());
}

// What to tell of a job the print system did not take for queue (as the
// print dialog names it, with any "/instance"). libcups says "No such file
// or directory" both when the queue is gone and when the scheduler cannot be
// reached, so the scheduler is asked again to tell the two apart; any other
// reason is the print system's own.
QString Refusal(const QString& queue) {
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                10000, nullptr);
    if (http == nullptr)
        return QStringLiteral("The job for \"%1\" was not printed: the print system at \"%2\" "
                              "cannot be reached")
            .arg(queue, QString::fromUtf8(cupsServer()));
    cups_dest_t* dest = cupsGetNamedDest(http, QueueName(queue).constData(), nullptr);
    const ipp_status_t status = cupsLastError();
    cupsFreeDests(dest != nullptr ? 1 : 0, dest);
    httpClose(http);
    if (dest == nullptr && status == IPP_STATUS_ERROR_NOT_FOUND)
        return QStringLiteral(
                   "The job for \"%1\" was not printed: the print queue no longer exists")
            .arg(queue);
    return QStringLiteral("The print system did not take the job for \"%1\": %2")
        .arg(queue, reason);
}

}  // namespace

PrintJob::PrintJob(const QPrinter& printer, const QString& title) {
    QString fileName = printer.outputFileName();
    QString failing = QStringLiteral("Cannot print to \"%1\"").arg(fileName);
    if (fileName.isEmpty()) {
        queue_ = printer.printerName();
        title_ = title;
        options_ = JobOptions(printer);
        const QString folder = TemporaryFolder();
        failing =
            QStringLiteral("The job for \"%1\" cannot be written in the temporary folder \"%2\"")
                .arg(queue_, folder);
        spool_.emplace(folder + QStringLiteral("/glimmoraspin-print-XXXXXX"));
        if (!spool_->isValid())
            throw Exception(QStringLiteral("%1: %2").arg(failing, spool_->errorString()));
        fileName = spool_->filePath(QStringLiteral("job.pdf"));
        spoolFile_ = fileName;
    }
    document_ = std::make_unique<PdfFileJob>(printer, fileName, title, failing);
}

PrintJob::~PrintJob() = default;

QPaintDevice& PrintJob::Device() {
    return document_->Device();
}

void PrintJob::Finish() {
    document_->Finish();
    if (spool_)
        SendToQueue();
}

void PrintJob::SendToQueue() const {
    cups_option_t* options = nullptr;
    int count = 0;
    // A name given twice keeps its later value (an advanced option over the
    // dialog's own choice), where Qt would send both.
    for (const auto& [name, value] : options_)
        count = cupsAddOption(name.constData(), value.constData(), count, &options);
    const QByteArray queue = QueueName(queue_);
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), spoolFile_.toUtf8().constData(),
                       title_.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0)
        throw Exception(Refusal(queue_));
}
