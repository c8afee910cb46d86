/*
 * Turns the snapshot options into a checked list of snap_id texts for one database and instance.
 * The ids stored in the STATSPACK schema are read first, and every requested id is checked against
 * them. integerArgument parses the other required numeric options.
 */
#include "snapshot_arguments.h"

#include "cli_error.h"
#include "repository/db/db_query.h"

#include <algorithm>

namespace orx::orxcli {
namespace {

qint64 snapIdOf(const QString& text, const QString& option) {
    bool ok = false;
    // Surrounding spaces are trimmed, so " 12" parses as 12.
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok) throw cli::UsageError((option + QStringLiteral(" takes snapshot ids, not \"") + text + u'"').toStdString());
    return id;
}

std::vector<qint64> storedSnapshots(db::DbSession& source, qint64 dbid, int instanceNumber) {
    db::DbQuery query(source);
    // The ids come back sorted, which the binary search below relies on.
    query.setSql(QStringLiteral("select snap_id from stats$snapshot where dbid = :dbid and instance_number = :inst "
                                "order by snap_id"));
    query.setInteger(QStringLiteral("dbid"), dbid);
    query.setInteger(QStringLiteral("inst"), instanceNumber);
    query.open();
    std::vector<qint64> ids;
    for (; !query.eof(); query.next()) ids.push_back(query.field(0).asInteger());
    return ids;
}

}  // namespace

qint64 integerArgument(const cli::Arguments& arguments, const QString& name) {
    const QString text = arguments.required(name);
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Unlike snapshot ids, this text is not trimmed before it is parsed.
    if (!ok) throw cli::UsageError((name + QStringLiteral(" takes a number, not \"") + text + u'"').toStdString());
    return value;
}

QStringList snapshotArguments(db::DbSession& source, qint64 dbid, int instanceNumber, const cli::Arguments& arguments) {
    const std::optional<QString> list = arguments.option(QStringLiteral("--snaps"));
    const std::optional<QString> begin = arguments.option(QStringLiteral("--begin"));
    const std::optional<QString> end = arguments.option(QStringLiteral("--end"));
    // --snaps alone passes, and --begin with --end passes. --snaps together with either bound, no
    // option at all, or only one bound is a usage error.
    if (list.has_value() == (begin.has_value() || end.has_value()) || begin.has_value() != end.has_value())
        throw cli::UsageError("give either --snaps ID[,ID...] or --begin ID --end ID");
    const std::vector<qint64> stored = storedSnapshots(source, dbid, instanceNumber);
    const QString database = QStringLiteral("database %1 instance %2").arg(dbid).arg(instanceNumber);
    QStringList snapshots;
    if (list) {
        // Empty parts are skipped, so "3,,4," names two snapshots.
        for (const QString& word : list->split(u',', Qt::SkipEmptyParts)) {
            const qint64 id = snapIdOf(word, QStringLiteral("--snaps"));
            if (!std::binary_search(stored.begin(), stored.end(), id))
                throw CliError(QStringLiteral("Snapshot %1 of %2 is not in the STATSPACK repository.").arg(id).arg(database));
            // Duplicates are dropped and the first position is kept: "5,3,5" gives 5 and 3.
            if (!snapshots.contains(QString::number(id))) snapshots.append(QString::number(id));
        }
    } else {
        const qint64 first = snapIdOf(*begin, QStringLiteral("--begin"));
        const qint64 last = snapIdOf(*end, QStringLiteral("--end"));
        // The range is inclusive and is taken from the stored ids, so gaps are skipped and the
        // order is ascending. When --begin is greater than --end, nothing is selected and the
        // error below follows.
        for (const qint64 id : stored)
            if (id >= first && id <= last) snapshots.append(QString::number(id));
    }
    if (snapshots.isEmpty())
        throw CliError(QStringLiteral("There are no such snapshots of %1 in the STATSPACK repository.").arg(database));
    return snapshots;
}

}  // namespace orx::orxcli
