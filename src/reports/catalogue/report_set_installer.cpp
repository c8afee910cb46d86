/*
 * Carries out loading and removal of chosen report sets on the WORX_REPORTS table. load checks the
 * choice, then either asks before replacing rows or creates the tables when WORX_REPORTS is
 * absent. It then hands each set, in catalogue order, to loadReportSet while feeding the Progress
 * callbacks. remove goes through removeReportSet without asking. Each ends with one commit
 * covering every set it touched.
 */
#include "reports/catalogue/report_set_installer.h"

#include "prompt/prompt_service.h"
#include "reports/catalogue/report_set_catalogue.h"
#include "reports/catalogue/report_set_loader.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"

namespace orx::reports {
namespace {

// The chosen sets in the order they are always worked through.
std::vector<const ReportSet*> inCatalogueOrder(const std::vector<const ReportSet*>& chosen) {
    // Picks are matched to catalogue entries by version key and kind, so a pick repeated in
    // `chosen` is worked only once and a pick with no catalogue entry is dropped. Calling
    // prebuiltReportSets reads every built-in list first.
    std::vector<const ReportSet*> ordered;
    for (const ReportSet& set : prebuiltReportSets())
        for (const ReportSet* pick : chosen)
            if (pick->versionKey == set.versionKey && pick->awr == set.awr) {
                ordered.push_back(pick);
                break;
            }
    return ordered;
}

}  // namespace

ReportSetInstaller::ReportSetInstaller(db::DbSession& session, PromptService& prompts, QString tableScriptPath,
                                       Progress progress)
    : session_(session), prompts_(prompts), tableScriptPath_(std::move(tableScriptPath)), progress_(std::move(progress)) {}

bool ReportSetInstaller::reportsTableExists() const {
    db::DbQuery query(session_);
    // Looks only at tables in the session's own schema.
    query.setSql(QStringLiteral("select count(*) from user_tables where table_name = 'WORX_REPORTS'"));
    query.open();
    return query.field(0).asNumber() > 0;
}

void ReportSetInstaller::createTables() {
    // Both callbacks are optional; the script's step number is passed on and its text is dropped.
    if (progress_.begin) progress_.begin(QStringLiteral("Create Repository Tables"), kTableScriptSteps);
    createRepositoryTablesIfMissing(session_, tableScriptPath_, [this](const QString&, int step) {
        if (progress_.advance) progress_.advance(step);
    });
}

bool ReportSetInstaller::load(const std::vector<const ReportSet*>& chosen) {
    if (chosen.empty()) {
        prompts_.message(QStringLiteral(
            "Please select Oracle STATSPACK or AWR versions you want to load pre-built reports for."));
        return false;
    }
    if (reportsTableExists()) {
        if (!prompts_.confirm(QStringLiteral("Note that all existing reports for the selected STATSPACK or AWR "
                                             "versions will be removed from the Orrery repository. Continue?")))
            return false;
    } else {
        createTables();
    }
    for (const ReportSet* set : inCatalogueOrder(chosen)) {
        // Each set restarts the progress, with its own report count as the step total.
        if (progress_.begin) progress_.begin(QStringLiteral("Load Reports"), static_cast<int>(set->reports.size()));
        loadReportSet(session_, *set, [this](const ReportSet&, int loaded) {
            if (progress_.advance) progress_.advance(loaded);
        });
    }
    prompts_.message(QStringLiteral("Reports have been successfully loaded."));
    session_.commit();
    return true;
}

bool ReportSetInstaller::remove(const std::vector<const ReportSet*>& chosen) {
    if (chosen.empty()) {
        prompts_.message(QStringLiteral("Please select Oracle STATSPACK or AWR versions you want to remove reports "
                                        "for from the Orrery repository."));
        return false;
    }
    for (const ReportSet* set : inCatalogueOrder(chosen)) removeReportSet(session_, *set);
    prompts_.message(QStringLiteral("Reports have been successfully removed."));
    session_.commit();
    return true;
}

}  // namespace orx::reports
