#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace orx {
class PromptService;
}
namespace orx::db {
class DbQuery;
class DbSession;
}

namespace orx::reports {

// A report set as the export window offers it: a version key and a kind.
struct ExchangeVersion {
    QString versionKey;  // "8.1.7" ... "11.1."
    bool awr = false;
};

// Writes report exchange files from the repository: every report of chosen report sets, or chosen
// reports, each optionally with its statistic properties and their baselines and schedules. A file
// is built whole and then put in place, so a failed export leaves no partial file.
class ReportExchangeWriter {
public:
    ReportExchangeWriter(db::DbSession& repository, PromptService& prompts)
        : repository_(repository), prompts_(prompts) {}

    // Export by version: the file starts anew with the declaration and gets one document per
    // version that has reports, in the order given; a version without reports is reported
    // ("There are no reports to export for version \"...\""). Ends with the success message.
    // Returns the number of documents written. A file that cannot be written throws UserError
    // naming it.
    int exportVersions(const QString& fileName, const std::vector<ExchangeVersion>& versions, bool withProperties);

    // Export of chosen reports: the file starts anew with the declaration; each report found is
    // filed under the document of its version, and the documents that received reports are
    // written in version order, all with the Awr attribute of `awr`.
    void exportReports(const QString& fileName, const std::vector<qint64>& reportIds, bool awr, bool withProperties);

    // The document of one report set, empty when the set has no reports.
    QByteArray versionDocument(const QString& versionKey, bool awr, bool withProperties);

private:
    // The report of the current row of `report`.
    QByteArray reportElement(const db::DbQuery& report, bool withProperties);

    db::DbSession& repository_;
    PromptService& prompts_;
};

}  // namespace orx::reports
