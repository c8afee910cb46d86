#pragma once

#include "transfer/administration/statspack_space.h"

#include <QString>

#include <functional>
#include <vector>

namespace orx {
class PromptService;
}

namespace orx::db {
class DbSession;
class DbStoredProc;
}

namespace orx::transfer {

// One row of the parameter grid: a parameter of statspack.modify_statspack_parameter, or of
// dbms_workload_repository.modify_snapshot_settings for AWR.
struct StatspackParameterRow {
    QString name;      // as the database describes it
    QString caption;   // the name with " (NUMBER)" or " (VARCHAR2)"
    QString help;
    bool numeric = false;
    bool readOnly = false;
    QString value;     // as the user sees and edits it; empty is NULL
};

// The "Setup STATSPACK Repository" page's state: the snapshot parameters STATSPACK keeps for the
// session's own database and instance, the space its schema takes, saving the parameters and a
// snapshot taken with them. In AWR mode the same for the Automatic Workload Repository's settings
// (retention and interval in minutes), without the snapshot. Errors of the database reach the
// caller as DbError.
class StatspackSetup {
public:
    // `historyChanged` runs after a snapshot was taken, before its message, so that the snapshot
    // lists of the viewer list it.
    StatspackSetup(db::DbSession& session, PromptService& prompts, std::function<void()> historyChanged = {},
                   bool awr = false);

    bool isAwr() const { return awr_; }
    // Reads the database, the space figures, the grid and the stored values.
    void load();
    // "Setup STATSPACK Repository "NAME"" or "Setup AWR Repository "NAME"".
    QString title() const;
    const StatspackSpace& space() const { return space_; }
    const std::vector<StatspackParameterRow>& rows() const { return rows_; }
    qint64 dbid() const { return dbid_; }
    int instanceNumber() const { return instanceNumber_; }

    // The text of the row `name`; read-only rows and unknown names are left alone.
    void setValue(const QString& name, const QString& text);

    // "Save": the grid into statspack.modify_statspack_parameter, committed; false when refused.
    bool save();
    // "Revert": the stored values again.
    void revert() { load(); }
    // "Run STATSPACK.SNAP Procedure with Above Parameters", after a confirmation; false when
    // refused or not confirmed. STATSPACK mode only.
    bool runSnapshot();

private:
    void readDatabase();
    void readRows();
    void readValues();
    void readAwrValues();
    // The settings procedure, described as its overload of the server's release.
    db::DbStoredProc settingsProcedure();
    // Refuses (with a message) a numeric row whose text is no number, before anything is sent.
    bool rowsAreValid();
    // Calls `procedure` with each parameter taken from the row of its name, NULL without one.
    void callWithRows(db::DbStoredProc& procedure);

    db::DbSession& session_;
    PromptService& prompts_;
    std::function<void()> historyChanged_;
    bool awr_;
    qint64 dbid_ = 0;
    int instanceNumber_ = 0;
    QString databaseName_;
    StatspackSpace space_;
    std::vector<StatspackParameterRow> rows_;
};

}  // namespace orx::transfer
