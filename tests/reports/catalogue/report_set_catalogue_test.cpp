/*
 * Checks the catalogue of prebuilt report sets. It covers which sets exist and in what order, how
 * many reports each set holds per category, and the category names. It also checks titles with
 * their positions and how each release's titles differ from the previous release. Each report's
 * SQL must use only the allowed binds and its own package prefix. Further tests cover splitting
 * report text into a description and SQL, and the overview statements for each release. The
 * helpers turn a set into sorted lists or counts so that whole sets can be compared with
 * EXPECT_EQ.
 */
#include "reports/catalogue/overview_statements.h"
#include "reports/catalogue/report_set_catalogue.h"
#include "reports/catalogue/report_text.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace orx::reports {
namespace {

const ReportSet& set(const char* key, bool awr) {
    const ReportSet* found = prebuiltReportSet(QString::fromLatin1(key), awr);
    // Throwing turns a missing set into a test error at the call instead of a null dereference.
    if (!found) throw std::runtime_error(std::string("no set ") + key);
    return *found;
}

QStringList titles(const ReportSet& s) {
    QStringList list;
    for (const PrebuiltReport& report : s.reports) list.append(report.title);
    return list;
}

// The titles of the set in list order, each with its position in its category.
QStringList titlesWithSeq(const ReportSet& s) {
    QStringList list;
    // A report titled "SGA Summary" with seq 4 gives "SGA Summary (4)".
    for (const PrebuiltReport& report : s.reports) list.append(QStringLiteral("%1 (%2)").arg(report.title).arg(report.seq));
    return list;
}

std::vector<int> countsPerCategory(const ReportSet& s) {
    // std::map keeps categories in name order, so the counts come out in the order of the numbered
    // category names; for 8.1.7 the two reports under "1. General Performance Statistics" come
    // first.
    std::map<QString, int> counts;
    for (const PrebuiltReport& report : s.reports) ++counts[report.category];
    std::vector<int> result;
    for (const auto& [category, count] : counts) result.push_back(count);
    return result;
}

QStringList categories(const ReportSet& s) {
    QSet<QString> unique;
    for (const PrebuiltReport& report : s.reports) unique.insert(report.category);
    // The set drops duplicates, and sorting gives a fixed order to compare against.
    QStringList list(unique.begin(), unique.end());
    list.sort();
    return list;
}

// `base` with `added` titles and without `dropped` ones, as sorted multisets.
QStringList changed(QStringList base, const QStringList& added, const QStringList& dropped) {
    // removeOne removes just one copy, so a title held twice must be dropped twice, and dropping a
    // title that base lacks is reported as a failure.
    for (const QString& title : dropped) EXPECT_TRUE(base.removeOne(title)) << title.toStdString();
    // Appending before sorting lets a title appear twice, which the 9.2.0 case relies on.
    base.append(added);
    base.sort();
    return base;
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

TEST(ReportSets, AreTheNineInstallableSetsInLoadingOrder) {
    QStringList captions;
    for (const ReportSet& s : prebuiltReportSets()) captions.append(s.caption() + u'/' + s.versionKey + u'/' + s.package);
    // Version keys after 9.2.0 end in a dot, such as "10.1.", and these exact keys are the ones
    // set() is given below.
    EXPECT_EQ(captions, QStringList({"STATSPACK 8.1.7/8.1.7/sp817", "STATSPACK 9.0.1/9.0.1/sp901",
                                     "STATSPACK 9.2.0/9.2.0/sp920", "STATSPACK 10.1/10.1./sp101",
                                     "STATSPACK 10.2/10.2./sp102", "STATSPACK 11.1/11.1./sp111", "AWR 10.1/10.1./awr101",
                                     "AWR 10.2/10.2./awr102", "AWR 11.1/11.1./awr111"}));
}

struct CountCase {
    const char* key;
    bool awr;
    std::vector<int> perCategory;
};

TEST(ReportSets, HoldTheListedNumberOfReportsPerCategory) {
    // Each list gives the reports per category in category name order; 8.1.7 has seven categories
    // holding 2, 6, 9, 5, 4, 5 and 2 reports, 33 in all.
    const CountCase cases[] = {
        {"8.1.7", false, {2, 6, 9, 5, 4, 5, 2}},          {"9.0.1", false, {2, 6, 13, 7, 4, 6, 2}},
        {"9.2.0", false, {2, 7, 13, 11, 4, 6, 5, 2}},     {"10.1.", false, {2, 7, 18, 12, 5, 6, 5, 2, 7}},
        {"10.2.", false, {5, 7, 18, 17, 5, 8, 5, 2, 7}},  {"11.1.", false, {5, 7, 19, 18, 6, 8, 5, 2, 7}},
        {"10.1.", true, {2, 5, 18, 13, 4, 9, 5, 2}},      {"10.2.", true, {5, 5, 18, 14, 4, 9, 5, 2}},
        {"11.1.", true, {5, 7, 19, 16, 4, 9, 5, 2, 5}},
    };
    for (const CountCase& c : cases) EXPECT_EQ(countsPerCategory(set(c.key, c.awr)), c.perCategory) << c.key << c.awr;
}

TEST(ReportSets, NameTheirCategoriesByRelease) {
    const QStringList common{"1. General Performance Statistics", "2. System Wait Events", "3. Activity Statistics",
                             "4. Memory Statistics", "5. I/O Statistics", "6. Top SQL"};
    const QStringList early = common + QStringList{"7. Database Response Times"};
    // From 9.2.0 on, Segment Statistics takes number 7 and Database Response Times moves to 8.
    const QStringList segments = common + QStringList{"7. Segment Statistics", "8. Database Response Times"};
    EXPECT_EQ(categories(set("8.1.7", false)), early);
    EXPECT_EQ(categories(set("9.0.1", false)), early);
    EXPECT_EQ(categories(set("9.2.0", false)), segments);
    for (const char* key : {"10.1.", "10.2.", "11.1."})
        EXPECT_EQ(categories(set(key, false)), segments + QStringList{"9. Stream Statistics"}) << key;
    EXPECT_EQ(categories(set("10.2.", true)), segments);
    // STATSPACK sets from 10.1 spell the ninth category "Stream Statistics", while AWR 11.1 spells
    // it "Streams Statistics".
    EXPECT_EQ(categories(set("11.1.", true)), segments + QStringList{"9. Streams Statistics"});
}

TEST(ReportSets, Statspack817ListsItsTitlesInOrderWithTheirPositions) {
    // The list keeps the set's own order, so order and seq are checked together. With the counts
    // above, where "5. I/O Statistics" holds 4 reports and "7. Database Response Times" holds 2,
    // the two final "Total ... I/O Activity" reports (3 and 4) belong to I/O: the list is not
    // grouped by category.
    EXPECT_EQ(titlesWithSeq(set("8.1.7", false)),
              QStringList({"Instance Efficiency Percentages (1)", "Instance Load Profile (2)", "Top Wait Events (1)",
                           "System Wait Events (2)", "Background Process Wait Events (3)", "Buffer Waits Summary (4)",
                           "Enqueue Activity (5)", "Session Wait Events (6)", "Instance Activity Statistics (1)",
                           "Session Activity Statistics (2)", "Rollback Segment Activity Statistics (3)",
                           "Rollback Segment Storage (4)", "Latches Activity (5)", "Latch Sleep Breakdown (6)",
                           "Latch Miss Sources (7)", "Parent Latch (8)", "Latch Children (9)", "Buffer Pools (1)",
                           "Dictionary Cache (2)", "Library Cache (3)", "SGA Summary (4)",
                           "SGA Breakdown Difference (5)", "Tablespace I/O (1)", "Datafile I/O (2)",
                           "Top SQL with High Buffer Gets (1)", "Top SQL with High Physical Reads (2)",
                           "Top SQL with High Execution Count (3)", "Top SQL with High Shared Memory (4)",
                           "Top SQL with High Version Count (5)", "Response Time Overview (1)",
                           "Service Time Breakdown (2)", "Total Tablespaces I/O Activity (3)",
                           "Total Database I/O Activity (4)"}));
}

TEST(ReportSets, LaterStatspackSetsChangeTheirPredecessorAsListed) {
    // An empty dropped list means that 9.0.1 keeps every 8.1.7 title and adds seven.
    EXPECT_EQ(sorted(titles(set("9.0.1", false))),
              changed(titles(set("8.1.7", false)),
                      {"Instance Recovery Statistics", "Resource Limit", "Undo Segment Statistics", "Undo Summary",
                       "Buffer Pool Advisory", "PGA Memory", "Top SQL with High Parse Count"},
                      {}));
    EXPECT_EQ(sorted(titles(set("9.2.0", false))),
              changed(titles(set("9.0.1", false)),
                      {"PGA Advisory", "PGA Cache Hit", "PGA Memory Statistics", "PGA Usage Histogram",
                       "Shared Pool Advisory", "Segments with Top Buffer Busy Waits", "Segments with Top ITL Waits",
                       "Segments with Top Logical Reads", "Segments with Top Physical Reads",
                       "Segments with Top Row Lock Waits", "Background Process Wait Events"},
                      {"PGA Memory"}));
    EXPECT_EQ(sorted(titles(set("10.1.", false))),
              changed(titles(set("9.2.0", false)),
                      {"Wait Event Histogram", "DB Time Model Statistics",
                       "Instance Activity Statistics With Absolute Values", "Non-Sysstat Instance Activity Statistics",
                       "OS Statistics", "Session Time Model Statistics", "Java Pool Advisory",
                       "File IO Histogram Statistics", "Buffered Queue Subscribers", "Buffered Queues",
                       "Propagation Receiver", "Propagation Sender", "Rule Sets", "Streams Apply", "Streams Capture"},
                      {"Background Process Wait Events"}));
    EXPECT_EQ(sorted(titles(set("10.2.", false))),
              changed(titles(set("10.1.", false)),
                      {"Host CPU Load Percentages", "Instance CPU Percentages", "Virtual Memory Paging",
                       "Memory Activity Statistics", "Process Memory Summary", "SQL Memory Statistics",
                       "Shared Pool Statistics", "Top Process Memory By Component", "Top SQL with High CPU Time",
                       "Top SQL with High Elapsed Time"},
                      {}));
    EXPECT_EQ(sorted(titles(set("11.1.", false))),
              changed(titles(set("10.2.", false)),
                      {"Instance Efficiency Indicators", "Foreground Wait Events", "OS Detailed Statistics",
                       "Memory Resize Operations", "I/O Statistics by Function", "Top SQL with High Parse Calls"},
                      {"Instance Efficiency Percentages", "System Wait Events", "Top SQL with High Parse Count"}));
    EXPECT_EQ(titles(set("9.2.0", false)).count("Background Process Wait Events"), 2);
}

TEST(ReportSets, Awr101ListsItsTitlesInOrderAndLaterAwrSetsChangeIt) {
    const QStringList awr101 = titles(set("10.1.", true));
    // mid(46) must equal a twelve-title list, so the set must hold exactly 58 titles.
    EXPECT_EQ(awr101.mid(0, 8), QStringList({"Instance Efficiency Percentages", "Instance Load Profile",
                                             "Top Wait Events", "System Wait Events", "Background Process Wait Events",
                                             "Buffer Waits Summary", "Enqueue Activity", "Instance Activity Statistics"}));
    EXPECT_EQ(awr101.mid(46), QStringList({"Response Time Overview", "Service Time Breakdown",
                                           "Total Tablespaces I/O Activity", "Total Database I/O Activity",
                                           "Service Statistics", "Service Wait Class Statistics",
                                           "Top SQL With High Elapsed Time", "Top SQL With High CPU Time",
                                           "Wait Event Class Statistics", "System Metric Summary History",
                                           "Total Dictionary Cache Statistics", "SQL Workload Overview Report"}));
    EXPECT_EQ(sorted(titles(set("10.2.", true))),
              changed(awr101, {"Host CPU Load Percentages", "Instance CPU Percentages", "Virtual Memory Paging",
                               "Process Memory Summary"}, {}));
    EXPECT_EQ(sorted(titles(set("11.1.", true))),
              changed(titles(set("10.2.", true)),
                      {"Foreground Wait Class", "Foreground Wait Events", "Wait Event Histogram",
                       "OS Detailed Statistics", "Time Model Statistics", "Memory Dynamic Components",
                       "Memory Resize Operations Summary", "Top SQL with High Parse Calls", "Buffered Queues",
                       "Buffered Subscribers", "Streams Apply", "Streams CPU/IO Usage", "Streams Capture"},
                      {"System Wait Events", "DB Time Model Statistics", "Top SQL with High Parse Count"}));
}

TEST(ReportSets, NumberEachCategoryFromOneWithoutGaps) {
    for (const ReportSet& s : prebuiltReportSets()) {
        std::map<QString, QList<int>> seqs;
        for (const PrebuiltReport& report : s.reports) seqs[report.category].append(report.seq);
        for (auto& [category, numbers] : seqs) {
            std::sort(numbers.begin(), numbers.end());
            // After sorting, the number at index i must be i + 1, so a duplicate or a gap fails;
            // seqs 1, 2, 4 fail at the third.
            for (int i = 0; i < numbers.size(); ++i)
                EXPECT_EQ(numbers.at(i), i + 1) << s.caption().toStdString() << ' ' << category.toStdString();
        }
    }
}

// Quoted literals such as 'HH24:MI' are not binds.
QSet<QString> bindNames(const QString& sql) {
    QString text = sql;
    // Literals are stripped first and then -- comments up to the line end, so neither 'HH24:MI'
    // nor a colon inside a comment counts as a bind.
    text.remove(QRegularExpression(QStringLiteral("'[^']*'")));
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    QSet<QString> names;
    // A colon followed by word characters is a bind, so :pDbId is taken as pdbid, while the colon
    // in := is followed by "=" and is not.
    for (const auto& match : QRegularExpression(QStringLiteral(":(\\w+)")).globalMatch(text))
        names.insert(match.captured(1).toLower());
    return names;
}

TEST(ReportSets, UseOnlyTheFourBindsAndTheirOwnPackage) {
    const QSet<QString> allowed{"pdbid", "pinstnum", "pbgnsnap", "pendsnap"};
    const QRegularExpression anyPackage(QStringLiteral("\\b(sp\\d{3}|awr\\d{3})\\."),
                                        QRegularExpression::CaseInsensitiveOption);
    for (const ReportSet& s : prebuiltReportSets())
        for (const PrebuiltReport& report : s.reports) {
            const std::string where = s.caption().toStdString() + ": " + report.title.toStdString();
            // subtract leaves only names outside the four allowed ones, so any other bind makes
            // the report fail.
            EXPECT_TRUE(bindNames(report.query).subtract(allowed).isEmpty()) << where;
            EXPECT_FALSE(report.description.isEmpty()) << where;
            // No {pkg} placeholder may remain in the query, and every sp or awr package prefix it
            // names, such as sp817., must be this set's own package.
            EXPECT_FALSE(report.query.contains(QStringLiteral("{pkg}"))) << where;
            for (const auto& match : anyPackage.globalMatch(report.query))
                EXPECT_EQ(match.captured(1).toLower(), s.package) << where;
        }
}

TEST(ReportText, TakesLeadingMarkedLinesAsTheDescription) {
    // The leading lines that start with --| form the description, joined with single spaces. The
    // first ordinary -- line ends the description and stays in the SQL, and the final line end is
    // trimmed.
    const ReportText text = splitReportText(QStringLiteral("--| Waits by event.\n--| Most time first.\n-- kept\nselect 1 from dual\n"));
    EXPECT_EQ(text.description, QStringLiteral("Waits by event. Most time first."));
    EXPECT_EQ(text.sql, QStringLiteral("-- kept\nselect 1 from dual"));
}

TEST(ReportText, UnknownReleaseOrTextIsAnError) {
    // Both a release with no texts ("7.3") and an unknown report name in a known release must
    // throw.
    EXPECT_THROW(readReportText(QStringLiteral("statspack"), QStringLiteral("sga_summary"), QStringLiteral("7.3"), {}),
                 std::runtime_error);
    EXPECT_THROW(readReportText(QStringLiteral("statspack"), QStringLiteral("no_such_report"), QStringLiteral("9.2.0"), {}),
                 std::runtime_error);
}

TEST(OverviewStatements, ExistForTheNineReleasesAndKindsWithTheirPackage) {
    for (const ReportSet& s : prebuiltReportSets()) {
        const auto statements = overviewStatements(s.versionKey, s.awr);
        // ASSERT stops the whole test at the first set without statements, because the loop goes
        // on to use them.
        ASSERT_TRUE(statements) << s.caption().toStdString();
        for (const QString& sql : {statements->responseTime, statements->serviceTime, statements->waits})
            EXPECT_TRUE(sql.contains(s.package + u'.', Qt::CaseInsensitive)) << s.caption().toStdString();
    }
    // There is no 8.1.6 set and no AWR set for 9.2.0, so both give an empty result.
    EXPECT_FALSE(overviewStatements(QStringLiteral("8.1.6"), false));
    EXPECT_FALSE(overviewStatements(QStringLiteral("9.2.0"), true));
    // The AWR 10.2 total row is named 'Total Response Time', while STATSPACK 9.2.0 uses 'Total'.
    EXPECT_TRUE(overviewStatements(QStringLiteral("10.2."), true)->responseTime.contains(QStringLiteral("'Total Response Time'")));
    EXPECT_TRUE(overviewStatements(QStringLiteral("9.2.0"), false)->responseTime.contains(QStringLiteral("'Total'")));
}

}  // namespace
}  // namespace orx::reports
