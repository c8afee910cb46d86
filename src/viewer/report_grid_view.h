#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QModelIndex;
class QTableView;

namespace orx {

class PromptService;

namespace reports {
class ReportGridModel;
}

// The report grid of the report page with its tools: sorting by a header click, the pattern filter
// with its history, "Show DML Only", copy, the field viewer and the four exports. What the grid
// shows is the model's; this widget only passes the user's commands on and shows the result.
class ReportGridView : public QWidget {
    Q_OBJECT
public:
    using ErrorReporter = std::function<void(const QString& message)>;

    ReportGridView(reports::ReportGridModel& model, PromptService& prompts, ErrorReporter reportError,
                   QWidget* parent = nullptr);

    QTableView* table() const { return table_; }
    // Rows of reports with long texts get heights fitted to them, the others the default height.
    void setFitsRowHeights(bool fits);

    QAction* copyAction() const { return copy_; }
    QAction* viewDataAction() const { return viewData_; }
    QAction* patternFilterAction() const { return patternFilter_; }
    QAction* dmlOnlyAction() const { return dmlOnly_; }
    // "HTML", "Text", "CSV", "MS Word File".
    const QList<QAction*>& exportActions() const { return exports_; }

    // The pattern field's text and the filter on the current column (Enter in the field).
    QComboBox* patternField() const { return pattern_; }
    void performFilter();
    void resetFilter();
    void copyToClipboard();
    // Opens the field viewer on the current cell; nothing for an empty cell.
    void viewCurrentCell();
    void exportTo(int format);

signals:
    // A double-click on a cell of a numeric column, which charts it.
    void numericCellDoubleClicked();

private:
    void buildTools(QWidget* tools);
    void buildActions();
    void headerClicked(int column);
    void cellDoubleClicked(const QModelIndex& index);
    void currentChanged();
    void shown();
    void fitColumns();
    void fitRows();

    reports::ReportGridModel& model_;
    PromptService& prompts_;
    ErrorReporter reportError_;
    QTableView* table_;
    QWidget* filterTools_;
    QLabel* patternCaption_;
    QComboBox* pattern_;
    QLabel* emptyLabel_;
    QAction* copy_ = nullptr;
    QAction* viewData_ = nullptr;
    QAction* patternFilter_ = nullptr;
    QAction* dmlOnly_ = nullptr;
    QList<QAction*> exports_;
    bool fitsRowHeights_ = false;
};

}  // namespace orx
