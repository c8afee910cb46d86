#pragma once

#include "viewer/saved/saved_item_model.h"

namespace orx {

// The page "View Saved Report" (or "View Saved STATSPACK Report"): an HTML report kept in
// ORX_SAVED_REPS as text. The page shows the file the model remembers; the model holds that
// file's text, which is what saving stores and exporting writes, head and styles included.
class SavedReportModel : public SavedItemModel {
public:
    static constexpr const char* kPageTitle = "View Saved Report";
    static constexpr const char* kStatspackPageTitle = "View Saved STATSPACK Report";

    SavedReportModel(db::DbSession& repository, PromptService& prompts);

    // A report file made elsewhere (an AWR report, the analyzer's findings), shown unsaved under
    // `pageTitle` with a suggested name; false, after "Cannot find target report file to display - "
    // and the path, when the file is missing.
    bool showUnsaved(const QString& file, const QString& pageTitle, const QString& suggestedName);

    // The file shown, and its text; a null text when no report is shown.
    QString file() const { return file_; }
    const QString& html() const { return html_; }
    bool hasReport() const { return !html_.isNull(); }

    // "Load Report From HTML File": the page shows that file, and saving stores it.
    bool loadFile(const QString& path);
    // "Refresh Report": the shown file read again.
    bool refresh() { return loadFile(file_); }
    // "Save Report To HTML File": the report's whole text, "Internal error. Unable to save." without one.
    void exportTo(const QString& path) const;

private:
    void readContent(const db::DbQuery& row) override;
    QString missingContent() const override;
    void bindContent(db::DbStatement& statement) const override;

    QString file_;
    QString html_;
};

// The text of an HTML file, decoded as its head declares (UTF-8 when it declares nothing).
QString readHtmlFile(const QByteArray& bytes);

}  // namespace orx
