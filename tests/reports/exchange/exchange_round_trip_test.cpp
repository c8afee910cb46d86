/*
 * Tests writing with ReportExchangeWriter and reading back with ReportExchangeReader. Exporting,
 * importing into the empty target_ and exporting again must give a byte-identical file. Other
 * tests pin the exact CR LF line layout and indentation, the escaping of markup characters in
 * texts, several versions written to one file, and chosen reports grouped into one document per
 * version.
 */
#include "exchange_fixture.h"

#include "prompt/prompt_service.h"

namespace orx::testing {
namespace {

using ExchangeRoundTripTest = ExchangeFixture;

// Splitting on LF alone leaves the CR at the end of each line, which is why the expected lines end
// in "\r".
QList<QByteArray> linesOf(const QByteArray& content) { return content.split('\n'); }

TEST_F(ExchangeRoundTripTest, AStatspackSetWithPropertiesReadsBackIntoAnEmptyRepositoryAndWritesTheSameFile) {
    load("10.2.", false);
    load("11.1.", false);
    const qint64 waits = seedProperty(reportId(*repository_, "10.2.", "Top Wait Events"), QStringLiteral("over"));
    seedProperty(reportId(*repository_, "10.2.", "SGA Summary"), QStringLiteral("second"));
    exportVersion(*repository_, path("first.xml"), "10.2.", false, true);
    // The writer reports success through prompts_, naming the file.
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Reports have been successfully exported to the ") +
                                       path("first.xml") + QStringLiteral(" file."));

    // The import returns 74, the number of reports in the 10.2. set.
    EXPECT_EQ(reports::ReportExchangeReader(*target_).import(path("first.xml"), false, false), 74);
    EXPECT_EQ(tableCounts(*target_), (std::vector<qint64>{74, 2, 2, 2}));
    exportVersion(*target_, path("second.xml"), "10.2.", false, true);
    // Byte equality requires every value, its order and its escaping to survive the trip.
    EXPECT_EQ(contentOf(path("second.xml")), contentOf(path("first.xml")));

    // The children hang off their new parents: the property of "Top Wait Events" keeps its baseline.
    db::DbQuery linked(*target_);
    // The join goes through the ids assigned in the target; message 'over' picks the property
    // seeded on Top Wait Events.
    linked.setSql(QStringLiteral("select r.title, b.name, s.weekdays, s.next_date from worx_reports r, orx_alert_def p, "
                                 "orx_baselines b, orx_sched s where p.rep_id = r.id and b.stat_id = p.id and "
                                 "s.stat_id = p.id and p.message = 'over'"));
    linked.open();
    ASSERT_EQ(linked.recordCount(), 1);
    EXPECT_EQ(linked.field(0).asText(), QStringLiteral("Top Wait Events"));
    EXPECT_EQ(linked.field(1).asText(), QStringLiteral("Monday peak"));
    EXPECT_EQ(linked.field(2).asText(), QStringLiteral("YNYNYNN"));
    // Seconds survive the trip, unlike the minute-level date in the older-format test.
    EXPECT_EQ(linked.field(3).asDateTime(), QDateTime(QDate(2026, 3, 1), QTime(6, 30, 15)));
    EXPECT_GT(waits, 0);
}

TEST_F(ExchangeRoundTripTest, TheFileIsLaidOutLineByLineWithItsIndentation) {
    load("10.2.", false);
    seedProperty(reportId(*repository_, "10.2.", "Top Wait Events"), QStringLiteral("over"));
    exportVersion(*repository_, path("layout.xml"), "10.2.", false, true);
    const QByteArray content = contentOf(path("layout.xml"));
    const QList<QByteArray> lines = linesOf(content);
    // Each value starts on its element's line and its closing tag starts the next line at column
    // zero. The indentation is two spaces for report children, five for property children and
    // eight for baseline and schedule children.
    EXPECT_EQ(lines.at(0), "<?xml version=\"1.0\"?>\r");
    EXPECT_EQ(lines.at(1), "<SPREPORTS Version=\"10.2.\" Awr=\"0\">\r");
    EXPECT_EQ(lines.at(2), "\r");
    EXPECT_EQ(lines.at(3), "<REPORT>\r");
    EXPECT_EQ(lines.at(4), "  <SRC_ID>1\r");
    EXPECT_EQ(lines.at(5), "</SRC_ID>\r");
    // An empty element keeps its opening and closing tags on one line.
    EXPECT_TRUE(content.contains("\r\n  <QUERY1></QUERY1>\r\n"));
    EXPECT_TRUE(content.endsWith("</REPORT>\r\n\r\n</SPREPORTS>\r\n"));
    EXPECT_TRUE(content.contains("\r\n  <STATPROP>\r\n     <DBID>4242\r\n</DBID>\r\n"));
    EXPECT_TRUE(content.contains("\r\n     <THRESHOLD>12.25\r\n</THRESHOLD>\r\n"));
    EXPECT_TRUE(content.contains("\r\n     <BASELINE>\r\n        <NAME>Monday peak\r\n</NAME>\r\n"));
    EXPECT_TRUE(content.contains("\r\n        <COMMENTS>busy &amp; slow\r\n</COMMENTS>\r\n"));
    EXPECT_TRUE(content.contains("\r\n        <AWR>N\r\n</AWR>\r\n     </SCHED>\r\n  </STATPROP>\r\n</REPORT>\r\n"));
    EXPECT_EQ(content.count("<REPORT>"), 74);
    // Every report, including the first, is preceded by an empty line.
    EXPECT_EQ(content.count("\r\n\r\n<REPORT>\r\n"), 74);
    // Two line feeds in a row would mean a line break without its CR.
    EXPECT_FALSE(content.contains('\n' + QByteArray("\n")));  // no bare line feed anywhere
}

TEST_F(ExchangeRoundTripTest, MarkupCharactersAndLineBreaksInTextsSurviveARoundTrip) {
    // The title holds all four characters that need escaping: ampersand, quote and both angle
    // brackets.
    const QString title = QStringLiteral("Gets & \"misses\" <per> second");
    const QString sql = QStringLiteral("select a\r\n  from t\r\n where a < 3 and b > 'x & y'");
    db::DbStatement insert(*repository_);
    insert.setSql(QStringLiteral("insert into worx_reports (id, rep_id, src_id, category, version, title, query, seq, "
                                 "descr, awr) values (1, 0, 0, '1. Mine', '10.2.', :title, :query, 1, :descr, 'N')"));
    insert.setText(QStringLiteral("title"), title);
    insert.setText(QStringLiteral("query"), sql);
    // The description has a bare LF, which the import gives back as CR LF.
    insert.setText(QStringLiteral("descr"), QStringLiteral("first line\nsecond line"));
    insert.execute();
    repository_->commit();
    // Report id 1 is the row inserted just above.
    seedProperty(1, QStringLiteral("Value > 3 & < 10 for \"x\"\r\nsee the log"));
    exportVersion(*repository_, path("marks.xml"), "10.2.", false, true);
    // Each markup character in the title is written as an entity.
    EXPECT_TRUE(contentOf(path("marks.xml")).contains("<TITLE>Gets &amp; &quot;misses&quot; &lt;per&gt; second\r\n"));

    reports::ReportExchangeReader(*target_).import(path("marks.xml"), false, false);
    db::DbQuery back(*target_);
    back.setSql(QStringLiteral("select r.title, r.query, r.descr, p.message from worx_reports r, orx_alert_def p "
                               "where p.rep_id = r.id"));
    back.open();
    ASSERT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back.field(0).asText(), title);
    EXPECT_EQ(back.field(1).asText(), sql);
    EXPECT_EQ(back.field(2).asText(), QStringLiteral("first line\r\nsecond line"));  // line breaks come back as CR LF
    EXPECT_EQ(back.field(3).asText(), QStringLiteral("Value > 3 & < 10 for \"x\"\r\nsee the log"));
}

TEST_F(ExchangeRoundTripTest, SeveralVersionsGiveOneDeclarationAndOneDocumentEachAndEmptySetsAreReported) {
    load("10.2.", false);
    load("10.2.", true);
    reports::ReportExchangeWriter(*repository_, prompts_)
        .exportVersions(path("versions.xml"), {{QStringLiteral("9.2.0"), false}, {QStringLiteral("10.2."), false},
                                               {QStringLiteral("10.2."), true}},
                        false);
    // Version 9.2.0 has no reports, so the first prompt reports it and no document is written for
    // it.
    EXPECT_EQ(prompts_.texts().first(), QStringLiteral("There are no reports to export for version \"9.2.0\""));
    const QByteArray content = contentOf(path("versions.xml"));
    EXPECT_EQ(content.count("<?xml"), 1);
    // The AWR document begins on the line right after the Statspack document's end tag, with no
    // second declaration.
    EXPECT_TRUE(content.contains("</SPREPORTS>\r\n<SPREPORTS Version=\"10.2.\" Awr=\"1\">\r\n"));
    EXPECT_EQ(content.count("<SPREPORTS "), 2);
    EXPECT_FALSE(content.contains("<STATPROP>"));
}

TEST_F(ExchangeRoundTripTest, ChosenReportsOfTwoVersionsGoToTheirOwnDocumentsInVersionOrder) {
    load("10.2.", false);
    load("11.1.", false);
    // 11.1. is listed first, yet the file places the 10.2. document before it.
    const std::vector<qint64> chosen = {reportId(*repository_, "11.1.", "SGA Summary"),
                                        reportId(*repository_, "10.2.", "Top Wait Events"),
                                        reportId(*repository_, "10.2.", "SGA Summary")};
    reports::ReportExchangeWriter(*repository_, prompts_).exportReports(path("chosen.xml"), chosen, false, false);
    const QByteArray content = contentOf(path("chosen.xml"));
    const qsizetype first = content.indexOf("<SPREPORTS Version=\"10.2.\" Awr=\"0\">");
    const qsizetype second = content.indexOf("<SPREPORTS Version=\"11.1.\" Awr=\"0\">");
    ASSERT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_TRUE(content.contains("</REPORT>\r\n</SPREPORTS>\r\n<SPREPORTS"));  // no empty line before the end tag
    // Inside the 10.2. document, Top Wait Events comes before SGA Summary.
    EXPECT_LT(content.indexOf("<TITLE>Top Wait Events"), content.indexOf("<TITLE>SGA Summary"));

    // All three chosen reports are imported, one of them into 11.1.
    EXPECT_EQ(reports::ReportExchangeReader(*target_).import(path("chosen.xml"), false, false), 3);
    EXPECT_EQ(count(*target_, QStringLiteral("select count(*) from worx_reports where version = '11.1.'")), 1);
}

}  // namespace
}  // namespace orx::testing
