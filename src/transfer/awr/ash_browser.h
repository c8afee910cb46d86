#pragma once

#include "transfer/awr/awr_report.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace orx::transfer {

// The Active Session History page's filters.
struct AshFilter {
    bool hideSys = false;
    QString user;        // "Show Only User": empty for every user
    qint64 sessionId = 0;  // "Show Only Session Id": 0 for every session
};

// One sample of the grid, its columns in the page's order.
struct AshSample {
    qint64 snapId = 0;
    QDateTime sampleTime;
    qint64 sessionId = 0;
    QString username;
    QString sqlText;
    QString objectName;
    QString objectType;
    QString fileName;
    QString tablespace;
    QString currentBlock;
    QString event;
    QString waitClass;
    QString waitTime;
    QString timeWaited;
    QString program;
    QString module;
    QString action;
};

// "Active Session History": the samples AWR kept of an interval, with the statement, object, file
// and wait of each, filtered by user and session. Errors of the database reach the caller as DbError.
class AshBrowser {
public:
    AshBrowser(db::DbSession& session, PromptService& prompts);

    // "Show Only User"'s list.
    QStringList users();
    // The query of the release's report package ("AWR101", "AWR102", "AWR111"), with the
    // conditions the filter asks for as binds.
    static QString query(const QString& versionKey, const AshFilter& filter);
    // "Refresh ASH": false, after saying why, when the interval is not one.
    bool refresh(const AwrInterval& interval, const AshFilter& filter);
    const std::vector<AshSample>& samples() const { return samples_; }

private:
    db::DbSession& session_;
    PromptService& prompts_;
    std::vector<AshSample> samples_;
};

}  // namespace orx::transfer
