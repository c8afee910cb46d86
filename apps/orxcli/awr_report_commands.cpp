/*
 * Runs a registered AWR database's own workload-repository reports. Each command checks its
 * snapshot interval before opening a session, sets the report statement and its bind values, and
 * writeReport then collects the one-column result for --out or standard output. The AWR, ASH and
 * compare statements come from AwrReport::statement, while the SQL report's statement is built
 * here from reportSelect. ASH binds the snapshots' end times instead of their ids, and compare
 * binds two intervals and two database identities.
 */
#include "cli_error.h"
#include "commands.h"
#include "report_lookup.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository_access.h"
#include "snapshot_arguments.h"
#include "transfer/awr/awr_report.h"

#include <memory>

namespace orx::orxcli {
namespace {

// The report page's statement: "select output from table(" and the function call of the report.
const QString reportSelect = QStringLiteral("select output from table(");

// The AWR registration of --db, opened.
struct AwrDatabase {
    RegisteredDatabase registration;
    std::unique_ptr<db::DbSession> session;
};

AwrDatabase openAwr(RepositoryAccess& access, const cli::Arguments& arguments) {
    // The registration is found first, and the session opened for it is kept in the struct so it
    // outlives every query made on it.
    AwrDatabase database{access.find(arguments.required(QStringLiteral("--db")), true), nullptr};
    database.session = access.open(database.registration, true);
    return database;
}

// begin < end, as the report pages check before they ask the database.
std::pair<qint64, qint64> interval(const cli::Arguments& arguments, const QString& beginName, const QString& endName, const QString& which) {
    const qint64 begin = integerArgument(arguments, beginName);
    const qint64 end = integerArgument(arguments, endName);
    // `which` names the interval in the message: for the compare report, "--begin 10 --end 10"
    // gives "Invalid snapshot interval 1 is selected.". Equal snapshots count as invalid, not only
    // a reversed pair.
    if (end <= begin) throw CliError(QStringLiteral("Invalid snapshot interval%1 is selected.").arg(which));
    return {begin, end};
}

// Runs the report query and writes its lines, each ended by a line break, to --out or standard output.
int writeReport(db::DbQuery& query, const cli::Arguments& arguments) {
    query.open();
    QByteArray content;
    // Each row's first field becomes one UTF-8 line. The whole report is gathered in memory before
    // writeOutput is called, so an error while reading rows writes nothing.
    for (; !query.eof(); query.next()) content += query.field(0).asText().toUtf8() + '\n';
    writeOutput(content, arguments.option(QStringLiteral("--out")));
    return 0;
}

bool html(const cli::Arguments& arguments) { return arguments.flag(QStringLiteral("--html")); }
// Fills the "_%1" suffix of the SQL report's function name, giving awr_sql_report_html or
// awr_sql_report_text.
QString kind(const cli::Arguments& arguments) { return html(arguments) ? QStringLiteral("html") : QStringLiteral("text"); }

void bindDatabase(db::DbQuery& query, const RegisteredDatabase& database) {
    query.setInteger(QStringLiteral("dbid"), database.dbid);
    query.setInteger(QStringLiteral("inst_num"), database.instNum);
}

// The snapshot's time, for the ASH report, read as the report page reads it.
QDateTime snapshotTime(db::DbSession& session, qint64 snapId) {
    db::DbQuery query(session);
    query.setSql(QStringLiteral("select end_interval_time from dba_hist_snapshot where snap_id = :id"));
    query.setInteger(QStringLiteral("id"), snapId);
    query.open();
    // A snapshot missing from dba_hist_snapshot stops the ASH report before its statement runs.
    if (query.eof()) throw CliError(QStringLiteral("snapshot %1 is not in the AWR history").arg(snapId));
    return query.field(0).asDateTime();
}

}  // namespace

int awrReportCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    // The interval is checked before any database is opened, so a bad pair of snapshots costs no
    // connection.
    const auto [begin, end] = interval(arguments, QStringLiteral("--begin"), QStringLiteral("--end"), {});
    AwrDatabase database = openAwr(access, arguments);
    db::DbQuery query(*database.session);
    query.setSql(transfer::AwrReport::statement(transfer::AwrReportKind::Awr, html(arguments)));
    bindDatabase(query, database.registration);
    query.setInteger(QStringLiteral("bid"), begin);
    query.setInteger(QStringLiteral("eid"), end);
    return writeReport(query, arguments);
}

int ashReportCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const auto [begin, end] = interval(arguments, QStringLiteral("--begin"), QStringLiteral("--end"), {});
    AwrDatabase database = openAwr(access, arguments);
    // Both snapshots are looked up before the report query, so an unknown end snapshot fails even
    // when the begin snapshot exists.
    const QDateTime beginTime = snapshotTime(*database.session, begin);
    const QDateTime endTime = snapshotTime(*database.session, end);
    db::DbQuery query(*database.session);
    query.setSql(transfer::AwrReport::statement(transfer::AwrReportKind::Ash, html(arguments)));
    bindDatabase(query, database.registration);
    query.setDateTime(QStringLiteral("btime"), beginTime);
    query.setDateTime(QStringLiteral("etime"), endTime);
    return writeReport(query, arguments);
}

int diffReportCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const auto [begin1, end1] = interval(arguments, QStringLiteral("--begin"), QStringLiteral("--end"), QStringLiteral(" 1"));
    const auto [begin2, end2] = interval(arguments, QStringLiteral("--begin2"), QStringLiteral("--end2"), QStringLiteral(" 2"));
    AwrDatabase database = openAwr(access, arguments);
    // The second database's figures must be in the first one's AWR (imported there); only its
    // identity is taken from its registration.
    const std::optional<QString> second = arguments.option(QStringLiteral("--db2"));
    // Without --db2 both sides bind the first registration's dbid and instance, comparing two
    // intervals of the same database.
    const RegisteredDatabase other = second ? access.find(*second, true) : database.registration;
    db::DbQuery query(*database.session);
    query.setSql(transfer::AwrReport::statement(transfer::AwrReportKind::Compare, html(arguments)));
    query.setInteger(QStringLiteral("dbid1"), database.registration.dbid);
    query.setInteger(QStringLiteral("inst_num1"), database.registration.instNum);
    query.setInteger(QStringLiteral("bid1"), begin1);
    query.setInteger(QStringLiteral("eid1"), end1);
    query.setInteger(QStringLiteral("dbid2"), other.dbid);
    query.setInteger(QStringLiteral("inst_num2"), other.instNum);
    query.setInteger(QStringLiteral("bid2"), begin2);
    query.setInteger(QStringLiteral("eid2"), end2);
    return writeReport(query, arguments);
}

int sqlReportCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const auto [begin, end] = interval(arguments, QStringLiteral("--begin"), QStringLiteral("--end"), {});
    // Read before the session is opened, so a missing --sql-id is reported without connecting.
    const QString sqlId = arguments.required(QStringLiteral("--sql-id"));
    AwrDatabase database = openAwr(access, arguments);
    db::DbQuery query(*database.session);
    // With --html the statement reads "select output from table(
    // dbms_workload_repository.awr_sql_report_html(:dbid,:inst_num,:bid,:eid,:sqlid)) ".
    query.setSql(reportSelect +
                 QStringLiteral(" dbms_workload_repository.awr_sql_report_%1(:dbid,:inst_num,:bid,:eid,:sqlid)) ").arg(kind(arguments)));
    bindDatabase(query, database.registration);
    query.setInteger(QStringLiteral("bid"), begin);
    query.setInteger(QStringLiteral("eid"), end);
    query.setText(QStringLiteral("sqlid"), sqlId);
    return writeReport(query, arguments);
}

}  // namespace orx::orxcli
