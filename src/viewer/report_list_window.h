#pragma once

#include "viewer/models/report_list_window_model.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orx {

// The separate report list window of one repository connection: a view of ReportListWindowModel.
// Opening a report is left to the report page, which takes the window's database with it.
class ReportListWindow : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>& action)>;

    // Fills the databases and selects `databaseKey` (the main page's database) when listed.
    ReportListWindow(std::unique_ptr<ReportListWindowModel> model, const QString& databaseKey, Guard guard,
                     QWidget* parent = nullptr);

    const ReportListWindowModel& model() const { return *model_; }

signals:
    void openReportRequested(const QString& databaseKey, qint64 reportId);
    // "Close Window": the window is going; its owner forgets it and its link item.
    void closed();

private:
    QWidget* buildBody();
    void showDatabases();
    void showReports();
    void showGroupState();
    void toggleGroup();
    void refresh();
    void openReport(const QTreeWidgetItem* item);
    void closeWindow();

    std::unique_ptr<ReportListWindowModel> model_;
    Guard guard_;
    bool showing_ = false;
    QPushButton* group_;
    QWidget* body_;
    QComboBox* databases_;
    QTreeWidget* reports_;
};

}  // namespace orx
