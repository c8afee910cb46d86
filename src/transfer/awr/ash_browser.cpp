/*
 * Browses the Active Session History that AWR kept for one snapshot interval of a chosen database
 * and instance. query() builds the statement text from the release and the filter, and refresh()
 * binds the same optional placeholders under the same conditions. refresh() then fills samples_ in
 * the column order that sampleOf reads. users() supplies the user names for the filter.
 */
#include "transfer/awr/ash_browser.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_query.h"

namespace orx::transfer {
namespace {

// Every release from 11.1 on reads through the 11.1 package.
QString packageOf(const QString& versionKey) {
    // The keys are version prefixes with a trailing dot. Any other key, including an empty one,
    // falls through to awr111.
    if (versionKey == QStringLiteral("10.1.")) return QStringLiteral("awr101");
    if (versionKey == QStringLiteral("10.2.")) return QStringLiteral("awr102");
    return QStringLiteral("awr111");
}

// Reads by position: the 17 columns of query()'s select list, where 0 to 2 are snap id, sample
// time and session id and 3 to 16 are read as text.
AshSample sampleOf(const db::DbQuery& query) {
    const auto text = [&](int column) { return query.field(column).asText(); };
    return {query.field(0).asInteger(), query.field(1).asDateTime(), query.field(2).asInteger(), text(3), text(4), text(5),
            text(6), text(7), text(8), text(9), text(10), text(11), text(12), text(13), text(14), text(15), text(16)};
}

}  // namespace

AshBrowser::AshBrowser(db::DbSession& session, PromptService& prompts) : session_(session), prompts_(prompts) {}

QStringList AshBrowser::users() {
    db::DbQuery query(session_);
    query.setSql(QStringLiteral("select username from dba_users order by username asc"));
    query.open();
    QStringList names;
    for (; !query.eof(); query.next()) names.append(query.field(0).asText());
    return names;
}

QString AshBrowser::query(const QString& versionKey, const AshFilter& filter) {
    // Every sample stays, with empty columns where its user, object or file is gone since (or was
    // never one: a sample outside an object) and without an event when it was on CPU.
    QStringList lines = {
        QStringLiteral("select a.snap_id, a.sample_time, a.session_id, u.username, ") + packageOf(versionKey) +
            QStringLiteral(".getSQLText(a.dbid, a.sql_id) sqltext,"),
        QStringLiteral("  o.object_name, o.object_type, f.file_name, f.tablespace_name, a.current_block#,"),
        QStringLiteral("  a.event, a.wait_class, a.wait_time, a.time_waited, a.program, a.module, a.action"),
        QStringLiteral("from dba_hist_active_sess_history a, dba_users u, dba_objects o, dba_data_files f"),
        QStringLiteral("where a.dbid = :dbid and a.instance_number = :inst_num and a.snap_id between :pStartId and :pEndId"),
        QStringLiteral("  and u.user_id(+) = a.user_id and o.object_id(+) = a.current_obj# and f.file_id(+) = a.current_file#")};
    // The optional conditions are appended before the order by. Their placeholders are bound in
    // refresh under the very same tests.
    if (filter.hideSys) lines.append(QStringLiteral("  and u.username <> 'SYS' "));
    if (!filter.user.isEmpty()) lines.append(QStringLiteral("  and u.username = :username "));
    // A session id of 0 or below means no session filter.
    if (filter.sessionId > 0) lines.append(QStringLiteral("  and a.session_id = :session_id "));
    lines.append(QStringLiteral("order by a.sample_time desc"));
    return lines.join(u'\n');
}

bool AshBrowser::refresh(const AwrInterval& interval, const AshFilter& filter) {
    const auto refuse = [this](const char* text) {
        prompts_.message(QString::fromLatin1(text), PromptKind::Warning);
        return false;
    };
    if (!interval.database) return refuse("Database is not selected.");
    if (!interval.start) return refuse("Start snapshot is not selected.");
    if (!interval.finish) return refuse("Finish snapshot is not selected.");
    // Equal start and finish ids are refused as well.
    if (interval.finish->snapId <= interval.start->snapId) return refuse("Invalid snapshot interval is selected.");
    db::DbQuery query(session_);
    // Qualified because the local variable named query hides the static member function of the
    // same name.
    query.setSql(AshBrowser::query(interval.database->versionPrefix, filter));
    query.setInteger(QStringLiteral("dbid"), interval.database->dbid);
    query.setInteger(QStringLiteral("inst_num"), interval.database->instanceNumber);
    query.setInteger(QStringLiteral("pStartId"), interval.start->snapId);
    query.setInteger(QStringLiteral("pEndId"), interval.finish->snapId);
    // The user is bound, never pasted: a name is data, whatever quotes it holds.
    if (!filter.user.isEmpty()) query.setText(QStringLiteral("username"), filter.user.toUpper());
    // Same test as in query(), so the placeholder exists exactly when it is bound.
    if (filter.sessionId > 0) query.setInteger(QStringLiteral("session_id"), filter.sessionId);
    query.open();
    // Cleared only after open succeeds, so a failed refresh keeps the previous samples.
    samples_.clear();
    for (; !query.eof(); query.next()) samples_.push_back(sampleOf(query));
    return true;
}

}  // namespace orx::transfer
