#pragma once

#include "repository/creation/repository_objects.h"
#include "repository/db/db_session.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextBrowser;

namespace orx {

// "Install Orrery's Database Objects" in one of its modes. In load mode "Proceed" creates the
// repository tables when they are missing and then runs the report loading step; the removal of
// the repository runs the drop list at once, with the window showing only its progress.
class TfrmInstallSPObj : public QDialog {
    Q_OBJECT
public:
    // A step run by "Proceed" after the tables exist: loading, removing or exporting report sets.
    using ModeStep = std::function<void(db::DbSession& session, const ScriptProgress& progress)>;
    using ErrorReporter = std::function<void(const QString& message)>;

    TfrmInstallSPObj(InstallMode mode, db::DbSession* session, QString sqlFolder, ErrorReporter reportError,
                     QWidget* parent = nullptr);

    void setModeStep(ModeStep step) { modeStep_ = std::move(step); }
    bool loadRealTimeReports() const;
    // Removal of the repository: runs the thirteen drops, ignoring every error.
    void removeRepository();

private:
    void proceed();
    void showStatement(const QString& statement, int step);

    InstallMode mode_;
    db::DbSession* session_;
    QString sqlFolder_;
    ErrorReporter reportError_;
    ModeStep modeStep_;
    QGroupBox* group_;
    QCheckBox* loadRealTime_;
    QProgressBar* progress_;
    QLineEdit* currentOperation_;
    QTextBrowser* help_;
    QPushButton* proceed_;
    QPushButton* close_;
};

// The read-only text "STATSPACK Utility Installation Details".
QString statspackInstallationDetails();

}  // namespace orx
