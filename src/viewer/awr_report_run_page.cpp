/*
 * Builds the page that runs an AWR, ASH, SQL or compare report. It has one snapshot-range picker
 * (two for Compare), HTML and Text output boxes of which only one can be checked, and a run button
 * captioned by kind. Both range choices exist for every kind, but only Compare gives the second
 * one a picker and loads it. run passes both intervals and the HTML choice to AwrReport. On a
 * returned path it emits reportWritten, with a title made of titlePrefix, the database key up to
 * its first colon, and the current time.
 */
#include "viewer/awr_report_run_page.h"

#include "viewer/snapshot_range_picker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orx {

using transfer::AwrReportKind;

AwrReportRunPage::AwrReportRunPage(db::DbSession& session, PromptService& prompts, Guard guard, AwrReportKind kind,
                                   const QString& workFolder, const std::optional<reports::DatabaseEntry>& database,
                                   std::optional<qint64> startId, std::optional<qint64> finishId, QWidget* parent)
    : QWidget(parent),
      report_(session, prompts, workFolder),
      kind_(kind),
      guard_(std::move(guard)),
      first_(session, true),
      second_(session, true) {
    auto* layout = new QVBoxLayout(this);
    auto* intervals = new QHBoxLayout;
    const bool compare = kind == AwrReportKind::Compare;
    // Runs twice for Compare and once otherwise, so pickers_[1] stays null for the other kinds;
    // the loop in the constructor's last lines checks for that.
    for (int which = 0; which < (compare ? 2 : 1); ++which) {
        auto* group = new QGroupBox(compare ? QStringLiteral("Interval %1").arg(which + 1) : caption(kind), this);
        pickers_[which] = new SnapshotRangePicker(which == 0 ? first_ : second_, guard_, group);
        (new QVBoxLayout(group))->addWidget(pickers_[which]);
        intervals->addWidget(group);
    }
    layout->addLayout(intervals);
    auto* outputs = new QHBoxLayout;
    html_ = new QCheckBox(QStringLiteral("HTML Output"), this);
    text_ = new QCheckBox(QStringLiteral("Text Output"), this);
    html_->setChecked(true);
    // A QButtonGroup is exclusive by default, so the two check boxes act as a radio pair, and HTML
    // starts checked.
    auto* exclusive = new QButtonGroup(this);
    exclusive->addButton(html_);
    exclusive->addButton(text_);
    outputs->addWidget(html_);
    outputs->addWidget(text_);
    auto* runButton = new QPushButton(caption(kind), this);
    auto* close = new QPushButton(QStringLiteral("Close Page"), this);
    outputs->addWidget(runButton);
    outputs->addWidget(close);
    outputs->addStretch();
    layout->addLayout(outputs);
    layout->addStretch();
    connect(runButton, &QPushButton::clicked, this, &AwrReportRunPage::run);
    connect(close, &QPushButton::clicked, this, &AwrReportRunPage::closeRequested);

    guard_([&] {
        first_.load(database, startId, finishId);
        // The second interval gets only the database, with no snapshot ids.
        if (compare) second_.load(database);
    });
    for (SnapshotRangePicker* picker : pickers_)
        if (picker) picker->showChoice();
}

// The Sql kind falls to the default caption, "Run AWR Report".
QString AwrReportRunPage::caption(AwrReportKind kind) {
    switch (kind) {
        case AwrReportKind::Ash: return QStringLiteral("Run ASH Report");
        case AwrReportKind::Compare: return QStringLiteral("Run AWR Compare Report");
        default: return QStringLiteral("Run AWR Report");
    }
}

QString AwrReportRunPage::titlePrefix(AwrReportKind kind) {
    switch (kind) {
        case AwrReportKind::Ash: return QStringLiteral("ASH Report for ");
        case AwrReportKind::Compare: return QStringLiteral("AWR Compare Report for ");
        case AwrReportKind::Sql: return QStringLiteral("AWR SQL Report for ");
        default: return QStringLiteral("AWR Report for ");
    }
}

void AwrReportRunPage::run() {
    std::optional<QString> path;
    const transfer::AwrInterval first{first_.database(), first_.start(), first_.finish()};
    const transfer::AwrInterval second{second_.database(), second_.start(), second_.finish()};
    // path stays empty when the guarded call does not complete or run returns nothing; then
    // nothing is emitted.
    guard_([&] { path = report_.run(kind_, html_->isChecked(), first, second); });
    if (!path) return;
    // The database key up to its first colon: a key "ORCL:1" gives "ORCL".
    const QString name = first.database->key.section(u':', 0, 0);
    emit reportWritten(*path, titlePrefix(kind_) + name + u' ' +
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

}  // namespace orx
