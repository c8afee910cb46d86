#pragma once

#include "alerting/statistic_property.h"

#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace orx {
class PromptService;
}

namespace orx::db {
class DbSession;
}

namespace orx::alerting {

// A registered database the properties can be copied to.
struct DuplicationTarget {
    qint64 dbid = 0;
    int instanceNumber = 0;
    QString dbName;

    // "<dbid> <inst_num>:<db_name>", as the "Target Database" list shows it.
    QString listText() const;
};

// "Duplicate": copies saved STATSPACK statistic properties of one database, with their baselines
// and schedules when asked, to another registered database of the same version.
class PropertyDuplication {
public:
    struct Options {
        bool overwrite = false;
        bool copyBaselines = false;
        bool copySchedule = false;
    };
    struct Result {
        int copied = 0;
        int leftExisting = 0;     // not copied: the target has the statistic and overwrite was off
        int baselinesCopied = 0;
        int baselinesSkipped = 0; // their snapshots are not in the target's history
        int schedulesCopied = 0;
    };
    // The snapshot ids of the target database's STATSPACK history; asked only when baselines
    // are copied.
    using TargetSnapshots = std::function<std::set<qint64>(const DuplicationTarget&)>;

    PropertyDuplication(db::DbSession& repository, PromptService& prompts)
        : repository_(repository), prompts_(prompts) {}

    // The other registered databases of the version key.
    std::vector<DuplicationTarget> candidates(qint64 dbid, const QString& versionKey) const;
    // The checks before the window opens, with their messages: something selected, a candidate
    // database, every selected property saved and of STATSPACK. The candidates when it may open.
    std::optional<std::vector<DuplicationTarget>> open(const std::vector<const StatisticProperty*>& selected,
                                                       qint64 dbid, const QString& versionKey) const;
    // "Proceed": copies every property in one transaction, so a failure leaves the repository as it
    // was, and says what it copied. Nothing (after "Please, select target database.") without a
    // target.
    std::optional<Result> proceed(const std::vector<StatisticProperty>& properties,
                                  const std::optional<DuplicationTarget>& target, const Options& options,
                                  const TargetSnapshots& targetSnapshots);
    // The message of a successful Proceed.
    static QString successMessage(const DuplicationTarget& target, const Result& result);

private:
    bool targetHas(const StatisticProperty& property, const DuplicationTarget& target) const;
    // The target's properties of the same report and name.
    std::vector<qint64> targetIds(const StatisticProperty& property, const DuplicationTarget& target) const;
    void removeFromTarget(const StatisticProperty& property, const DuplicationTarget& target);
    qint64 insertCopy(const StatisticProperty& property, const DuplicationTarget& target);
    void copyBaselines(qint64 sourceId, qint64 copyId, const std::set<qint64>& snapshots, Result& result);
    void copySchedules(qint64 sourceId, qint64 copyId, Result& result);

    db::DbSession& repository_;
    PromptService& prompts_;
};

// The snapshot ids of one instance in a STATSPACK history.
std::set<qint64> statspackSnapshotIds(db::DbSession& history, qint64 dbid, int instanceNumber);

}  // namespace orx::alerting
