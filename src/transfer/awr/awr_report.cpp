/*
 * Runs the dbms_workload_repository report functions and writes their output lines to
 * saved_rep.html in the work folder. run() checks the intervals, asks for confirmation and then
 * calls write(). write() builds the statement from statement(), binds the ids or times that the
 * kind needs, passes each line through lightenBackground and replaces the file as a whole.
 * Database and file errors both reach the caller as DbError.
 */
#include "transfer/awr/awr_report.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_error.h"
#include "repository/db/db_query.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace orx::transfer {
namespace {

const QString kReportFile = QStringLiteral("saved_rep.html");
// The colour replacing "white", written into both the bgcolor attributes and the CSS backgrounds.
const QString kLightBlue = QStringLiteral("#DEEAFE");

// Supplies the function call and the closing bracket of the "table(" that statement() opens. The
// SQL report is always HTML, whatever `html` says.
QString continuation(AwrReportKind kind, bool html) {
    const QString format = html ? QStringLiteral("html") : QStringLiteral("text");
    switch (kind) {
        case AwrReportKind::Awr:
            // For example, Awr with html gives "select output from table(
            // dbms_workload_repository.awr_report_html(:dbid,:inst_num,:bid,:eid))".
            return QStringLiteral(" dbms_workload_repository.awr_report_%1(:dbid,:inst_num,:bid,:eid))").arg(format);
        case AwrReportKind::Ash:
            return QStringLiteral(" dbms_workload_repository.ash_report_%1(:dbid,:inst_num,:btime,:etime))").arg(format);
        case AwrReportKind::Compare:
            return QStringLiteral(" dbms_workload_repository.awr_diff_report_%1(:dbid1,:inst_num1,:bid1,:eid1,:dbid2,:inst_num2,:bid2,:eid2))")
                .arg(format);
        case AwrReportKind::Sql:
            return QStringLiteral(" dbms_workload_repository.awr_sql_report_html(:dbid,:inst_num,:bid,:eid,:sqlid)) ");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// Returns true so that each check can warn and report "refused" in one return.
bool warn(PromptService& prompts, const QString& text) {
    prompts.message(text, PromptKind::Warning);
    return true;
}

// The checks of one interval; `suffix` numbers the interval on the compare page (" 1", " 2").
bool intervalRefused(PromptService& prompts, const AwrInterval& interval, const QString& suffix) {
    // The first missing or wrong field is the only one warned about.
    if (!interval.database) return warn(prompts, QStringLiteral("Database%1 is not selected.").arg(suffix));
    if (!interval.start) return warn(prompts, QStringLiteral("Start snapshot%1 is not selected.").arg(suffix));
    if (!interval.finish) return warn(prompts, QStringLiteral("Finish snapshot%1 is not selected.").arg(suffix));
    if (interval.finish->snapId <= interval.start->snapId)
        return warn(prompts, QStringLiteral("Invalid snapshot interval%1 is selected.").arg(suffix));
    return false;
}

// A snapshot's end time in its own database: snapshot ids repeat across the databases an AWR holds.
QDateTime snapshotTime(db::DbSession& session, const reports::DatabaseEntry& database, qint64 snapId) {
    db::DbQuery query(session);
    // The dbid and the instance are needed too, because a snap_id alone can match snapshots of
    // other databases.
    query.setSql(QStringLiteral("select end_interval_time from dba_hist_snapshot where snap_id = :id and dbid = :dbid "
                                "and instance_number = :inst_num"));
    query.setInteger(QStringLiteral("id"), snapId);
    query.setInteger(QStringLiteral("dbid"), database.dbid);
    query.setInteger(QStringLiteral("inst_num"), database.instanceNumber);
    query.open();
    return query.field(0).asDateTime();
}

// The suffix is appended bare: "1" gives :dbid1, :bid1 and so on, while an empty suffix gives the
// plain names.
void bindInterval(db::DbQuery& query, const AwrInterval& interval, const QString& suffix) {
    query.setInteger(QStringLiteral("dbid") + suffix, interval.database->dbid);
    query.setInteger(QStringLiteral("inst_num") + suffix, interval.database->instanceNumber);
    query.setInteger(QStringLiteral("bid") + suffix, interval.start->snapId);
    query.setInteger(QStringLiteral("eid") + suffix, interval.finish->snapId);
}

}  // namespace

AwrReport::AwrReport(db::DbSession& session, PromptService& prompts, QString workFolder)
    : session_(session), prompts_(prompts), workFolder_(std::move(workFolder)) {}

QString AwrReport::statement(AwrReportKind kind, bool html) {
    return QStringLiteral("select output from table(") + continuation(kind, html);
}

QString AwrReport::lightenBackground(const QString& line) {
    // Lines without "white" skip both regular expressions.
    if (!line.contains(QLatin1String("white"), Qt::CaseInsensitive)) return line;
    // bgcolor="white", bgcolor='White', bgcolor=WHITE
    static const QRegularExpression attribute(QStringLiteral(R"((bgcolor\s*=\s*)(["']?)white\2(?![\w-]))"),
                                              QRegularExpression::CaseInsensitiveOption);
    // background: white; background-color:White
    static const QRegularExpression style(QStringLiteral(R"((background(?:-color)?\s*:\s*)white(?![\w-]))"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString lightened = line;
    // The attribute is always rewritten with double quotes: bgcolor='White' becomes
    // bgcolor="#DEEAFE".
    lightened.replace(attribute, QStringLiteral("\\1\"") + kLightBlue + u'"');
    // background-color:White becomes background-color:#DEEAFE, and the prefix with its spacing is
    // kept through \1.
    lightened.replace(style, QStringLiteral("\\1") + kLightBlue);
    return lightened;
}

bool AwrReport::refused(AwrReportKind kind, const AwrInterval& first, const AwrInterval& second) {
    // The SQL report has no interval checks here: run only asks for the confirmation.
    if (kind == AwrReportKind::Sql) return false;
    if (kind != AwrReportKind::Compare) return intervalRefused(prompts_, first, {});
    // The compare page checks each field of both intervals in turn.
    if (!first.database) return warn(prompts_, QStringLiteral("Database 1 is not selected."));
    if (!second.database) return warn(prompts_, QStringLiteral("Database 2 is not selected."));
    if (!first.start) return warn(prompts_, QStringLiteral("Start snapshot 1 is not selected."));
    if (!second.start) return warn(prompts_, QStringLiteral("Start snapshot 2 is not selected."));
    if (!first.finish) return warn(prompts_, QStringLiteral("Finish snapshot 1 is not selected."));
    if (!second.finish) return warn(prompts_, QStringLiteral("Finish snapshot 2 is not selected."));
    // By this point every field is present, so these calls check only the snapshot order. || stops
    // at the first bad interval, so only one warning is shown.
    return intervalRefused(prompts_, first, QStringLiteral(" 1")) || intervalRefused(prompts_, second, QStringLiteral(" 2"));
}

std::optional<QString> AwrReport::run(AwrReportKind kind, bool html, const AwrInterval& first, const AwrInterval& second,
                                      const QString& sqlId) {
    // The confirmation is asked only when the checks pass.
    if (refused(kind, first, second) || !prompts_.confirm(QStringLiteral("Are you sure?"))) return std::nullopt;
    return write(kind, html, first, second, sqlId);
}

QString AwrReport::write(AwrReportKind kind, bool html, const AwrInterval& first, const AwrInterval& second,
                         const QString& sqlId) {
    db::DbQuery query(session_);
    query.setSql(statement(kind, html));
    if (kind == AwrReportKind::Compare) {
        bindInterval(query, first, QStringLiteral("1"));
        bindInterval(query, second, QStringLiteral("2"));
    } else if (kind == AwrReportKind::Ash) {
        query.setInteger(QStringLiteral("dbid"), first.database->dbid);
        query.setInteger(QStringLiteral("inst_num"), first.database->instanceNumber);
        // The ASH report takes times rather than ids: the end times of the start and finish
        // snapshots in the first database.
        query.setDateTime(QStringLiteral("btime"), snapshotTime(session_, *first.database, first.start->snapId));
        query.setDateTime(QStringLiteral("etime"), snapshotTime(session_, *first.database, first.finish->snapId));
    } else {
        bindInterval(query, first, {});
        if (kind == AwrReportKind::Sql) query.setText(QStringLiteral("sqlid"), sqlId);
    }
    // Opened before the file is touched, so a failing query leaves the previous report in place.
    query.open();
    QDir().mkpath(workFolder_);
    const QString path = QDir(workFolder_).filePath(kReportFile);
    // Written whole or not at all: a report that fails halfway leaves the last one in place.
    QSaveFile file(path);
    // File errors are reported as DbError with code 0, so callers handle a single error type.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw db::DbError(0, QStringLiteral("Cannot write the report file ") + path + QStringLiteral(": ") + file.errorString());
    // Each output row becomes one UTF-8 line ending in a newline.
    for (; !query.eof(); query.next()) file.write((lightenBackground(query.field(0).asText()) + u'\n').toUtf8());
    // commit puts the new file in place of the old one only when every write succeeded.
    if (!file.commit())
        throw db::DbError(0, QStringLiteral("Cannot write the report file ") + path + QStringLiteral(": ") + file.errorString());
    return path;
}

}  // namespace orx::transfer
