#include "cli_error.h"
#include "commands.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "transfer/copy_thread.h"
#include "transfer/statspack_version_probe.h"

#include <QFile>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace orx::orxcli {
namespace {

qint64 wholeNumber(const cli::Arguments& arguments, const QString& option) {
    bool ok = false;
    const qint64 value = arguments.required(option).toLongLong(&ok);
    if (!ok) throw cli::UsageError(option.toStdString() + " needs a whole number");
    return value;
}

std::unique_ptr<db::DbSession> connect(const QString& logon) {
    auto session = std::make_unique<db::DbSession>();
    session->setConnectString(logon);
    session->setConnectMode(db::DbSession::connectModeForUser(session->userName()));
    session->connect();
    return session;
}

// The source's snapshots of the database, oldest first, between `first` and `last`.
QStringList sourceSnapshots(db::DbSession& source, qint64 dbid, qint64 instance, qint64 first, qint64 last) {
    db::DbQuery query(source);
    query.setSql(QStringLiteral("select snap_id from stats$snapshot where dbid = :dbid and instance_number = :inst "
                                "and snap_id between :first and :last order by snap_id"));
    query.setInteger(QStringLiteral("dbid"), dbid);
    query.setInteger(QStringLiteral("inst"), instance);
    query.setInteger(QStringLiteral("first"), first);
    query.setInteger(QStringLiteral("last"), last);
    query.open();
    QStringList ids;
    for (; !query.eof(); query.next()) ids.append(query.field(0).asText());
    return ids;
}

// --snaps ID,... (each one must be in the source) or every snapshot from --begin to --end.
QStringList requestedSnapshots(const cli::Arguments& arguments, db::DbSession& source, qint64 dbid, qint64 instance) {
    const auto listed = arguments.option(QStringLiteral("--snaps"));
    const bool range = arguments.option(QStringLiteral("--begin")) || arguments.option(QStringLiteral("--end"));
    if (listed.has_value() == range) throw cli::UsageError("copy needs either --snaps or --begin and --end");
    if (range)
        return sourceSnapshots(source, dbid, instance, wholeNumber(arguments, QStringLiteral("--begin")),
                               wholeNumber(arguments, QStringLiteral("--end")));
    const QStringList present = sourceSnapshots(source, dbid, instance, 0, std::numeric_limits<qint64>::max());
    QStringList ids;
    for (const QString& word : listed->split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = word.trimmed().toLongLong(&ok);
        if (!ok) throw cli::UsageError("--snaps needs snapshot ids separated by commas");
        if (!present.contains(QString::number(id)))
            throw CliError(QStringLiteral("Snapshot %1 of database %2, instance %3 is not in the source repository.")
                               .arg(id).arg(dbid).arg(instance));
        if (!ids.contains(QString::number(id))) ids.append(QString::number(id));
    }
    return ids;
}

bool isProgressMark(const QString& message) {
    return message == QStringLiteral(".") || message == QStringLiteral(" ");
}

// Shows the run's messages as they come until it is done; the progress only on a terminal.
void follow(transfer::CopyThread& run) {
    const bool terminal = isatty(fileno(stderr)) != 0;
    for (bool done = false; !done;) {
        done = run.isDone();
        for (const QString& message : run.takeMessages())
            if (!isProgressMark(message)) std::cout << message.toStdString() << '\n';
        std::cout.flush();
        if (terminal && run.progressMaximum() > 0)
            std::cerr << '\r' << 100 * run.progressPosition() / run.progressMaximum() << "% " << std::flush;
        if (!done) QThread::msleep(100);
    }
    if (terminal) std::cerr << '\n';
}

}  // namespace

int copyCommand(const QStringList& words) {
    const cli::Arguments arguments(
        words,
        {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--dbid"), QStringLiteral("--inst"),
         QStringLiteral("--snaps"), QStringLiteral("--begin"), QStringLiteral("--end"), QStringLiteral("--log")},
        {QStringLiteral("--overwrite"), QStringLiteral("--remove-source"), QStringLiteral("--ignore-errors")});
    if (!arguments.positional().isEmpty()) throw cli::UsageError("unexpected " + arguments.positional().first().toStdString());
    transfer::CopyRequest request;
    request.dbid = wholeNumber(arguments, QStringLiteral("--dbid"));
    request.instanceNumber = static_cast<int>(wholeNumber(arguments, QStringLiteral("--inst")));
    request.overwrite = arguments.flag(QStringLiteral("--overwrite"));
    request.removeSource = arguments.flag(QStringLiteral("--remove-source"));
    request.ignoreErrors = arguments.flag(QStringLiteral("--ignore-errors"));
    const auto source = connect(arguments.required(QStringLiteral("--from")));
    const auto target = connect(arguments.required(QStringLiteral("--to")));
    if (source->userName().compare(target->userName(), Qt::CaseInsensitive) == 0 &&
        source->server().compare(target->server(), Qt::CaseInsensitive) == 0)
        throw CliError(QStringLiteral("Please, select different source and target STATSPACK repositories."));
    const QString sourceVersion = transfer::probeStatspackVersion(*source);
    const QString targetVersion = transfer::probeStatspackVersion(*target);
    if (sourceVersion != targetVersion)
        throw CliError(QStringLiteral("The source STATSPACK repository is of version \"%1\" and the target of version "
                                      "\"%2\": nothing was copied.")
                           .arg(sourceVersion, targetVersion));
    request.snapshots = requestedSnapshots(arguments, *source, request.dbid, request.instanceNumber);
    if (request.snapshots.isEmpty()) throw CliError(QStringLiteral("No snapshots selected to copy."));

    transfer::CopyThread run(*source, *target, request);
    if (const auto log = arguments.option(QStringLiteral("--log"))) {
        // the run would go on without its log: better to say so before anything is copied
        if (QFile file(*log); !file.open(QIODevice::WriteOnly | QIODevice::Append))
            throw CliError(QStringLiteral("Cannot write the log file ") + *log + QStringLiteral(": ") + file.errorString());
        run.setLogFile(*log);
    }
    run.start();
    follow(run);
    if (run.outcome() != transfer::TransferRun::Outcome::Finished) {
        std::cerr << "orxcli: the copy was stopped; the target is as it was\n";
        return 1;
    }
    if (!run.copiedEverything()) {
        std::cerr << "orxcli: not every row was copied\n";
        return 1;
    }
    if (request.removeSource && !run.sourceRemoved()) {
        std::cerr << "orxcli: the copied snapshots were not all removed from the source\n";
        return 1;
    }
    return 0;
}

}  // namespace orx::orxcli
