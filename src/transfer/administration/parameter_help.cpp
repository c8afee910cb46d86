/*
 * Gives help texts for snapshot parameters by name. STATSPACK parameter names map through a table
 * that helpTexts builds and statspackParameterHelp keeps in a function-local static; AWR setting
 * names have their own inline static table. Both functions lower-case the name before the lookup,
 * so I_SNAP_LEVEL and i_snap_level give the same text, and a name with no entry gives an empty
 * string.
 */
#include "transfer/administration/parameter_help.h"

#include <QHash>

namespace orx::transfer {
namespace {

// Builds a new hash on each call; statspackParameterHelp calls it once to fill its static. Every
// key is lower case, which the lookup needs: a key with an upper-case letter could never be found,
// because the searched name is always lower-cased.
QHash<QString, QString> helpTexts() {
    // The texts, with the defaults and ranges they mention, are shown as written; nothing here
    // checks a value against them.
    return {
        {QStringLiteral("i_dbid"), QStringLiteral("Database Identifier")},
        {QStringLiteral("i_instance_number"), QStringLiteral("Instance Number")},
        {QStringLiteral("i_snap_level"),
         QStringLiteral("Snapshot Level. Level 0 captures general statistics, including rollback segment, row cache, SGA, "
                        "system events, background events, session events, system statistics, wait statistics, lock "
                        "statistics, and Latch information. "
                        "Level 5 includes capturing high resource usage SQL Statements, along with all data captured by "
                        "lower levels."
                        "Level 6 (only 9.0.1 or later) includes capturing SQL plan and SQL plan usage information for high "
                        "resource usage SQL Statements, along with all data captured by lower levels."
                        "Level 7 (only 9.0.1 or later) captures segment level statistics, including logical and physical "
                        "reads, row lock, itl and buffer busy waits, along with all data captured by lower levels."
                        "Level 10 includes capturing Child Latch statistics, along with all data captured by lower levels.")},
        {QStringLiteral("i_session_id"),
         QStringLiteral("Session Id of the Oracle Session to capture session granular for. Valid value is sid column from "
                        "v$session. Default is 0 (no session).")},
        {QStringLiteral("i_ucomment"), QStringLiteral("Comment to be stored with Snapshot")},
        {QStringLiteral("i_num_sql"),
         QStringLiteral("Count of SQL statements to gather for \"TOP Resource SQL\" reports. Default is 50.")},
        {QStringLiteral("i_executions_th"),
         QStringLiteral("SQL Threshold: number of times the statement was executed. Default is 100.")},
        {QStringLiteral("i_parse_calls_th"),
         QStringLiteral("SQL Threshold: number of parse calls the statement made. Default is 1000.")},
        {QStringLiteral("i_disk_reads_th"),
         QStringLiteral("SQL Threshold: number of disk reads the statement made. Default is 1000.")},
        {QStringLiteral("i_buffer_gets_th"),
         QStringLiteral("SQL Threshold: number of buffer gets the statement made. Default is 10000.")},
        {QStringLiteral("i_sharable_mem_th"),
         QStringLiteral("SQL Threshold: amount of sharable memory. Default is 1048576 bytes.")},
        {QStringLiteral("i_version_count_th"),
         QStringLiteral("SQL Threshold: number of versions of a SQL statement. Default is 20.")},
        {QStringLiteral("i_seg_phy_reads_th"),
         QStringLiteral("Segment statistic Threshold: number of physical reads on a segment. Default is 1000.")},
        {QStringLiteral("i_seg_log_reads_th"),
         QStringLiteral("Segment statistic Threshold: number of logical reads on a segment. Default is 10000.")},
        {QStringLiteral("i_seg_buff_busy_th"),
         QStringLiteral("Segment statistic Threshold: number of buffer busy waits for a segment. Default is 100.")},
        {QStringLiteral("i_seg_rowlock_w_th"),
         QStringLiteral("Segment statistic Threshold: number of row lock waits for a segment. Default is 100.")},
        {QStringLiteral("i_seg_itl_waits_th"),
         QStringLiteral("Segment statistic Threshold: number of itl waits for a segment. Default is 100.")},
        {QStringLiteral("i_seg_cr_bks_sd_th"),
         QStringLiteral("Segment statistic Threshold: number of Consistent Reads blocks served by the instance for the "
                        "segment (RAC). Default is 1000.")},
        {QStringLiteral("i_seg_cu_bks_sd_th"),
         QStringLiteral("Segment statistic Threshold: number of CUrrent blocks served by the instance for the segment "
                        "(RAC). Default is 1000.")},
        {QStringLiteral("i_modify_parameter"),
         QStringLiteral("Save the parameters specified for future snapshots? Default is FALSE.")},
    };
}

}  // namespace

// For example, "I_NUM_SQL" is lowered to "i_num_sql" and returns the text about TOP Resource SQL,
// while "i_unknown" returns an empty string.
QString statspackParameterHelp(const QString& parameter) {
    // Function-local static: it is built on the first call, with initialisation that C++ makes
    // thread-safe, and shared by every later call.
    static const QHash<QString, QString> texts = helpTexts();
    // value() returns a default-constructed QString for a missing key, so the caller gets an
    // empty, null string.
    return texts.value(parameter.toLower());
}

// Covers only retention, interval and topnsql; any other setting name gives an empty string.
QString awrParameterHelp(const QString& parameter) {
    // The topnsql text is two literals joined with + once, when this static is first built.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("retention"),
         QStringLiteral("Snapshot retention time (in minutes). The specified value must be in the range:1 day to 100 years. "
                        "If ZERO is specified, snapshots will be retained forever.")},
        {QStringLiteral("interval"),
         QStringLiteral("The interval between each snapshot, in units of minutes. The specified value must be in the range:1 "
                        "day to 100 years. If ZERO is specified, automatic and manual snapshots will be disabled.")},
        {QStringLiteral("topnsql"),
         QStringLiteral("Top N SQL size.  The number of Top SQL to flush for each SQL criteria (Elapsed Time, CPU Time, "
                        "Parse Calls, Shareable Memory, Version Count).") +
             QStringLiteral(" The setting will have a minimum value of 30  and a maximum value of 100000000.")},
    };
    // Uses the same lowering as statspackParameterHelp, so RETENTION finds the retention entry.
    return texts.value(parameter.toLower());
}

}  // namespace orx::transfer
