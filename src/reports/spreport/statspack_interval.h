#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <memory>
#include <stdexcept>

namespace orx::db {
class DbQuery;
class DbSession;
}  // namespace orx::db

namespace orx::reports::spreport {

// An interval no report can be made of: an unknown snapshot, the wrong order, or a restart of the
// instance between the two snapshots. The text is meant for the user as it stands.
class StatspackReportError : public std::runtime_error {
public:
    explicit StatspackReportError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// One snapshot of the interval as stats$snapshot keeps it, with the session figures taken then.
struct SnapshotMark {
    qint64 snapId = 0;
    QDateTime snapTime;
    QDateTime startupTime;
    QString comment;
    double sessions = 0;
    double openCursors = 0;
};

// The two snapshots of one database instance a report covers, checked to exist and to lie within
// one instance startup, with the identity of the instance and the statistics deltas every section
// divides by.
class StatspackInterval {
public:
    // Reads and checks the interval; throws StatspackReportError when it cannot be reported.
    StatspackInterval(db::DbSession& session, qint64 dbid, int instanceNumber, qint64 beginSnap, qint64 endSnap);

    db::DbSession& session() const { return session_; }
    qint64 dbid() const { return dbid_; }
    int instanceNumber() const { return instanceNumber_; }
    const SnapshotMark& begin() const { return begin_; }
    const SnapshotMark& end() const { return end_; }
    QString dbName() const { return dbName_; }
    QString instanceName() const { return instanceName_; }
    QString hostName() const { return hostName_; }
    QString release() const { return release_; }
    QString parallel() const { return parallel_; }

    // The release as one number: 817 for 8.1.7, 920 for 9.2.0, 1020 for 10.2.0, 1110 for 11.1.0.
    int releaseLevel() const { return releaseLevel_; }
    bool atLeast(int level) const { return releaseLevel_ >= level; }

    double elapsedSeconds() const { return elapsedSeconds_; }
    // user commits + user rollbacks, at least 1 so that per-transaction figures stay defined.
    double transactions() const;
    // The change of a v$sysstat statistic over the interval; 0 for a name not captured.
    double statistic(const QString& name) const;
    const std::map<QString, double>& statistics() const { return statistics_; }

    // A query of the interval opened with the binds :dbid, :inst, :bid and :eid set.
    std::unique_ptr<db::DbQuery> query(const QString& sql) const;
    // "for DB: X  Instance: y  Snaps: b -e", the second line every detail section opens with.
    QString sectionTitle(const QString& section) const;

private:
    SnapshotMark readMark(qint64 snapId) const;
    void readIdentity();
    void readStatistics();

    db::DbSession& session_;
    qint64 dbid_;
    int instanceNumber_;
    SnapshotMark begin_;
    SnapshotMark end_;
    QString dbName_;
    QString instanceName_;
    QString hostName_;
    QString release_;
    QString parallel_;
    int releaseLevel_ = 0;
    double elapsedSeconds_ = 0;
    std::map<QString, double> statistics_;
};

}  // namespace orx::reports::spreport
