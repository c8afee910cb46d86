#pragma once

#include "viewer/saved/saved_report_model.h"
#include "viewer/saved_item_page.h"

#include <memory>

class QTextBrowser;

namespace orx {

// "View Saved Report" (and "View Saved STATSPACK Report"): an HTML report, saved or just made,
// shown in the browser with its name and description.
class SavedReportPage : public SavedItemPage {
    Q_OBJECT
public:
    SavedReportPage(PromptService& prompts, Guard guard, QWidget* parent = nullptr);
    ~SavedReportPage() override;

    void showReport(std::unique_ptr<SavedReportModel> model);
    SavedReportModel* model() const { return model_.get(); }
    void forgetRepository(const db::DbSession& repository);
    QTextBrowser* browser() const { return browser_; }

    void saveToHtmlFile();
    void loadFromHtmlFile();
    void printReport();
    void refreshReport();

private:
    SavedItemModel* itemModel() const override { return model_.get(); }
    void showContent() override;

    PromptService& prompts_;
    std::unique_ptr<SavedReportModel> model_;
    QTextBrowser* browser_;
};

}  // namespace orx
