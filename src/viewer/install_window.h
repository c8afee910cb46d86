#pragma once

#include "repository/creation/repository_objects.h"
#include "repository/db/db_session.h"

#include <QDialog>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextBrowser;

namespace orx {

class PromptService;
namespace reports {
struct ReportSet;
}

// "Install Orrery's Database Objects" in one of its modes. In load and remove mode the user picks
// report sets by release and "Proceed" loads or removes them (load mode creates the repository
// tables first when they are missing) and closes the window once done; in export mode "Proceed"
// writes the chosen sets to an XML file, with their statistic properties when asked; the removal of
// the repository runs the drop list at once, with the window showing only its progress.
class InstallWindow : public QDialog {
    Q_OBJECT
public:
    using ErrorReporter = std::function<void(const QString& message)>;

    InstallWindow(InstallMode mode, db::DbSession* session, QString sqlFolder, PromptService& prompts,
                  ErrorReporter reportError, QWidget* parent = nullptr);

    // Ticks the check box of a report set, as the user would.
    void chooseReportSet(const QString& versionKey, bool awr);
    // Export mode: ticks "Export Statistic Properties?".
    void chooseExportProperties(bool on);
    bool loadRealTimeReports() const;
    // Removal of the repository: runs the thirteen drops, ignoring every error.
    void removeRepository();

private:
    QGroupBox* versionGroup(const QString& caption, bool awr);
    std::vector<const reports::ReportSet*> chosenReportSets() const;
    void proceed();
    void exportReportSets();
    void showStatement(const QString& statement, int step);

    InstallMode mode_;
    db::DbSession* session_;
    QString sqlFolder_;
    PromptService& prompts_;
    ErrorReporter reportError_;
    std::vector<std::pair<QCheckBox*, const reports::ReportSet*>> reportSetBoxes_;
    QGroupBox* group_;
    QCheckBox* loadRealTime_;
    QCheckBox* exportProperties_;
    QProgressBar* progress_;
    QLineEdit* currentOperation_;
    QTextBrowser* help_;
    QPushButton* proceed_;
    QPushButton* close_;
};

// The read-only text "STATSPACK Utility Installation Details".
QString statspackInstallationDetails();

}  // namespace orx
