/*
 * Feeds hand-written STATSPACK spool excerpts to readStatspackReport and checks the facts it
 * extracts. It also checks the findings that findingsOf derives from those facts and the HTML page
 * that findingsPage builds. The two excerpts use different layouts: an older one with waits in
 * centiseconds and SQL text straight under its figures, and a later Top 5 Timed Events table with
 * a CPU row and a wait class column. Texts without a report header or without load profile figures
 * must raise NotAStatspackReport.
 */
#include "reports/analyzer/findings_page.h"
#include "reports/analyzer/report_findings.h"
#include "reports/analyzer/statspack_report_reader.h"
#include "reports/descriptions/statistic_descriptions.h"

#include <gtest/gtest.h>

namespace orx::reports::analyzer {
namespace {

// The parts of an 8.1.7 spool the analysis reads: waits in centiseconds, "Top 5 Wait Events", SQL
// without CPU columns and statements one after another without blank lines.
const char* const kSpool817 = R"(
STATSPACK report for

DB Name         DB Id    Instance     Inst Num Release     OPS Host
------------ ----------- ------------ -------- ----------- --- ------------
OLDPROD        12345678 oldprod             1 8.1.7.4.0   NO  sun01

            Snap Id     Snap Time      Sessions
            ------- ------------------ --------
 Begin Snap:     41 01-Feb-05 09:00:03       88
   End Snap:     42 01-Feb-05 10:00:01       91
    Elapsed:                  59.97 (mins)

Load Profile
~~~~~~~~~~~~                            Per Second       Per Transaction
                                   ---------------       ---------------
                  Redo size:          2,345,678.10             12,345.00
              Logical reads:             50,000.00                263.16
             Physical reads:              2,500.00                 13.16
                Hard parses:                 45.50                  0.24
                     Logons:                  0.10                  0.00

Instance Efficiency Percentages (Target 100%)
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
            Buffer Nowait %:  100.00       Redo NoWait %:  100.00
               Buffer  Hit   %:   85.50    In-memory Sort %:   99.98
               Library Hit   %:   97.10        Soft Parse %:   71.30
         Execute to Parse %:   12.00         Latch Hit %:   99.95

Top 5 Wait Events
~~~~~~~~~~~~~~~~~                                             Wait     % Total
Event                                               Waits  Time (cs)   Wt Time
-------------------------------------------- ------------ ------------ -------
enqueue                                             2,041      512,300   61.02
db file sequential read                         1,234,567      201,000   23.94
latch free                                         50,312       80,000    9.53

SQL ordered by Gets for DB: OLDPROD  Instance: oldprod  Snaps: 41 -42
-> End Buffer Gets Threshold:   10000

  Buffer Gets    Executions  Gets per Exec  % Total  Hash Value
--------------- ------------ -------------- ------- ------------
      9,000,000           30      300,000.0    50.0   1234567890
select * from big_table where status = 'N' and owner <> 'X'
      1,000,000      100,000           10.0     5.6    987654321
Module: SQL*Plus
update t set c = :b1 where id = :b2
          -------------------------------------------------------------
)";

// A 10.2 top events table with the wait class after the figures, as later spools print it.
const char* const kTop102 = R"(STATSPACK report for
Load Profile
~~~~~~~~~~~~
                  Redo size:              1,000.00                100.00

Top 5 Timed Events                                                    Avg %Total
~~~~~~~~~~~~~~~~~~                                                   wait   Call
Event                                            Waits    Time (s)   (ms)   Time Wait Class
----------------------------------------- ------------ ----------- ------ ------ ----------
CPU time                                                     1,200          55.1
enq: TX - row lock contention                      420         610   1452   28.0 Application
log file sync                                   90,000         150      2    6.9 Commit
)";

TEST(StatspackReportReader, ReadsAnOlderSpoolWithItsUnitsAndHeadings) {
    const StatspackReportFacts facts = readStatspackReport(QString::fromLatin1(kSpool817));
    EXPECT_EQ(facts.dbName, QStringLiteral("OLDPROD"));
    EXPECT_EQ(facts.release, QStringLiteral("8.1.7.4.0"));
    EXPECT_EQ(facts.beginSnap, QStringLiteral("41"));
    // Snap times are kept as the text printed in the spool, not parsed.
    EXPECT_EQ(facts.endTime, QStringLiteral("01-Feb-05 10:00:01"));
    EXPECT_DOUBLE_EQ(facts.elapsedMinutes, 59.97);
    EXPECT_DOUBLE_EQ(facts.loadProfile.at(QStringLiteral("Hard parses")).perSecond, 45.5);
    // The key is "Buffer Hit %" although the spool prints "Buffer  Hit   %" with extra spaces, so
    // the reader has to collapse the spacing in labels.
    EXPECT_DOUBLE_EQ(facts.efficiency.at(QStringLiteral("Buffer Hit %")), 85.5);
    EXPECT_DOUBLE_EQ(facts.efficiency.at(QStringLiteral("Latch Hit %")), 99.95);
    EXPECT_EQ(facts.topEventsTitle, QStringLiteral("Top 5 Wait Events"));
    ASSERT_EQ(facts.topEvents.size(), 3u);
    EXPECT_EQ(facts.topEvents[0].name, QStringLiteral("enqueue"));
    // The spool prints 512,300: the thousands separator is dropped, then the value is divided by
    // 100, giving 5123 seconds.
    EXPECT_DOUBLE_EQ(facts.topEvents[0].seconds, 5123);  // printed in centiseconds
    // waits is optional; the second row's 1,234,567 is read as 1234567.
    EXPECT_DOUBLE_EQ(*facts.topEvents[1].waits, 1234567);
    ASSERT_EQ(facts.sqlByGets.size(), 2u);
    // The hash value comes from the figures line and the text from the line under it; for the
    // second statement a Module line sits between the two.
    EXPECT_EQ(facts.sqlByGets[0].hashValue, QStringLiteral("1234567890"));
    EXPECT_EQ(facts.sqlByGets[0].text, QStringLiteral("select * from big_table where status = 'N' and owner <> 'X'"));
    EXPECT_EQ(facts.sqlByGets[1].module, QStringLiteral("SQL*Plus"));
    EXPECT_DOUBLE_EQ(facts.sqlByGets[1].executions, 100000);
}

TEST(StatspackReportReader, TopEventsWithCpuAndWaitClass) {
    const StatspackReportFacts facts = readStatspackReport(QString::fromLatin1(kTop102));
    ASSERT_EQ(facts.topEvents.size(), 3u);
    EXPECT_EQ(facts.topEvents[0].name, QStringLiteral("CPU time"));
    // The CPU time row has no Waits figure, so waits stays empty rather than becoming zero.
    EXPECT_FALSE(facts.topEvents[0].waits.has_value());
    // In this layout the time is already in seconds: 1,200 is read as 1200, not divided by 100.
    EXPECT_DOUBLE_EQ(facts.topEvents[0].seconds, 1200);
    EXPECT_EQ(facts.topEvents[1].name, QStringLiteral("enq: TX - row lock contention"));
    EXPECT_DOUBLE_EQ(facts.topEvents[1].seconds, 610);
    // 28.0 is the %Total column; the average wait of 1452 before it and the wait class after it
    // must not be taken for it.
    EXPECT_DOUBLE_EQ(facts.topEvents[1].percentOfTotal, 28.0);
}

TEST(StatspackReportReader, RefusesWhatIsNoReport) {
    // An empty text, a lone SQL*Plus line, a header alone, and a header with a Load Profile
    // heading but no figures are all refused.
    for (const char* text : {"", "SQL> select 1 from dual;\n", "STATSPACK report for\nnothing else\n",
                             "STATSPACK report for\nLoad Profile\nno figures\n"})
        EXPECT_THROW(readStatspackReport(QString::fromLatin1(text)), NotAStatspackReport) << text;
}

TEST(ReportFindings, FlagWhatIsOutsideHealthyValuesWithTheDescriptions) {
    const std::vector<Finding> findings = findingsOf(readStatspackReport(QString::fromLatin1(kSpool817)));
    // Finds the first finding with this topic and exact title, or null if there is none.
    const auto titled = [&](FindingTopic topic, const QString& title) -> const Finding* {
        for (const Finding& f : findings)
            if (f.topic == topic && f.title == title) return &f;
        return nullptr;
    };
    const Finding* enqueue = titled(FindingTopic::WaitEvents, QStringLiteral("enqueue"));
    ASSERT_NE(enqueue, nullptr);
    // enqueue holds 61.02 % of the wait time in the spool, so it must be marked for attention.
    EXPECT_TRUE(enqueue->attention);
    EXPECT_EQ(enqueue->description, describeWaitEvent(QStringLiteral("enqueue")));
    EXPECT_FALSE(enqueue->advice.isEmpty());

    // Buffer Hit at 85.50, Soft Parse at 71.30 and Execute to Parse at 12.00 must be flagged,
    // while 97.10, 99.95 and 100.00 for the next three must not be.
    for (const char* ratio : {"Buffer Hit %", "Soft Parse %", "Execute to Parse %"})
        EXPECT_NE(titled(FindingTopic::Efficiency, QLatin1String(ratio)), nullptr) << ratio;
    for (const char* healthy : {"Library Hit %", "Latch Hit %", "Buffer Nowait %"})
        EXPECT_EQ(titled(FindingTopic::Efficiency, QLatin1String(healthy)), nullptr) << healthy;

    const Finding* hardParses = titled(FindingTopic::LoadProfile, QStringLiteral("Hard parses"));
    ASSERT_NE(hardParses, nullptr);
    // The load profile label "Hard parses" must carry the description of the statistic "parse
    // count (hard)", so labels are mapped to statistic names.
    EXPECT_EQ(hardParses->description, describeStatistic(QStringLiteral("parse count (hard)")));
    EXPECT_NE(titled(FindingTopic::LoadProfile, QStringLiteral("Redo size")), nullptr);
    // Logons at 0.10 per second must give no finding, while Redo size must give one.
    EXPECT_EQ(titled(FindingTopic::LoadProfile, QStringLiteral("Logons")), nullptr);

    // SQL findings are titled by hash value and by the list the statement came from.
    EXPECT_NE(titled(FindingTopic::TopSql, QStringLiteral("Hash value 1234567890 (buffer gets)")), nullptr);

    // 10g's "enq: TX ..." is explained as an enqueue wait.
    const std::vector<Finding> later = findingsOf(readStatspackReport(QString::fromLatin1(kTop102)));
    ASSERT_GE(later.size(), 2u);
    // Index 1 is expected to hold the finding for "enq: TX - row lock contention", and its
    // description must match the one for plain enqueue.
    EXPECT_EQ(later[1].description, describeWaitEvent(QStringLiteral("enqueue")));
}

TEST(FindingsPage, EscapesTheReportsText) {
    const StatspackReportFacts facts = readStatspackReport(QString::fromLatin1(kSpool817));
    const QString page = findingsPage(facts, findingsOf(facts));
    // Either form of the quote is accepted, but < and > must be escaped, and the raw text must not
    // appear anywhere on the page.
    EXPECT_TRUE(page.contains(QStringLiteral("owner &lt;&gt; &#39;X&#39;")) || page.contains(QStringLiteral("owner &lt;&gt; 'X'")));
    EXPECT_FALSE(page.contains(QStringLiteral("owner <> ")));
    // Exactly one uppercase <BODY> tag is expected in the page.
    EXPECT_EQ(page.count(QStringLiteral("<BODY>")), 1);
}

}  // namespace
}  // namespace orx::reports::analyzer
