#pragma once

#include "reports/snapshots/snapshot_range_choice.h"
#include "transfer/awr/awr_report.h"

#include <QWidget>

#include <functional>

class QCheckBox;

namespace orx {

class SnapshotRangePicker;

// "Run AWR Report", "Run ASH Report" and "Run AWR Compare Report": the interval (two for the
// compare report), HTML or text output, and the run that writes the report file.
class AwrReportRunPage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;

    AwrReportRunPage(db::DbSession& session, PromptService& prompts, Guard guard, transfer::AwrReportKind kind,
                     const QString& workFolder, const std::optional<reports::DatabaseEntry>& database,
                     std::optional<qint64> startId, std::optional<qint64> finishId, QWidget* parent = nullptr);

    // "Run AWR Report Now", "AWR Report for " and so on, by kind.
    static QString caption(transfer::AwrReportKind kind);
    static QString titlePrefix(transfer::AwrReportKind kind);

    QCheckBox* htmlOutput() const { return html_; }
    QCheckBox* textOutput() const { return text_; }
    SnapshotRangePicker* rangePicker(int which = 0) const { return pickers_[which]; }

    void run();

signals:
    void closeRequested();
    // The report file was written: `title` names the report and its database.
    void reportWritten(const QString& path, const QString& title);

private:
    transfer::AwrReport report_;
    transfer::AwrReportKind kind_;
    Guard guard_;
    reports::SnapshotRangeChoice first_;
    reports::SnapshotRangeChoice second_;
    SnapshotRangePicker* pickers_[2] = {nullptr, nullptr};
    QCheckBox* html_ = nullptr;
    QCheckBox* text_ = nullptr;
};

}  // namespace orx
