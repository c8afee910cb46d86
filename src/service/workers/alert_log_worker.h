#pragma once

#include "service/host/service_worker.h"

#include <QStringList>

#include <memory>

namespace orx::db {
class DbSession;
}

namespace orx::service {

// Watches a database's alert log from inside the database: a package in the monitored schema reads
// the lines appended to the file since its last look into a temporary table, and the worker mails
// them (all of them, or those with "ORA-") and then empties what it has mailed. Lines it could not
// mail to anybody stay for the next cycle.
class AlertLogWorker : public ServiceWorker {
public:
    AlertLogWorker(ServiceContext& context, TaskKey key);
    ~AlertLogWorker() override;

    bool prepare() override;

    // The alert log's folder (with its trailing separator) and file name, split at the last "/",
    // or at the last "\" when there is no "/".
    static std::pair<QString, QString> splitLogPath(const QString& path);

protected:
    bool begin() override;
    void runCycle() override;
    void end() override;
    std::chrono::milliseconds interval() const override;
    QString failureLine(const QString& error) const override;

private:
    QString server() const;
    double callPackage(const QString& call, const QString& folder = {}, const QString& file = {});
    // The table's new lines (filtered as configured) and the last line number read.
    QStringList newLines(qint64& lastLine) const;
    bool mailed(const QStringList& lines) const;
    void forget(qint64 lastLine);

    std::unique_ptr<db::DbSession> database_;
    int refreshMinutes_ = 10;
    bool oraErrorsOnly_ = true;
    QString logFile_;
    QStringList recipients_;
};

}  // namespace orx::service
