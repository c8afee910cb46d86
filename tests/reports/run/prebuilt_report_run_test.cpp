#include "report_databases.h"

#include "reports/catalogue/overview_statements.h"
#include "reports/catalogue/report_set_catalogue.h"
#include "reports/navigator/report_node.h"
#include "repository/db/db_error.h"
#include "repository/db/db_query.h"

#include <QSet>

#include <gtest/gtest.h>

namespace orx::reports {
namespace {

using testing::ReportDatabases;

// Reports that find nothing in the generated history because the workload model has none of what
// they show, by kind ("N" STATSPACK, "Y" AWR) and title.
const QSet<QString> kNothingInGeneratedHistory{
    // No streams are configured.
    "N:Buffered Queue Subscribers", "N:Buffered Queues", "N:Propagation Receiver", "N:Propagation Sender",
    "N:Rule Sets", "N:Streams Apply", "N:Streams Capture", "Y:Buffered Queues", "Y:Buffered Subscribers",
    "Y:Streams Apply", "Y:Streams CPU/IO Usage", "Y:Streams Capture",
    // statspack.snap is not asked to follow a session, so no session figures are kept.
    "N:Session Wait Events", "N:Session Activity Statistics", "N:Session Time Model Statistics",
    // The model has no redo threads, file I/O histograms, per-process memory roll-ups, I/O
    // function statistics or virtual memory paging.
    "N:Non-Sysstat Instance Activity Statistics", "N:File IO Histogram Statistics", "N:Process Memory Summary",
    "N:Top Process Memory By Component", "N:I/O Statistics by Function", "N:Memory Resize Operations",
    "Y:Virtual Memory Paging",
};

bool titleHas(const QString& title, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (title.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
    return false;
}

// Column titles say what a value is: percentages lie between 0 and 100, and times and counts
// over an interval without a restart are never negative. Differences may be either way.
void expectSaneValues(db::DbQuery& query, const std::string& where) {
    for (int column = 0; column < query.fieldCount(); ++column) {
        const QString title = query.fieldName(column);
        if (titleHas(title, {"diff", "change", "delta", "resize"})) continue;
        const bool percentage = titleHas(title, {"percent", "%", "pct"});
        const bool amount = titleHas(title, {"time", "wait", "gets", "reads", "writes", "count", "execution", "misses",
                                             "sleeps", "calls", "requests"});
        for (query.first(); !query.eof(); query.next()) {
            const db::FieldValue& value = query.field(column);
            if (value.type() != db::FieldType::Number) continue;
            if (percentage) {
                EXPECT_GE(value.asNumber(), -1e-9) << where << " column " << title.toStdString();
                EXPECT_LE(value.asNumber(), 100 + 1e-6) << where << " column " << title.toStdString();
            } else if (amount) {
                EXPECT_GE(value.asNumber(), -1e-9) << where << " column " << title.toStdString();
            }
        }
    }
}

// Opens `sql` over the interval; an error fails the test with the statement's name.
bool run(db::DbQuery& query, const QString& sql, const ReportDatabases::Interval& interval, const std::string& where) {
    query.setSql(sql);
    testing::bindInterval(query, interval);
    try {
        query.open();
    } catch (const db::DbError& error) {
        ADD_FAILURE() << where << ": " << error.message().toStdString();
        return false;
    }
    return true;
}

struct SetKey {
    const char* name;
    const char* versionKey;
    bool awr;
};

const SetKey kSets[] = {{"STATSPACK_817", "8.1.7", false}, {"STATSPACK_901", "9.0.1", false},
                        {"STATSPACK_920", "9.2.0", false}, {"STATSPACK_101", "10.1.", false},
                        {"STATSPACK_102", "10.2.", false}, {"STATSPACK_111", "11.1.", false},
                        {"AWR_101", "10.1.", true},        {"AWR_102", "10.2.", true},
                        {"AWR_111", "11.1.", true}};

void PrintTo(const SetKey& key, std::ostream* out) { *out << key.name; }

class PrebuiltReportRun : public ::testing::TestWithParam<SetKey> {
protected:
    const ReportSet& set() const { return *prebuiltReportSet(QLatin1String(GetParam().versionKey), GetParam().awr); }
};

TEST_P(PrebuiltReportRun, EveryReportRunsOverTheHistoryWithSaneValues) {
    auto session = ReportDatabases::instance().sessionFor(set());
    const auto interval = ReportDatabases::instance().interval(*session, set());
    ASSERT_GT(interval.end - interval.begin, 4);
    for (const PrebuiltReport& report : set().reports) {
        const std::string where = set().caption().toStdString() + " \"" + report.title.toStdString() + '"';
        db::DbQuery query(*session);
        if (!run(query, report.query, interval, where)) continue;
        if (!kNothingInGeneratedHistory.contains(awrFlag(set().awr) + u':' + report.title)) {
            EXPECT_FALSE(query.eof()) << where << " has no rows";
        }
        expectSaneValues(query, where);
    }
}

TEST_P(PrebuiltReportRun, OverviewStatementsRunWithSaneValues) {
    auto session = ReportDatabases::instance().sessionFor(set());
    const auto interval = ReportDatabases::instance().interval(*session, set());
    const auto statements = overviewStatements(set().versionKey, set().awr);
    ASSERT_TRUE(statements);
    const std::pair<const char*, QString> named[] = {
        {"response time", statements->responseTime}, {"service time", statements->serviceTime}, {"waits", statements->waits}};
    for (const auto& [name, sql] : named) {
        const std::string where = set().caption().toStdString() + " overview " + name;
        db::DbQuery query(*session);
        if (!run(query, sql, interval, where)) continue;
        EXPECT_FALSE(query.eof()) << where;
        expectSaneValues(query, where);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, PrebuiltReportRun, ::testing::ValuesIn(kSets),
                         [](const ::testing::TestParamInfo<SetKey>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orx::reports
