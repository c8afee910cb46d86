/*
 * Puts a dialog over AnalyzeReportModel, which holds the source and target names and runs the
 * analysis. The line edits feed the model on every change, and the browse buttons write the
 * model's choice back into them, so both stay one state. proceed() switches the dialog to its
 * running look only when the model accepts the start; the model's succeeded or failed signal, or
 * Cancel, switches it back. On success the dialog passes the report on through reportReady and
 * closes itself.
 */
#include "viewer/analyze_report_window.h"

#include "prompt/prompt_service.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orx {

QString AnalyzeReportWindow::informationText() {
    return QStringLiteral(
        "Supported STATSPACK versions are 8.1.7, 9.0.1, 9.2.0, 10.1.0, 10.2.0, 11.1.0. The source is a text report "
        "spooled by the STATSPACK report script of the database, or written by \"orxcli spreport\". The analyzer "
        "Dowser reads it and writes an HTML page of findings with advice: the top wait events, unusual load "
        "profile figures, efficiency ratios below healthy values and the statements with the most gets and reads.");
}

AnalyzeReportWindow::AnalyzeReportWindow(PromptService& prompts, QString programFolder, QString databaseName,
                                         AnalyzeReportModel::Timing timing, QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      databaseName_(std::move(databaseName)),
      analysis_(prompts, std::move(programFolder), timing),
      source_(new QLineEdit(this)),
      target_(new QLineEdit(this)),
      proceed_(new QPushButton(QStringLiteral("Proceed"), this)),
      close_(new QPushButton(QStringLiteral("Close"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)),
      busy_(new QProgressBar(this)),
      status_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Analyze STATSPACK Report"));
    // With WA_DeleteOnClose, both accept() after a success and reject() from Close end with the
    // dialog deleted.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* files = new QGridLayout;
    auto* browseSource = new QPushButton(QStringLiteral("Browse"), this);
    auto* browseTarget = new QPushButton(QStringLiteral("Browse"), this);
    files->addWidget(new QLabel(QStringLiteral("Source STATSPACK Report File"), this), 0, 0);
    files->addWidget(source_, 0, 1);
    files->addWidget(browseSource, 0, 2);
    files->addWidget(new QLabel(QStringLiteral("Target HTML file"), this), 1, 0);
    files->addWidget(target_, 1, 1);
    files->addWidget(browseTarget, 1, 2);

    auto* information = new QGroupBox(QStringLiteral("Information"), this);
    auto* informationLayout = new QVBoxLayout(information);
    auto* informationLabel = new QLabel(informationText(), information);
    informationLabel->setWordWrap(true);
    informationLayout->addWidget(informationLabel);

    // A range of 0 to 0 makes the bar an indeterminate busy indicator rather than a percentage.
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    auto* progress = new QHBoxLayout;
    progress->addWidget(status_, 1);
    progress->addWidget(busy_, 1);
    progress->addWidget(cancel_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addWidget(information);
    layout->addLayout(progress);
    layout->addLayout(buttons);
    resize(620, 300);
    // Starts in the idle look: bar and Cancel hidden, Proceed and Close enabled.
    setRunning(false);

    // The fields are the analysis's names: typed or browsed, one state.
    connect(source_, &QLineEdit::textChanged, this, [this](const QString& text) { analysis_.setSource(text); });
    connect(target_, &QLineEdit::textChanged, this, [this](const QString& text) { analysis_.setTarget(text); });
    connect(browseSource, &QPushButton::clicked, this, [this] {
        analysis_.browseSource();
        // Writing the model's name into the field emits textChanged, which sets the same name on
        // the model again.
        source_->setText(analysis_.source());
    });
    connect(browseTarget, &QPushButton::clicked, this, [this] {
        analysis_.browseTarget();
        target_->setText(analysis_.target());
    });
    connect(proceed_, &QPushButton::clicked, this, &AnalyzeReportWindow::proceed);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        analysis_.cancel();
        // The status is set after setRunning(false), because that call clears it.
        setRunning(false);
        status_->setText(QStringLiteral("Cancelled."));
    });
    connect(&analysis_, &AnalyzeReportModel::succeeded, this, &AnalyzeReportWindow::succeeded);
    connect(&analysis_, &AnalyzeReportModel::failed, this, &AnalyzeReportWindow::failed);
}

void AnalyzeReportWindow::proceed() {
    // The model decides whether the start is valid; when it refuses, the fields stay editable.
    if (analysis_.proceed()) setRunning(true);
}

void AnalyzeReportWindow::setRunning(bool running) {
    busy_->setVisible(running);
    cancel_->setVisible(running);
    proceed_->setEnabled(!running);
    close_->setEnabled(!running);
    // The fields are read-only while running, so the model's names can't change during an
    // analysis.
    source_->setReadOnly(running);
    target_->setReadOnly(running);
    status_->setText(running ? QStringLiteral("Dowser is analysing the report...") : QString());
    setCursor(running ? Qt::BusyCursor : Qt::ArrowCursor);
}

void AnalyzeReportWindow::succeeded(const QString& reportFile) {
    setRunning(false);
    const QString suggested =
        databaseName_ + QLatin1Char(' ') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    emit reportReady(reportFile, QStringLiteral("View Saved STATSPACK Report"), suggested);
    // accept() ends the dialog and deletes it, so reportReady is emitted first while the dialog
    // still exists.
    accept();
}

void AnalyzeReportWindow::failed(const QString& message) {
    setRunning(false);
    // The error is shown, but the dialog stays open for another try.
    prompts_.message(message, PromptKind::Error);
}

}  // namespace orx
