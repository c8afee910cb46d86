#pragma once

#include "reports/catalogue/report_set.h"
#include "repository/creation/repository_objects.h"

#include <QString>

#include <functional>

#include <vector>

namespace orx {
class PromptService;
}
namespace orx::db {
class DbSession;
}

namespace orx::reports {

// What "Proceed" does in the installation window's load and remove modes, without the window:
// questions and messages go through the prompt service, progress to the caller.
class ReportSetInstaller {
public:
    struct Progress {
        // The current operation's caption and the number of steps it will take.
        std::function<void(const QString& operation, int steps)> begin;
        std::function<void(int step)> advance;
    };

    ReportSetInstaller(db::DbSession& session, PromptService& prompts, QString tableScriptPath, Progress progress);

    // Loads the chosen sets (in the catalogue's order) after the confirmation; creates the
    // repository tables first when WORX_REPORTS is missing. False when the window stays open:
    // nothing chosen, or the user said No.
    bool load(const std::vector<const ReportSet*>& chosen);
    // Removes the rows of the chosen sets. False when nothing was chosen.
    bool remove(const std::vector<const ReportSet*>& chosen);

private:
    bool reportsTableExists() const;
    void createTables();

    db::DbSession& session_;
    PromptService& prompts_;
    QString tableScriptPath_;
    Progress progress_;
};

}  // namespace orx::reports
