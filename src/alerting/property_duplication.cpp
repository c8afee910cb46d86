/*
 * Copies saved STATSPACK statistic properties from one database instance to another registered one
 * of the same version key, with baselines and schedules on request. open runs the checks and
 * returns the candidate targets. proceed then reads the target's snapshot ids and, inside one
 * repository transaction, removes or skips existing copies and inserts each copy with its
 * children. The Result counters are filled row by row and feed the final message.
 * statspackSnapshotIds reads snapshot ids from a history session and can back the TargetSnapshots
 * callback.
 */
#include "alerting/property_duplication.h"

#include "alerting/property_store.h"
#include "prompt/prompt_service.h"
#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"
#include "repository/dependents/dependent_rows.h"

namespace orx::alerting {
namespace {

// The orx_sched columns cloned by copySchedules: each name is also its bind name and, upper-cased,
// the source field read, so this list must match the insert's column list.
const QStringList kScheduleColumns{
    QStringLiteral("next_date"), QStringLiteral("interval"), QStringLiteral("active"),   QStringLiteral("kind"),
    QStringLiteral("weekdays"),  QStringLiteral("from_tm"),  QStringLiteral("to_tm"),    QStringLiteral("weekcnt"),
    QStringLiteral("daycnt"),    QStringLiteral("step"),     QStringLiteral("printer"),  QStringLiteral("print_active"),
    QStringLiteral("file_name"), QStringLiteral("save_file")};

// A failure that ends Proceed: thrown inside the transaction so that it rolls everything back.
class DuplicationFailed : public UserError {
public:
    DuplicationFailed() : UserError(QStringLiteral("Unable to perform duplicate operation.")) {}
};

}  // namespace

QString DuplicationTarget::listText() const {
    // For dbid 1234, instance 1 and name PROD this gives "1234 1:PROD", with no padding.
    return QString::number(dbid) + u' ' + QString::number(instanceNumber) + u':' + dbName;
}

std::vector<DuplicationTarget> PropertyDuplication::candidates(qint64 dbid, const QString& versionKey) const {
    db::DbQuery query(repository_);
    // Excludes every instance of the source dbid, not only the source instance, and requires the
    // version text to match exactly.
    query.setSql(QStringLiteral("select * from orx_db_list where dbid <> :dbid and version = :ver"));
    query.setInteger(QStringLiteral("dbid"), dbid);
    query.setText(QStringLiteral("ver"), versionKey);
    query.open();
    std::vector<DuplicationTarget> targets;
    for (; !query.eof(); query.next())
        targets.push_back({query.field(QStringLiteral("DBID")).asInteger(),
                           static_cast<int>(query.field(QStringLiteral("INST_NUM")).asInteger()),
                           query.field(QStringLiteral("DB_NAME")).asText()});
    return targets;
}

std::optional<std::vector<DuplicationTarget>> PropertyDuplication::open(
    const std::vector<const StatisticProperty*>& selected, qint64 dbid, const QString& versionKey) const {
    // The checks run in a fixed order and stop at the first failure, so each call shows at most
    // one message.
    if (selected.empty()) {
        prompts_.message(QStringLiteral("Please, select in the \"Selected Statistics\" list box the statistics to "
                                        "duplicate for another database."));
        return std::nullopt;
    }
    // Candidates are looked up before the per-property checks, so a missing target database is
    // reported even when the selection also holds unsaved or AWR properties.
    std::vector<DuplicationTarget> targets = candidates(dbid, versionKey);
    if (targets.empty()) {
        prompts_.message(QStringLiteral("There are no available databases in the repository configured with  "
                                        "version \"") +
                         versionKey + QStringLiteral("\"."));
        return std::nullopt;
    }
    // One unsaved or AWR property refuses the whole selection; none is dropped silently.
    for (const StatisticProperty* property : selected) {
        if (!property->isSaved()) {
            prompts_.message(
                QStringLiteral("Please, save the statistic's properties to the repository before duplicating."));
            return std::nullopt;
        }
        if (property->awr) {
            prompts_.message(QStringLiteral("Duplicate feature is not supported for AWR statistics."));
            return std::nullopt;
        }
    }
    return targets;
}

std::optional<PropertyDuplication::Result> PropertyDuplication::proceed(
    const std::vector<StatisticProperty>& properties, const std::optional<DuplicationTarget>& target,
    const Options& options, const TargetSnapshots& targetSnapshots) {
    if (!target) {
        prompts_.message(QStringLiteral("Please, select target database."));
        return std::nullopt;
    }
    // Read before the transaction: the target's history is another database's session.
    const std::set<qint64> snapshots = options.copyBaselines ? targetSnapshots(*target) : std::set<qint64>{};
    Result result;
    db::inTransaction(repository_, [&] {
        for (const StatisticProperty& property : properties) {
            // With overwrite on, every matching target property is removed with its children
            // before the copy, so the target ends with one. With it off, an existing match is
            // counted in leftExisting and the property is skipped along with its baselines and
            // schedules.
            if (options.overwrite) {
                removeFromTarget(property, *target);
            } else if (targetHas(property, *target)) {
                ++result.leftExisting;
                continue;
            }
            const qint64 copyId = insertCopy(property, *target);
            ++result.copied;
            // Children are read by the source property's id and re-pointed at copyId, the id
            // insertCopy just returned.
            if (options.copyBaselines) copyBaselines(property.id, copyId, snapshots, result);
            if (options.copySchedule) copySchedules(property.id, copyId, result);
        }
    });
    prompts_.message(successMessage(*target, result));
    return result;
}

QString PropertyDuplication::successMessage(const DuplicationTarget& target, const Result& result) {
    QString text = QStringLiteral("Selected statistics properties have been successfully copied for the \"") +
                   target.listText() + QStringLiteral("\" database.");
    // The skipped baselines are mentioned only when there are some; for example, 3 skipped appends
    // " 3 baseline(s) were not copied: …".
    if (result.baselinesSkipped > 0)
        text += QStringLiteral(" %1 baseline(s) were not copied: their snapshots are not in the target database's "
                               "STATSPACK history.")
                    .arg(result.baselinesSkipped);
    return text;
}

bool PropertyDuplication::targetHas(const StatisticProperty& property, const DuplicationTarget& target) const {
    return !targetIds(property, target).empty();
}

std::vector<qint64> PropertyDuplication::targetIds(const StatisticProperty& property,
                                                   const DuplicationTarget& target) const {
    // A target property counts as the same one when dbid, instance, report id and statistic name
    // all match; no other column is compared, and every match is returned.
    db::DbQuery query(repository_);
    query.setSql(QStringList{QStringLiteral("select * from orx_alert_def where dbid = :dbid and inst_num = :inst_num "),
                             QStringLiteral(" and rep_id = :rep_id and stat_name = :stat_name")});
    query.setInteger(QStringLiteral("dbid"), target.dbid);
    query.setInteger(QStringLiteral("inst_num"), target.instanceNumber);
    query.setInteger(QStringLiteral("rep_id"), property.reportId);
    query.setText(QStringLiteral("stat_name"), property.statName);
    query.open();
    std::vector<qint64> ids;
    for (; !query.eof(); query.next()) ids.push_back(query.field(QStringLiteral("ID")).asInteger());
    return ids;
}

// The old property goes with its children: left behind, they would hang off the next property that
// is handed the same id.
void PropertyDuplication::removeFromTarget(const StatisticProperty& property, const DuplicationTarget& target) {
    for (const qint64 id : targetIds(property, target)) repository::removeProperty(repository_, id);
}

// The awr column is written 'N': the lists of STATSPACK properties and favourites read awr, and a
// copy without it would be shown nowhere.
qint64 PropertyDuplication::insertCopy(const StatisticProperty& property, const DuplicationTarget& target) {
    // Every other field, including the query text, threshold and message, is kept as in the
    // source.
    StatisticProperty copy = property;
    copy.dbid = target.dbid;
    copy.instanceNumber = target.instanceNumber;
    copy.awr = false;
    const qint64 id = PropertyStore(repository_).insertRow(copy);
    // A negative id from insertRow is taken as failure and thrown, which aborts the whole Proceed
    // instead of skipping this one property.
    if (id < 0) throw DuplicationFailed();
    return id;
}

void PropertyDuplication::copyBaselines(qint64 sourceId, qint64 copyId, const std::set<qint64>& snapshots,
                                        Result& result) {
    db::DbQuery baselines(repository_);
    baselines.setSql(QStringLiteral("select * from orx_baselines where stat_id = :stat_id"));
    baselines.setInteger(QStringLiteral("stat_id"), sourceId);
    baselines.open();
    for (; !baselines.eof(); baselines.next()) {
        const qint64 start = baselines.field(QStringLiteral("START_ID")).asInteger();
        const qint64 end = baselines.field(QStringLiteral("END_ID")).asInteger();
        // A baseline names snapshots of its own database: on another one the ids mean other times.
        if (!snapshots.contains(start) || !snapshots.contains(end)) {
            // Either end missing is enough: with snapshots {10, 11, 12} a 10–12 baseline is copied
            // but a 10–13 one is skipped.
            ++result.baselinesSkipped;
            continue;
        }
        db::DbStatement insert(repository_);
        // Each baseline copy gets the table's largest id plus one, or 1 when the table is empty,
        // and is written with awr 'N' like its property.
        insert.setSql(QStringList{QStringLiteral("Begin select nvl(max(id+1),1) into :outId from orx_baselines;"),
                                  QStringLiteral("Insert Into orx_baselines(id,stat_id,name,start_id,end_id,comments,awr)"),
                                  QStringLiteral("Values (:outId,:stat_id,:name,:start_id,:end_id,:comments,'N'); end;")});
        insert.setOutput(QStringLiteral("outId"));
        insert.setInteger(QStringLiteral("stat_id"), copyId);
        // The four copied columns are bound under lower-case names from upper-case source fields;
        // the id comes from the block and stat_id is the copy's.
        for (const char* column : {"name", "start_id", "end_id", "comments"})
            insert.setValue(QLatin1String(column), baselines.field(QString::fromLatin1(column).toUpper()));
        insert.execute();
        ++result.baselinesCopied;
    }
}

void PropertyDuplication::copySchedules(qint64 sourceId, qint64 copyId, Result& result) {
    db::DbQuery schedules(repository_);
    schedules.setSql(QStringLiteral("select * from orx_sched where stat_id = :stat_id"));
    schedules.setInteger(QStringLiteral("stat_id"), sourceId);
    schedules.open();
    for (; !schedules.eof(); schedules.next()) {
        db::DbStatement insert(repository_);
        insert.setSql(QStringList{
            QStringLiteral("Begin"), QStringLiteral(" select nvl(max(id+1),1) into :out_param from orx_sched;"),
            QStringLiteral(" Insert Into orx_sched(id,stat_id,next_date,interval,active,kind,weekdays,from_tm,to_tm,"),
            QStringLiteral(" weekcnt, daycnt, step, printer, print_active, file_name, save_file, awr) Values "),
            QStringLiteral(" (:out_param, :stat_id, :next_date, :interval, :active, :kind, :weekdays, :from_tm, "
                           ":to_tm, "),
            QStringLiteral("  :weekcnt, :daycnt, :step, :printer, :print_active, :file_name, :save_file, 'N' ); end; ")});
        insert.setOutput(QStringLiteral("out_param"));
        insert.setInteger(QStringLiteral("stat_id"), copyId);
        // Every listed column is bound from the source row, so next_date, interval and the print
        // and file settings are cloned as they stand; only id, stat_id and awr are replaced.
        for (const QString& column : kScheduleColumns) insert.setValue(column, schedules.field(column.toUpper()));
        insert.execute();
        ++result.schedulesCopied;
    }
}

// Reads the given history session, not the repository. An instance without snapshots gives an
// empty set, which makes copyBaselines skip every baseline.
std::set<qint64> statspackSnapshotIds(db::DbSession& history, qint64 dbid, int instanceNumber) {
    db::DbQuery query(history);
    query.setSql(QStringLiteral(
        "select snap_id from stats$snapshot where dbid = :dbid and instance_number = :inst_num"));
    query.setInteger(QStringLiteral("dbid"), dbid);
    query.setInteger(QStringLiteral("inst_num"), instanceNumber);
    query.open();
    std::set<qint64> ids;
    for (; !query.eof(); query.next()) ids.insert(query.field(0).asInteger());
    return ids;
}

}  // namespace orx::alerting
