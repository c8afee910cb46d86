#include "viewer/install_window.h"

#include "repository/db/db_error.h"
#include "repository/prompt/prompt_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace orx {

QString statspackInstallationDetails() {
    return QStringLiteral(
        "<h3>STATSPACK Utility Installation Details</h3>"
        "<ol><li>Connect to the monitored database as SYSDBA in SQL*Plus.</li>"
        "<li>Run <tt>@?/rdbms/admin/spcreate</tt>; give the PERFSTAT password and its default and temporary "
        "tablespaces when asked.</li>"
        "<li>Take a first snapshot as PERFSTAT: <tt>execute statspack.snap;</tt></li>"
        "<li>Schedule regular snapshots, with <tt>@?/rdbms/admin/spauto</tt> or a shell script such as the one "
        "below run hourly by cron.</li>"
        "<li>Register the database on the page \"Configure Databases in the Repository\".</li></ol>"
        "<pre>#!/bin/sh\n# take a STATSPACK snapshot\nsqlplus -s perfstat/$PERFSTAT_PASSWORD@$ORACLE_SID &lt;&lt;EOF\n"
        "execute statspack.snap;\nexit\nEOF\n</pre>");
}

TfrmInstallSPObj::TfrmInstallSPObj(InstallMode mode, db::DbSession* session, QString sqlFolder,
                                   ErrorReporter reportError, QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      session_(session),
      sqlFolder_(std::move(sqlFolder)),
      reportError_(std::move(reportError)),
      group_(new QGroupBox(installModeCaption(mode), this)),
      loadRealTime_(new QCheckBox(QStringLiteral("Load Real Time Reports"), this)),
      progress_(new QProgressBar(this)),
      currentOperation_(new QLineEdit(this)),
      help_(new QTextBrowser(this)),
      proceed_(new QPushButton(QStringLiteral("Proceed"), this)),
      close_(new QPushButton(QStringLiteral("Close"), this)) {
    setObjectName(QStringLiteral("frmInstallSPObj"));
    setWindowTitle(QStringLiteral("Install Orrery's Database Objects"));
    currentOperation_->setReadOnly(true);
    help_->setHtml(statspackInstallationDetails());

    auto* fields = new QFormLayout(group_);
    fields->addRow(loadRealTime_);
    fields->addRow(QStringLiteral("Current Operation"), currentOperation_);
    fields->addRow(progress_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addWidget(help_, 1);
    layout->addLayout(buttons);
    resize(640, 480);

    proceed_->setVisible(session_ && session_->isConnected());
    connect(proceed_, &QPushButton::clicked, this, &TfrmInstallSPObj::proceed);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfrmInstallSPObj::loadRealTimeReports() const { return loadRealTime_->isChecked(); }

void TfrmInstallSPObj::showStatement(const QString& statement, int step) {
    currentOperation_->setText(statement.simplified());
    progress_->setValue(std::min(step, progress_->maximum()));
    QApplication::processEvents();
}

void TfrmInstallSPObj::proceed() {
    const auto progress = [this](const QString& statement, int step) { showStatement(statement, step); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (mode_ == InstallMode::Load) {
            progress_->setRange(0, kTableScriptSteps);
            createRepositoryTablesIfMissing(*session_, QDir(sqlFolder_).filePath(QStringLiteral("ORXTabs.sql")),
                                            progress);
        }
        if (modeStep_) modeStep_(*session_, progress);
    } catch (const UserError& error) {
        reportError_(error.text());
    } catch (const db::DbError& error) {
        reportError_(error.message());
    }
    QApplication::restoreOverrideCursor();
}

void TfrmInstallSPObj::removeRepository() {
    help_->hide();
    proceed_->hide();
    close_->hide();
    show();
    progress_->setRange(0, 13);
    removeRepositoryTables(*session_, [this](const QString& statement, int step) { showStatement(statement, step); });
}

}  // namespace orx
