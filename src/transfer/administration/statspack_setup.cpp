/*
 * Builds the parameter grid from the settings procedure's own parameter list, fills it with the
 * stored settings, and sends it back. load reads the session's database identity, then the space
 * figures, then the rows, then the values. readValues and readAwrValues need both dbid_ and rows_,
 * so this order matters. save and runSnapshot both validate numeric rows first. callWithRows then
 * binds each non-empty row by parameter name and executes the procedure in a transaction. save
 * then reloads the grid from the repository.
 */
#include "transfer/administration/statspack_setup.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_stored_proc.h"
#include "repository/db/db_transaction.h"
#include "repository/registry/version_key.h"
#include "transfer/administration/parameter_help.h"

#include <algorithm>

namespace orx::transfer {
namespace {

const QString kModifyProcedure = QStringLiteral("statspack.modify_statspack_parameter");
const QString kAwrSettingsProcedure = QStringLiteral("dbms_workload_repository.modify_snapshot_settings");
const QString kSnapProcedure = QStringLiteral("statspack.snap");

// Switches of the STATSPACK call itself rather than settings to keep; AWR shows every parameter.
bool isShownParameter(const QString& name, bool awr) {
    // These names match without regard to case, like every parameter name in this file.
    static const QStringList hidden = {QStringLiteral("i_all_init"), QStringLiteral("i_pin_statspack"),
                                       QStringLiteral("i_modify_parameter")};
    return awr || !hidden.contains(name, Qt::CaseInsensitive);
}

// Identity parameters become read-only rows, so setValue never changes which database the settings
// apply to.
bool isIdentityParameter(const QString& name, bool awr) {
    static const QStringList statspack = {QStringLiteral("i_dbid"), QStringLiteral("i_instance_number")};
    return awr ? name.compare(QLatin1String("dbid"), Qt::CaseInsensitive) == 0 : statspack.contains(name, Qt::CaseInsensitive);
}

// Oracle keeps the AWR times in seconds; the page edits them in minutes.
QString minutes(const db::FieldValue& seconds) {
    // For example, a stored 3600 seconds shows as "60" minutes, and NULL stays empty.
    return seconds.isNull() ? QString() : QString::number(seconds.asNumber() / 60, 'g', 15);
}

// The row of a parameter, for reading or for editing.
template <typename Rows>
auto* findRow(Rows& rows, const QString& name) {
    // Matching ignores case, so "RETENTION" finds the row named "retention".
    const auto found =
        std::ranges::find_if(rows, [&](const auto& row) { return row.name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == rows.end() ? nullptr : &*found;
}

bool isNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

StatspackSetup::StatspackSetup(db::DbSession& session, PromptService& prompts, std::function<void()> historyChanged,
                               bool awr)
    : session_(session), prompts_(prompts), historyChanged_(std::move(historyChanged)), awr_(awr) {}

void StatspackSetup::load() {
    readDatabase();
    space_ = awr_ ? readAwrSpace(session_) : readStatspackSpace(session_);
    readRows();
    if (awr_) readAwrValues();
    else readValues();
}

QString StatspackSetup::title() const {
    return (awr_ ? QStringLiteral("Setup AWR Repository \"") : QStringLiteral("Setup STATSPACK Repository \"")) +
           databaseName_ + u'"';
}

db::DbStoredProc StatspackSetup::settingsProcedure() {
    if (!awr_) return db::DbStoredProc(session_, kModifyProcedure);
    // From 10.2 Oracle overloads the procedure on topnsql; the first takes it as a number.
    const QString key = versionKey(session_.serverVersion());
    // Only an exact "10.2." or "11.1." key picks overload 1; every other release describes
    // overload 0.
    const bool overloaded = key == QStringLiteral("10.2.") || key == QStringLiteral("11.1.");
    return db::DbStoredProc(session_, kAwrSettingsProcedure, overloaded ? 1 : 0);
}

void StatspackSetup::readDatabase() {
    db::DbQuery query(session_);
    query.setSql(QStringLiteral("select d.dbid, i.instance_number, d.name from v$database d, v$instance i"));
    query.open();
    dbid_ = query.field(0).asInteger();
    instanceNumber_ = static_cast<int>(query.field(1).asInteger());
    databaseName_ = query.field(2).asText();
}

void StatspackSetup::readRows() {
    rows_.clear();
    db::DbStoredProc procedure = settingsProcedure();
    for (const db::ProcedureParameter& parameter : procedure.parameters()) {
        if (!isShownParameter(parameter.name, awr_)) continue;
        const bool numeric = parameter.type == db::FieldType::Number;
        // Each row starts with an empty value, that is NULL, until readValues or readAwrValues
        // fills it.
        rows_.push_back({parameter.name,
                         parameter.name + (numeric ? QStringLiteral(" (NUMBER)") : QStringLiteral(" (VARCHAR2)")),
                         awr_ ? awrParameterHelp(parameter.name) : statspackParameterHelp(parameter.name), numeric,
                         isIdentityParameter(parameter.name, awr_), {}});
    }
}

void StatspackSetup::readValues() {
    db::DbQuery query(session_);
    query.setSql(QStringLiteral(
        "Select * from stats$statspack_parameter where dbid = :dbid and instance_number = :inst_num"));
    query.setInteger(QStringLiteral("dbid"), dbid_);
    query.setInteger(QStringLiteral("inst_num"), instanceNumber_);
    query.open();
    // Several rows would be ambiguous and none leaves STATSPACK's defaults: the grid stays empty.
    if (query.recordCount() != 1) return;
    for (StatspackParameterRow& row : rows_) {
        // Dropping the first two characters maps a parameter to its column; for example,
        // "i_snap_level" becomes "snap_level". A row without such a column stays empty.
        const QString column = row.name.mid(2);
        if (query.hasField(column)) row.value = query.field(column).asText();
    }
}

void StatspackSetup::readAwrValues() {
    db::DbQuery query(session_);
    query.setSql(QStringLiteral("Select * from sys.wrm$_wr_control where dbid = :dbid"));
    query.setInteger(QStringLiteral("dbid"), dbid_);
    query.open();
    // With no control row for the dbid, every value stays empty.
    if (query.eof()) return;
    for (StatspackParameterRow& row : rows_) {
        const QString name = row.name.toUpper();
        // Retention and interval come from the _NUM columns, converted from seconds to minutes.
        // Every other row is matched to a column of its own name.
        if (name == QStringLiteral("RETENTION")) row.value = minutes(query.field(QStringLiteral("RETENTION_NUM")));
        else if (name == QStringLiteral("INTERVAL")) row.value = minutes(query.field(QStringLiteral("SNAPINT_NUM")));
        else if (query.hasField(name)) row.value = query.field(name).asText();
    }
}

void StatspackSetup::setValue(const QString& name, const QString& text) {
    StatspackParameterRow* found = findRow(rows_, name);
    // Writes to unknown names and read-only rows are dropped without a message.
    if (found && !found->readOnly) found->value = text;
}

bool StatspackSetup::rowsAreValid() {
    for (const StatspackParameterRow& row : rows_) {
        // An empty numeric row passes, because it is sent as NULL.
        if (!row.numeric || row.value.trimmed().isEmpty() || isNumber(row.value)) continue;
        prompts_.message(QStringLiteral("\"%1\" is not a valid number for %2.").arg(row.value, row.name),
                         PromptKind::Warning);
        return false;
    }
    return true;
}

void StatspackSetup::callWithRows(db::DbStoredProc& procedure) {
    for (const db::ProcedureParameter& parameter : procedure.parameters()) {
        const StatspackParameterRow* source = findRow(rows_, parameter.name);
        // Parameters are matched to rows by name. When statspack.snap is the procedure, it
        // therefore gets the grid's value for each parameter that shares a name with
        // modify_statspack_parameter.
        if (!source || source->value.trimmed().isEmpty()) continue;  // sent as NULL
        procedure.setValue(parameter.name, db::FieldValue::text(source->value.trimmed()));
    }
    // Only the execution runs inside the transaction; the values are bound before it starts.
    db::inTransaction(session_, [&] { procedure.execute(); });
}

bool StatspackSetup::save() {
    if (!rowsAreValid()) return false;
    db::DbStoredProc procedure = settingsProcedure();
    callWithRows(procedure);
    // The success message comes before the reload, so it is shown even if re-reading then fails.
    prompts_.message(QStringLiteral("Changes successfully saved to the repository."));
    load();
    return true;
}

bool StatspackSetup::runSnapshot() {
    if (!rowsAreValid()) return false;
    // The numbers are checked before the mode, and AWR mode then returns false without asking the
    // user.
    if (awr_ || !prompts_.confirm(QStringLiteral("Are you sure to run STATSPACK.SNAP procedure?"))) return false;
    db::DbStoredProc procedure(session_, kSnapProcedure);
    callWithRows(procedure);
    if (historyChanged_) historyChanged_();
    prompts_.message(QStringLiteral("Snapshot has been successfully taken."));
    return true;
}

}  // namespace orx::transfer
