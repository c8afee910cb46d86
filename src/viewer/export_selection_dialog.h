#pragma once

#include "reports/grid/export_selection_source.h"
#include "reports/grid/export_selection_start.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace orx {

class PromptService;

namespace db {
class DbSession;
}

// "Export": the reports (of one kind) or the real-time monitors of the repository in a check tree,
// the file to write and, for reports, whether their statistic properties go with them. "Proceed"
// hands the checked ids to the exporter and closes.
class ExportSelectionDialog : public QDialog {
    Q_OBJECT
public:
    using Exporter = std::function<void(const reports::SelectionExport&)>;

    ExportSelectionDialog(db::DbSession& repository, reports::ExportSelectionMode mode, PromptService& prompts,
                          Exporter exporter, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return tree_; }
    QLineEdit* fileField() const { return file_; }
    // Runs "Proceed"; false when a message refused it.
    bool proceed();

private:
    void fillTree();
    void itemChanged(QTreeWidgetItem* item);
    void showChecks();
    void chooseFile();

    reports::ExportSelectionMode mode_;
    PromptService& prompts_;
    Exporter exporter_;
    reports::ExportSelectionTree selection_;
    std::vector<QTreeWidgetItem*> items_;  // by node index
    QTreeWidget* tree_ = nullptr;
    QLineEdit* file_ = nullptr;
    QCheckBox* properties_ = nullptr;
    bool showing_ = false;
};

}  // namespace orx
