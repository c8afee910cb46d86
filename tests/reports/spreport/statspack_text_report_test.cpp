/*
 * Produces STATSPACK text reports for three releases (8.1.7, 9.2 and 11.1), whose columns and
 * headings differ, and checks them against the stats tables. SetUpTestSuite builds all three
 * workload instances once, in a temporary directory held in a static member, and TearDownTestSuite
 * removes them. Each test connects as perfstat to its parameter's release and reports on three
 * hours after the restart. The checks cover the elapsed time, the top event, the top SQL by gets
 * and the presence of the main sections. They also check that unreportable intervals are refused
 * with a reason.
 */
#include "reports/spreport/statspack_interval.h"
#include "reports/spreport/statspack_text_report.h"
#include "repository/db/db_query.h"

#include "../../support/workload_instance.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx::reports::spreport {
namespace {

using testing::openSession;

// Three releases whose reports differ in their columns and headings, each with six hours of
// hourly snapshots and a restart halfway.
class StatspackTextReportTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        root_ = std::make_unique<QTemporaryDir>();
        for (const auto& [name, version, dbid] : releases())
            testing::createWorkloadInstance(path(), {name, version, dbid, 6, 7, true});
    }
    static void TearDownTestSuite() { root_.reset(); }

    struct Release {
        std::string name;
        std::string version;
        long long dbid;
    };
    static const std::vector<Release>& releases() {
        static const std::vector<Release> all{
            {"SP817", "8.1.7.4.0", 817}, {"SP920", "9.2.0.8.0", 920}, {"SP111", "11.1.0.7.0", 1110}};
        return all;
    }
    static std::filesystem::path path() { return root_->path().toStdString(); }

    // The release is looked up by its name, which is the test parameter. An unknown name throws
    // rather than testing nothing.
    const Release& release() const {
        for (const Release& r : releases())
            if (r.name == GetParam()) return r;
        throw std::logic_error("unknown release");
    }
    std::unique_ptr<db::DbSession> perfstat() const {
        return openSession(path(), QStringLiteral("perfstat/perfstat@") + QString::fromStdString(release().name));
    }

    // Both helpers read column 0 of the first row only.
    static double number(db::DbSession& session, const QString& sql) {
        db::DbQuery query(session);
        query.setSql(sql);
        query.open();
        return query.field(0).asNumber();
    }
    static QString text(db::DbSession& session, const QString& sql) {
        db::DbQuery query(session);
        query.setSql(sql);
        query.open();
        return query.field(0).asText();
    }

    // Two snapshots three hours apart after the restart.
    std::pair<qint64, qint64> interval(db::DbSession& session) const {
        const auto first = static_cast<qint64>(number(
            session, QStringLiteral("select min(snap_id) from stats$snapshot where startup_time = "
                                    "(select max(startup_time) from stats$snapshot)")));
        return {first, first + 3};
    }

    // The first line of figures below the dashes that follow `title`.
    static QString firstRowAfter(const QString& report, const QString& title) {
        const QStringList lines = report.split(QLatin1Char('\n'));
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(title); });
        if (at == lines.end()) return {};
        const auto dashes = std::find_if(at, lines.end(), [](const QString& l) { return l.startsWith(QStringLiteral("---")); });
        return dashes == lines.end() || dashes + 1 == lines.end() ? QString() : *(dashes + 1);
    }

    static QTemporaryDir* root() { return root_.get(); }

private:
    static inline std::unique_ptr<QTemporaryDir> root_;
};

TEST_P(StatspackTextReportTest, FiguresAgreeWithTheStatsTables) {
    auto session = perfstat();
    const auto [begin, end] = interval(*session);
    const QString report = StatspackTextReport(*session, release().dbid, 1, begin, end).text();
    const QString b = QString::number(begin);
    const QString e = QString::number(end);

    const double minutes = number(*session, QStringLiteral("select (e.snap_time - b.snap_time) * 24 * 60 from stats$snapshot b, "
                                                           "stats$snapshot e where b.snap_id = %1 and e.snap_id = %2")
                                                .arg(b, e));
    // The Elapsed line puts fourteen spaces before the minutes, which are printed with two
    // decimals in English format: 180 becomes "180.00 (mins)". On failure, the report's first 1500
    // characters are printed.
    EXPECT_TRUE(report.contains(QStringLiteral("Elapsed:") + QString(" ").repeated(14) +
                                QLocale(QLocale::English).toString(minutes, 'f', 2) + QStringLiteral(" (mins)")))
        << report.left(1500).toStdString();
    EXPECT_EQ(minutes, 180);

    // The longest non-idle wait, and from 9.2 the CPU the sessions used, which may beat it.
    const QString time = release().version.front() == '8' ? QStringLiteral("time_waited / 100")
                                                          : QStringLiteral("time_waited_micro / 1000000");
    // Each event's wait is its end value minus its value at the begin snapshot, matched by event
    // name.
    const QString waited = QStringLiteral("(select e.%1 - (select x.%1 from stats$system_event x where x.snap_id = %2 "
                                          "and x.event = e.event) from dual)")
                               .arg(time, b);
    const QString topWait = text(*session, QStringLiteral("select event from (select e.event, %1 w from stats$system_event e "
                                                          "where e.snap_id = %2 and e.event not in (select event from "
                                                          "stats$idle_event) order by w desc) where rownum = 1")
                                                .arg(waited, e));
    const double topWaitSeconds = number(*session, QStringLiteral("select max(%1) from stats$system_event e where e.snap_id = %2 "
                                                                  "and e.event not in (select event from stats$idle_event)")
                                                       .arg(waited, e));
    // This is the delta of 'CPU used by this session', turned from hundredths into seconds.
    const double cpuSeconds =
        number(*session, QStringLiteral("select (e.value - b.value) / 100 from stats$sysstat b, stats$sysstat e where "
                                        "b.name = 'CPU used by this session' and e.name = b.name and b.snap_id = %1 "
                                        "and e.snap_id = %2")
                             .arg(b, e));
    // Any version not starting with 8 counts as timed, including 11.1. In those releases CPU time
    // heads the list when it exceeds the longest wait, and the heading changes to match.
    const bool timed = release().version.front() != '8';
    const QString topEvent = timed && cpuSeconds > topWaitSeconds ? QStringLiteral("CPU time") : topWait;
    ASSERT_FALSE(topEvent.isEmpty());
    const QString heading = timed ? QStringLiteral("Top 5 Timed Events") : QStringLiteral("Top 5 Wait Events");
    EXPECT_TRUE(firstRowAfter(report, heading).startsWith(topEvent + QLatin1Char(' ')))
        << firstRowAfter(report, heading).toStdString() << " expected " << topEvent.toStdString();

    // 11.1 prints old_hash_value, but begin rows are still matched on hash_value, address and
    // text_subset. A statement with no begin row counts its gets from zero.
    const QString hash = release().version.front() == '1' ? QStringLiteral("old_hash_value") : QStringLiteral("hash_value");
    const QString topSql = text(
        *session, QStringLiteral("select %1 from (select e.%1, e.buffer_gets - nvl((select x.buffer_gets from "
                                 "stats$sql_summary x where x.snap_id = %2 and x.hash_value = e.hash_value and "
                                 "x.address = e.address and x.text_subset = e.text_subset), 0) g from "
                                 "stats$sql_summary e where e.snap_id = %3 order by g desc) where rownum = 1")
                      .arg(hash, b, e));
    ASSERT_FALSE(topSql.isEmpty());
    // The SQL id ends the first row under the Gets heading, so a space before it is required,
    // which keeps a longer id from matching by its tail.
    EXPECT_TRUE(firstRowAfter(report, QStringLiteral("SQL ordered by Gets")).endsWith(QLatin1Char(' ') + topSql))
        << firstRowAfter(report, QStringLiteral("SQL ordered by Gets")).toStdString() << " expected " << topSql.toStdString();

    for (const char* section : {"STATSPACK report for", "Load Profile", "Instance Efficiency Percentages (Target 100%)",
                                "Wait Events for DB:", "SQL ordered by Reads for DB:", "SQL ordered by Executions for DB:",
                                "Instance Activity Stats for DB:", "Tablespace IO Stats for DB:", "File IO Stats for DB:",
                                "End of Report"})
        EXPECT_TRUE(report.contains(QLatin1String(section))) << section;
}

TEST_P(StatspackTextReportTest, RefusesIntervalsItCannotReport) {
    auto session = perfstat();
    const auto [begin, end] = interval(*session);
    const qint64 dbid = release().dbid;
    // This returns the StatspackReportError message, or "no refusal" when the report builds.
    const auto refusal = [&](qint64 from, qint64 to) -> std::string {
        try {
            StatspackTextReport(*session, dbid, 1, from, to).text();
        } catch (const StatspackReportError& error) {
            return error.what();
        }
        return "no refusal";
    };
    // Two snapshots before the first one after the restart lies on the other side of it. Spanning
    // the restart must be refused.
    EXPECT_NE(refusal(begin - 2, begin + 1).find("restarted"), std::string::npos);
    EXPECT_NE(refusal(begin, 99999).find("Snapshot 99999 does not exist"), std::string::npos);
    // Passing the end before the begin is refused.
    EXPECT_NE(refusal(end, begin).find("must be older"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Releases, StatspackTextReportTest, ::testing::Values("SP817", "SP920", "SP111"));

}  // namespace
}  // namespace orx::reports::spreport
