#pragma once

#include "../../support/report_history.h"

namespace orx::charts::testing {

// Beside DB102 of the report tests: DB817 and DB920, 8.1.7 and 9.2.0 databases with six hours of
// STATSPACK history, and DB4, a 10.2 database with four snapshots, made once per test program.
class OverviewHistory {
public:
    static constexpr qint64 kDb817 = 817;
    static constexpr qint64 kDb920 = 920;
    static constexpr qint64 kDb4 = 1004;

    static OverviewHistory& instance() {
        static OverviewHistory history;
        return history;
    }

    std::unique_ptr<db::DbSession> database(const QString& name, bool awr = false) {
        prompts_.clear();
        const QString folder = QString::fromLocal8Bit(qgetenv("ORX_SHARE"));
        const std::filesystem::path root = root_.path().toStdString();
        auto session = awr ? orx::testing::openSession(root, "sys/sys@" + name, PackageStep::awrHandler(folder, prompts_))
                           : orx::testing::openSession(root, "perfstat/perfstat@" + name,
                                                       PackageStep::statspackHandler(folder, prompts_));
        if (!prompts_.texts().isEmpty()) throw std::runtime_error(prompts_.lastText().toStdString());
        return session;
    }

private:
    OverviewHistory() {
        const std::filesystem::path root = root_.path().toStdString();
        orx::testing::createWorkloadInstance(root, {"DB817", "8.1.7.4.0", kDb817, 6, 7});
        orx::testing::createWorkloadInstance(root, {"DB920", "9.2.0.8.0", kDb920, 6, 7});
        orx::testing::createWorkloadInstance(root, {"DB4", "10.2.0.4.0", kDb4, 3, 7});
    }

    QTemporaryDir root_;
    ScriptedPrompts prompts_;
};

}  // namespace orx::charts::testing
