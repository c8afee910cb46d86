#pragma once

#include "reports/editor/report_editor.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidgetItem;

namespace orx {

// An entry of the "Test Report" list: "user@server" and the navigation node of that database.
struct ReportTestDatabase {
    QString caption;
    QTreeWidgetItem* item = nullptr;
};

// The report definition page: a view of ReportEditor. Every edit goes straight into the editor,
// which holds the page's state; errors of save and remove go to the application's error handler
// through `guard` and leave the page as it was.
class ReportEditorPage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>& action)>;

    ReportEditorPage(reports::ReportEditor& editor, Guard guard, QWidget* parent = nullptr);

    reports::ReportEditor& editor() const { return editor_; }
    // Shows the editor's current report, with no test database chosen among `databases`.
    void showReport(std::vector<ReportTestDatabase> databases);

signals:
    void closeRequested();
    // "Remove" left the report (removed, or new and never saved): the viewer opens the report
    // node selected in the navigation tree.
    void reportLeft();
    // "Revert" found the report gone: the viewer goes back to the previous page.
    void reportVanished();
    // "Test Report" passed its gate for the chosen database.
    void testRequested(QTreeWidgetItem* database);

private:
    QWidget* buildProperties();
    QWidget* buildButtons();
    void connectEdits();
    void showFields();
    void newReport();
    void save();
    void revert();
    void remove();
    void test();

    reports::ReportEditor& editor_;
    Guard guard_;
    std::vector<ReportTestDatabase> databases_;
    int testDatabase_ = -1;
    // While the page fills its widgets, their change signals are not edits.
    bool showing_ = false;
    QComboBox* category_;
    QLineEdit* version_;
    QLineEdit* name_;
    QPlainTextEdit* sql_;
    QPlainTextEdit* description_;
    QComboBox* testDatabases_;
};

}  // namespace orx
