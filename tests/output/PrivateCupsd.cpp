/*
 * Runs a CUPS scheduler that belongs to the test alone, out of a temporary folder. The constructor
 * writes cups-files.conf and cupsd.conf under dir_/root, makes the spool folders and the driver
 * file, and starts cupsd in the foreground. It then waits for the socket, points CUPS_SERVER at it
 * and makes libcups read it again. Queues are added and removed by running lpadmin and cupsreject
 * through Run, which records any failure in problem_. The job queries go through libcups on
 * CUPS_HTTP_DEFAULT, so they reach this scheduler only while server_ holds CUPS_SERVER;
 * LastJobDocument reads the spool file from RequestRoot directly. A constructor step that fails
 * sets problem_ and returns with server_ empty.
 */
#include "PrivateCupsd.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include <cups/cups.h>

namespace {

// These are the only folders searched for cupsd and the admin tools. findExecutable ignores PATH
// when it is given a list of folders.
const QStringList SystemTools = {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                 QStringLiteral("/sbin"), QStringLiteral("/bin")};

// The driver of the test's queues: a colour printer of A4 paper (A5 and
// Letter too), two-sided printing and two paper trays, that takes PDF as it
// is (the filter "-" passes the document on unchanged).
const char* const ColourPdfPrinter = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "COLOUR.PPD"
*Manufacturer: "GlimmoraSpin tests"
*Product: "(Colour PDF printer)"
*ModelName: "Colour PDF printer"
*ShortNickName: "Colour PDF printer"
*NickName: "Colour PDF printer"
*ColorDevice: True
*DefaultColorSpace: RGB
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: ""
*PageSize A5/A5: ""
*PageSize Letter/Letter: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea A5/A5: "18 36 402 559"
*ImageableArea Letter/Letter: "18 36 594 756"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension A5/A5: "420 595"
*PaperDimension Letter/Letter: "612 792"
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 20 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: ""
*Duplex DuplexNoTumble/Long Edge: ""
*Duplex DuplexTumble/Short Edge: ""
*CloseUI: *Duplex
*OpenUI *InputSlot/Paper Source: PickOne
*OrderDependency: 30 AnySetup *InputSlot
*DefaultInputSlot: Upper
*InputSlot Upper/Upper Tray: ""
*InputSlot Lower/Lower Tray: ""
*CloseUI: *InputSlot
)ppd";

// Succeeds only when the file opens and write reports the whole UTF-8 encoding of text. WriteOnly
// truncates a file that is already there.
bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

}  // namespace

// Each early return leaves problem_ naming the step that failed and server_ empty, so CUPS_SERVER
// is never changed for a scheduler that did not come up.
PrivateCupsd::PrivateCupsd() {
    // An empty result means cupsd lies in none of SystemTools, and nothing else is set up then.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), SystemTools);
    if (cupsd.isEmpty()) {
        problem_ = QStringLiteral("no CUPS scheduler is installed (Debian's cups-daemon)");
        return;
    }
    socket_ = dir_.filePath(QStringLiteral("cups.sock"));
    // A Unix socket path must fit in sockaddr_un's sun_path (108 bytes on Linux), so 100 bytes
    // leaves a margin. An invalid dir_ means the temporary folder could not be made.
    if (!dir_.isValid() || socket_.toLocal8Bit().size() > 100) {
        problem_ = QStringLiteral("no temporary folder with a short enough path for a socket");
        return;
    }
    // The scheduler's helpers run as the user lp and must reach the spool.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                           QFile::ExeGroup);
    // ServerRoot points at root, which holds only the two configuration files.
    const QString root = dir_.filePath(QStringLiteral("root"));
    QDir(dir_.path()).mkpath(QStringLiteral("root"));
    // Here %1 is root and %2 the temporary folder, so the printcap and the three logs lie beside
    // root, where the failure branch below reads error_log.
    QString files = QStringLiteral("ServerRoot %1\nPrintcap %2/printcap\nErrorLog %2/error_log\n"
                                   "AccessLog %2/access_log\nPageLog %2/page_log\n")
                        .arg(root, dir_.path());
    // Each directive gets a subfolder of its own name, made before cupsd starts. RequestRoot is
    // the spool that LastJobDocument reads.
    for (const char* folder : {"RequestRoot", "CacheDir", "StateDir", "TempDir"}) {
        const QString name = QString::fromLatin1(folder);
        QDir(dir_.path()).mkpath(name);
        files += QStringLiteral("%1 %2\n").arg(name, dir_.filePath(name));
    }
    // The scheduler listens on the socket path alone, with no web interface and no browsing.
    // PreserveJobFiles keeps each document in RequestRoot after its job ends. Allow all admits
    // every client at the root location.
    const QString conf = QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                        "PreserveJobFiles Yes\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n"
                                        "</Location>\n")
                             .arg(socket_);
    // Evaluation stops at the first file that cannot be written. The driver file written here is
    // the one AddQueue passes with -P.
    if (!WriteText(root + QStringLiteral("/cups-files.conf"), files) ||
        !WriteText(root + QStringLiteral("/cupsd.conf"), conf) ||
        !WriteText(dir_.filePath(QStringLiteral("colour.ppd")),
                   QString::fromUtf8(ColourPdfPrinter))) {
        problem_ = QStringLiteral("the scheduler's configuration cannot be written");
        return;
    }
    // The channels are merged so that one readAll in the failure branch gets cupsd's stdout and
    // stderr together.
    scheduler_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so the QProcess is the scheduler itself and Stop can end
    // it. -c and -s name the two files written above.
    scheduler_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                             root + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                             root + QStringLiteral("/cups-files.conf")});
    // The loop polls every 50 ms until the socket appears, ten seconds pass or cupsd exits.
    // waitForFinished serves as the sleep and returns early when the process ends.
    const QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(socket_) && !deadline.hasExpired() &&
           scheduler_.state() != QProcess::NotRunning)
        scheduler_.waitForFinished(50);
    // The socket's presence is the only test of success, whichever condition ended the loop. The
    // message joins cupsd's own output and its error_log; an unopened log contributes nothing.
    if (!QFileInfo::exists(socket_)) {
        QFile log(dir_.filePath(QStringLiteral("error_log")));
        log.open(QIODevice::ReadOnly);
        problem_ = QStringLiteral("the CUPS scheduler did not start: %1 %2")
                       .arg(QString::fromLocal8Bit(scheduler_.readAll()),
                            QString::fromLocal8Bit(log.readAll()))
                       .trimmed();
        return;
    }
    // CUPS_SERVER is set only once the socket exists, and a server_ that holds a value marks that
    // the environment was changed.
    server_.emplace("CUPS_SERVER", socket_.toLocal8Bit());
    cupsSetServer(nullptr);  // libcups reads CUPS_SERVER again
}

PrivateCupsd::~PrivateCupsd() {
    // Stop does nothing when cupsd never started or has already exited. It runs before the
    // environment is restored.
    Stop();
    // Also after a scheduler that ended early: CUPS_SERVER goes back.
    if (server_) {
        server_.reset();
        cupsSetServer(nullptr);
    }
}

// terminate asks cupsd to end and waits up to five seconds. If it is still running, it is killed
// and waited for again, so this can take about ten seconds at most.
void PrivateCupsd::Stop() {
    if (scheduler_.state() == QProcess::NotRunning)
        return;
    scheduler_.terminate();
    if (!scheduler_.waitForFinished(5000)) {
        scheduler_.kill();
        scheduler_.waitForFinished(5000);
    }
}

// The tool inherits this process's environment, so it reaches the scheduler through the
// CUPS_SERVER set by the constructor.
bool PrivateCupsd::Run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStandardPaths::findExecutable(tool, SystemTools), arguments);
    // A tool still running after ten seconds, or one that never started (for which waitForFinished
    // also returns false), is killed and reported as not finished.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        problem_ = tool + QStringLiteral(" did not finish");
        return false;
    }
    // A crash or a nonzero exit counts as failure, and the tool's merged output becomes problem_
    // so that a skip or failure shows the reason.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        problem_ = tool + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

// The queue is created enabled and accepting because of -E, and it uses the driver written by the
// constructor. Only a refusing queue needs the second step.
bool PrivateCupsd::AddQueue(const QString& name, bool accepting) {
    // Its jobs go nowhere once done: the spool keeps them.
    if (!Run(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), name, QStringLiteral("-v"), QStringLiteral("file:///dev/null"),
              QStringLiteral("-P"), dir_.filePath(QStringLiteral("colour.ppd")),
              QStringLiteral("-E")}))
        return false;
    // When accepting is true the expression short-circuits. Otherwise cupsreject makes the queue
    // refuse jobs, and its failure becomes the result.
    return accepting || Run(QStringLiteral("cupsreject"), {name});
}

bool PrivateCupsd::RemoveQueue(const QString& name) {
    return Run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

// This lists jobs of every user (myjobs 0) in every state and takes the highest id as the newest.
// With no jobs, or a failed request that returns a negative count, the loop never runs and Job{}
// with id 0 and an empty title comes back.
PrivateCupsd::Job PrivateCupsd::NewestJob(const QString& queue) const {
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    Job newest;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > newest.id)
            newest = Job{jobs[i].id, QString::fromUtf8(jobs[i].title)};
    cupsFreeJobs(count, jobs);
    return newest;
}

QString PrivateCupsd::LastJobTitle(const QString& queue) const {
    return NewestJob(queue).title;
}

// Spool files are named d, then the id padded to five digits, then the document number, so job 7
// gives RequestRoot/d00007-001. Only the first document is read. An id of 0, or a file that cannot
// be opened, gives an empty array.
QByteArray PrivateCupsd::LastJobDocument(const QString& queue) const {
    const int id = NewestJob(queue).id;
    QFile document(
        dir_.filePath(QStringLiteral("RequestRoot/d%1-001").arg(id, 5, 10, QChar(u'0'))));
    return id > 0 && document.open(QIODevice::ReadOnly) ? document.readAll() : QByteArray();
}

// An id of 0 or less returns the empty map at once, so no request is sent for a queue without
// jobs.
QMap<QString, QString> PrivateCupsd::LastJobAttributes(const QString& queue) const {
    QMap<QString, QString> attributes;
    const int id = NewestJob(queue).id;
    if (id <= 0)
        return attributes;
    // The request names the job by its URI. The connection itself comes from CUPS_HTTP_DEFAULT,
    // that is, the server CUPS_SERVER names.
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "all");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");  // frees request
    for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr;
         a = ippNextAttribute(response)) {
        // Only named attributes of the job group are kept, so the response's operation attributes
        // and the nameless group separators are skipped.
        if (ippGetGroupTag(a) != IPP_TAG_JOB || ippGetName(a) == nullptr)
            continue;
        // ippAttributeString writes at most the buffer's size, so a value longer than 1023 bytes
        // is cut short.
        char value[1024];
        ippAttributeString(a, value, sizeof value);
        // QMap::insert replaces an entry, so a name that repeats keeps its last value.
        attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
    }
    ippDelete(response);
    return attributes;
}

// A failed request's negative count is reported as 0 jobs.
int PrivateCupsd::JobCount(const QString& queue) const {
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return std::max(count, 0);
}
