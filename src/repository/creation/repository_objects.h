#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orx::db {
class DbSession;
}

namespace orx {

// The modes of the installation window "Install Orrery's Database Objects"; each is named by the
// caption of its group.
enum class InstallMode { Load, Remove, Export, RemoveRepository };
QString installModeCaption(InstallMode mode);

// Progress of a script: the statement about to run, and the step it is (counted from 1).
using ScriptProgress = std::function<void(const QString& statement, int step)>;

// Statements counted by the progress bar while the repository tables are created.
inline constexpr int kTableScriptSteps = 55;

// Runs SQL\ORXTabs.sql unless WORX_REPORTS is already there; false when the tables were there.
// A missing file throws UserError ("File \"...\" not found"); a failing statement other than a
// DROP TABLE throws UserError with Oracle's message, " for SQL:" and the statement.
bool createRepositoryTablesIfMissing(db::DbSession& session, const QString& scriptPath, const ScriptProgress& progress);

// The thirteen statements that remove the repository, one per table in a fixed order.
QStringList repositoryDropStatements();
// Runs the drop list, going on after every error (a table may already be gone).
void removeRepositoryTables(db::DbSession& session, const ScriptProgress& progress);

}  // namespace orx
