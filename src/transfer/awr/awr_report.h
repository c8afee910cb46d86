#pragma once

#include "reports/snapshots/database_entry.h"
#include "reports/snapshots/snapshot.h"

#include <QString>

#include <optional>

namespace orx {
class PromptService;
}
namespace orx::db {
class DbSession;
}

namespace orx::transfer {

enum class AwrReportKind { Awr, Ash, Compare, Sql };

// A database and the start and finish snapshots chosen for a report.
struct AwrInterval {
    std::optional<reports::DatabaseEntry> database;
    std::optional<reports::Snapshot> start;
    std::optional<reports::Snapshot> finish;
};

// The AWR, ASH, AWR compare and AWR SQL reports of Oracle's dbms_workload_repository, read line by
// line into a report file. Errors of the database reach the caller as DbError.
class AwrReport {
public:
    // The report file is "saved_rep.html" in `workFolder`.
    AwrReport(db::DbSession& session, PromptService& prompts, QString workFolder);

    // "select output from table(...)" of the report and output kind (the SQL report is HTML only).
    static QString statement(AwrReportKind kind, bool html);
    // A report line with Oracle's white backgrounds turned light blue; other text, "white-space"
    // or the word in a statement, stays as it is.
    static QString lightenBackground(const QString& line);

    // The checks and the confirmation of the report pages, then the report of `kind` over `first`
    // (and `second` for the compare report) written to the report file, which it replaces: the
    // file's path, nullopt when refused or not confirmed. The SQL report takes the statement's
    // `sqlId` and asks only for the confirmation.
    std::optional<QString> run(AwrReportKind kind, bool html, const AwrInterval& first, const AwrInterval& second = {},
                               const QString& sqlId = {});

private:
    bool refused(AwrReportKind kind, const AwrInterval& first, const AwrInterval& second);
    QString write(AwrReportKind kind, bool html, const AwrInterval& first, const AwrInterval& second, const QString& sqlId);

    db::DbSession& session_;
    PromptService& prompts_;
    QString workFolder_;
};

}  // namespace orx::transfer
