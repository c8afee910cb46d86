/*
 * Shows one HTML report from a SavedReportModel in a text browser beneath the shared fields, with
 * commands that export, load, print and refresh it. Loading and refreshing redraw only the
 * browser, and only when the model reports success; the name and description fields stay as they
 * are. Links in the report open outside the page.
 */
#include "viewer/saved_report_page.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTextBrowser>

namespace orx {

SavedReportPage::SavedReportPage(PromptService& prompts, Guard guard, QWidget* parent)
    : SavedItemPage(QStringLiteral("Saved Report Name"), std::move(guard), parent),
      prompts_(prompts),
      browser_(new QTextBrowser(this)) {
    browser_->setObjectName(QStringLiteral("wbSavedReport"));
    browser_->setOpenExternalLinks(true);
    setContent(browser_);
    addCommand(QStringLiteral("Save Report To HTML File"), [this] { saveToHtmlFile(); });
    addCommand(QStringLiteral("Load Report From HTML File"), [this] { loadFromHtmlFile(); });
    addCommand(QStringLiteral("Print Report"), [this] { printReport(); });
    addCommand(QStringLiteral("Refresh Report"), [this] { refreshReport(); });
    addCommand(QStringLiteral("Revert Changes"), [this] { revert(); });
}

SavedReportPage::~SavedReportPage() = default;

void SavedReportPage::showReport(std::unique_ptr<SavedReportModel> model) {
    model_ = std::move(model);
    showModel();
}

void SavedReportPage::forgetRepository(const db::DbSession& repository) {
    if (model_ && &model_->repository() == &repository) {
        model_.reset();
        // Cleared here so that a report of a closing repository does not stay on screen after its
        // model is gone.
        browser_->clear();
    }
}

// The browser shows the model's text, so that what is seen is what saving stores; pictures and
// style sheets the report names are found beside its file.
void SavedReportPage::showContent() {
    browser_->setSearchPaths({QFileInfo(model_->file()).absolutePath()});
    browser_->setHtml(model_->html());
}

void SavedReportPage::saveToHtmlFile() {
    const QString path = prompts_.saveFileName(QStringLiteral("Save To HTML File"),
                                               QStringLiteral("HTML Files (*.html);;Web Archive (*.mht);;All Files (*.*)"));
    if (!path.isEmpty()) model_->exportTo(path);
}

void SavedReportPage::loadFromHtmlFile() {
    const QString path = prompts_.openFileName(QStringLiteral("Open HTML File"), QStringLiteral("HTML Files (*.html)"));
    // When the model refuses the load, the old report stays shown.
    if (!path.isEmpty() && model_->loadFile(path)) showContent();
}

void SavedReportPage::printReport() {
    // With no report in the model, an error message is shown instead of the printer dialog.
    if (!model_->hasReport()) return prompts_.message(QStringLiteral("Internal error. Unable to print."), PromptKind::Error);
    QPrinter printer;
    // The browser's document is printed, which is the model's HTML as last shown.
    if (prompts_.choosePrinter(printer)) browser_->print(&printer);
}

void SavedReportPage::refreshReport() {
    if (model_->refresh()) showContent();
}

}  // namespace orx
