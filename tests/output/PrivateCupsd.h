#pragma once
// A print system of the test's own: a CUPS scheduler whose configuration,
// spool and socket lie in a temporary folder, started for one test and
// stopped with it. While it runs, CUPS_SERVER names its socket, so libcups,
// and Qt's printing through it, reach this scheduler alone. It keeps every
// document it was sent in its spool, where Document() finds it.
#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "ScopedEnvironment.h"

#include <optional>

class PrivateCupsd {
public:
    // Starts the scheduler and waits for it, for ten seconds at most.
    PrivateCupsd();
    // Stops the scheduler and hands CUPS_SERVER back.
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    // Why the scheduler does not run (for the test's skip), or empty.
    const QString& Problem() const { return problem_; }
    // The socket it listens on, which CUPS_SERVER names.
    const QString& Socket() const { return socket_; }
    // Stops the scheduler as a print system that ends does; CUPS_SERVER goes
    // on naming its socket, where nothing answers any more.
    void Stop();

    // Adds the queue of a colour printer of A4 paper (A5 and Letter too,
    // two-sided, with the trays InputSlot Upper and Lower) that takes jobs, or
    // refuses them as a queue stopped with cupsreject does; false with
    // Problem() on failure.
    bool AddQueue(const QString& name, bool accepting);
    // Removes the queue, as lpadmin -x does; false with Problem() on failure.
    bool RemoveQueue(const QString& name);
    // The title of the newest job the scheduler holds for queue, and the
    // document of that job as sent; empty when it holds none.
    QString LastJobTitle(const QString& queue) const;
    QByteArray LastJobDocument(const QString& queue) const;
    // The attributes of that job as the scheduler reports them (IPP
    // Get-Job-Attributes), each value in IPP's text form, several values
    // joined by commas; empty when it holds none.
    QMap<QString, QString> LastJobAttributes(const QString& queue) const;
    // How many jobs the scheduler holds for queue, whatever their state.
    int JobCount(const QString& queue) const;

private:
    struct Job {
        int id = 0;
        QString title;
    };
    bool Run(const QString& tool, const QStringList& arguments);
    Job NewestJob(const QString& queue) const;

    QTemporaryDir dir_;
    QString socket_;
    QProcess scheduler_;
    QString problem_;
    std::optional<ScopedEnvironmentVariable> server_;  // CUPS_SERVER while it runs
};
