/*
 * Builds the install window for one mode and lists the pre-built report sets as check boxes, each
 * tied to its set. In Load and Remove mode, "Proceed" runs ReportSetInstaller on the ticked sets,
 * and its progress callbacks drive the progress bar and the operation field. In Export mode,
 * "Proceed" writes the ticked sets to an XML file with ReportExchangeWriter. UserError and DbError
 * are passed to reportError_ and leave the window open; success accepts it. removeRepository is a
 * separate entry point that shows only the progress while the repository tables are dropped, one
 * statement at a time.
 */
#include "viewer/install_window.h"

#include "prompt/prompt_service.h"
#include "reports/catalogue/report_set_catalogue.h"
#include "reports/catalogue/report_set_installer.h"
#include "reports/exchange/report_exchange_writer.h"
#include "repository/db/db_error.h"
#include "viewer/busy_cursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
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

// Static HTML shown in the help pane of every mode.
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

// session may be null; the constructor then hides "Proceed", which is the only path in this file
// that dereferences it.
InstallWindow::InstallWindow(InstallMode mode, db::DbSession* session, QString sqlFolder, PromptService& prompts,
                             ErrorReporter reportError, QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      session_(session),
      sqlFolder_(std::move(sqlFolder)),
      prompts_(prompts),
      reportError_(std::move(reportError)),
      group_(new QGroupBox(installModeCaption(mode), this)),
      loadRealTime_(new QCheckBox(QStringLiteral("Load Real Time Reports"), this)),
      exportProperties_(new QCheckBox(QStringLiteral("Export Statistic Properties?"), this)),
      progress_(new QProgressBar(this)),
      currentOperation_(new QLineEdit(this)),
      help_(new QTextBrowser(this)),
      proceed_(new QPushButton(QStringLiteral("Proceed"), this)),
      close_(new QPushButton(QStringLiteral("Close"), this)) {
    setObjectName(QStringLiteral("frmInstallSPObj"));
    // Export mode takes its title from the mode caption; every other mode gets the install title.
    setWindowTitle(mode == InstallMode::Export ? installModeCaption(mode)
                                               : QStringLiteral("Install Orrery's Database Objects"));
    currentOperation_->setReadOnly(true);
    help_->setHtml(statspackInstallationDetails());

    auto* fields = new QFormLayout(group_);
    // RemoveRepository mode builds no version boxes, so chosenReportSets is empty there.
    if (mode != InstallMode::RemoveRepository) {
        auto* versions = new QHBoxLayout;
        versions->addWidget(versionGroup(QStringLiteral("Supported STATSPACK Versions"), false));
        versions->addWidget(versionGroup(QStringLiteral("Supported AWR Versions"), true));
        fields->addRow(versions);
    }
    // Both boxes are added in every mode but are visible only in their own mode.
    loadRealTime_->setVisible(mode == InstallMode::Load);
    fields->addRow(loadRealTime_);
    exportProperties_->setVisible(mode == InstallMode::Export);
    fields->addRow(exportProperties_);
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

    // "Proceed" appears only when there is a connected session.
    proceed_->setVisible(session_ && session_->isConnected());
    connect(proceed_, &QPushButton::clicked, this, &InstallWindow::proceed);
    // "Close" accepts the dialog rather than rejecting it.
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

// One check box per pre-built set of the kind, captioned by its release ("10.2.0").
QGroupBox* InstallWindow::versionGroup(const QString& caption, bool awr) {
    auto* group = new QGroupBox(caption, this);
    auto* boxes = new QVBoxLayout(group);
    for (const reports::ReportSet& set : reports::prebuiltReportSets()) {
        if (set.awr != awr) continue;
        // A key ending in a dot gets a zero appended for the caption, so "10.2." shows as
        // "10.2.0"; the object name keeps the raw key.
        const QString release = set.versionKey.endsWith(u'.') ? set.versionKey + u'0' : set.versionKey;
        auto* box = new QCheckBox(release, group);
        box->setObjectName((awr ? QStringLiteral("awr ") : QStringLiteral("statspack ")) + set.versionKey);
        boxes->addWidget(box);
        // Each box is kept with the set it stands for, so chosenReportSets returns ticked sets in
        // display order.
        reportSetBoxes_.emplace_back(box, &set);
    }
    boxes->addStretch();
    return group;
}

void InstallWindow::chooseReportSet(const QString& versionKey, bool awr) {
    // Ticks every box whose key and kind both match; with no match, nothing changes.
    for (const auto& [box, set] : reportSetBoxes_)
        if (set->versionKey == versionKey && set->awr == awr) box->setChecked(true);
}

std::vector<const reports::ReportSet*> InstallWindow::chosenReportSets() const {
    std::vector<const reports::ReportSet*> chosen;
    for (const auto& [box, set] : reportSetBoxes_)
        if (box->isChecked()) chosen.push_back(set);
    return chosen;
}

void InstallWindow::chooseExportProperties(bool on) { exportProperties_->setChecked(on); }

bool InstallWindow::loadRealTimeReports() const { return loadRealTime_->isChecked(); }

void InstallWindow::showStatement(const QString& statement, int step) {
    currentOperation_->setText(statement.simplified());
    // The step is capped at the maximum, so step 15 on a 13-step bar shows 13.
    progress_->setValue(std::min(step, progress_->maximum()));
    // The work runs on the GUI thread, so processEvents lets the window repaint between
    // statements.
    QApplication::processEvents();
}

void InstallWindow::proceed() {
    // Export mode has its own path and never builds an installer.
    if (mode_ == InstallMode::Export) return exportReportSets();
    reports::ReportSetInstaller::Progress progress;
    // Each operation resets the bar to its own number of steps, starting at zero.
    progress.begin = [this](const QString& operation, int steps) {
        currentOperation_->setText(operation);
        progress_->setRange(0, steps);
        progress_->setValue(0);
        QApplication::processEvents();
    };
    progress.advance = [this](int step) {
        progress_->setValue(std::min(step, progress_->maximum()));
        QApplication::processEvents();
    };
    // The installer reads ORXTabs.sql from the SQL folder given to the window.
    reports::ReportSetInstaller installer(*session_, prompts_, QDir(sqlFolder_).filePath(QStringLiteral("ORXTabs.sql")),
                                          progress);
    bool done = false;
    {
        // The busy cursor lasts only for the installer's work, including any error report, and is
        // gone before accept.
        BusyCursor busy;
        try {
            // In modes other than Load and Remove, done stays false and the window stays open.
            if (mode_ == InstallMode::Load) done = installer.load(chosenReportSets());
            if (mode_ == InstallMode::Remove) done = installer.remove(chosenReportSets());
        } catch (const UserError& error) {
            reportError_(error.text());
        } catch (const db::DbError& error) {
            reportError_(error.message());
        }
    }
    // The window closes only when the installer returned true; false or a caught error keeps it
    // open.
    if (done) accept();
}

void InstallWindow::exportReportSets() {
    std::vector<reports::ExchangeVersion> versions;
    for (const reports::ReportSet* set : chosenReportSets()) versions.push_back({set->versionKey, set->awr});
    // With nothing ticked, the user is told to pick versions and no file is asked for.
    if (versions.empty()) {
        prompts_.message(
            QStringLiteral("Please, select Oracle STATSPACK or AWR versions you want to export reports for."));
        return;
    }
    QString file = prompts_.saveFileName(QStringLiteral("Save To XML File"), QStringLiteral("XML Files (*.xml)"));
    // An empty name means the file dialog was cancelled.
    if (file.isEmpty()) return;
    // Adds ".xml" only when the name has no suffix, so "report" becomes "report.xml" while
    // "report.txt" is kept.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".xml");
    bool done = false;
    {
        BusyCursor busy;
        try {
            reports::ReportExchangeWriter(*session_, prompts_)
                .exportVersions(file, versions, exportProperties_->isChecked());
            done = true;
        } catch (const UserError& error) {
            reportError_(error.text());
        } catch (const db::DbError& error) {
            reportError_(error.message());
        }
    }
    if (done) accept();
}

void InstallWindow::removeRepository() {
    // Only the group with the operation field and progress bar stays visible during the removal.
    help_->hide();
    proceed_->hide();
    close_->hide();
    show();
    // The bar is given 13 steps, and showStatement caps any later step at that.
    progress_->setRange(0, 13);
    // Each dropped statement is shown in the operation field with its step number.
    removeRepositoryTables(*session_, [this](const QString& statement, int step) { showStatement(statement, step); });
}

}  // namespace orx
