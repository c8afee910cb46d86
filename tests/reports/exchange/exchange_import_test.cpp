/*
 * Tests of ReportExchangeReader::import on input that should be refused or that needs special
 * handling: truncated files, a kind that does not match in the whole file or in one document,
 * per-document removal of existing sets, older-format files, elements whose parent is missing, and
 * a missing file. Each failure is caught as UserError text by failureOf. Every failing case then
 * checks that the four table counts are unchanged, which shows that nothing from a partial import
 * stays behind.
 */
#include "exchange_fixture.h"

#include "prompt/prompt_service.h"

namespace orx::testing {
namespace {

using ExchangeImportTest = ExchangeFixture;

// The message of the UserError `import` throws, or "" when it succeeds.
QString failureOf(const std::function<void()>& import) {
    // Only UserError is caught here, so any other exception escapes and fails the test on its own.
    try {
        import();
    } catch (const UserError& error) {
        return error.text();
    }
    // An empty result means success, so an equality check against an expected message shows the
    // mismatch in its output.
    return {};
}

TEST_F(ExchangeImportTest, ACutFileOrOneWithoutItsEndTagImportsNothingAndNamesTheLine) {
    load("10.2.", false);
    seedProperty(reportId(*repository_, "10.2.", "Top Wait Events"), QStringLiteral("over"));
    exportVersion(*repository_, path("whole.xml"), "10.2.", false, true);
    const QByteArray whole = contentOf(path("whole.xml"));
    // The target already holds a committed 10.2. set, so "before" is nonzero and shows whether a
    // failed import with removal requested lost any rows.
    loadInto(*target_, "10.2.");
    const std::vector<qint64> before = tableCounts(*target_);

    struct Case {
        const char* name;
        QByteArray content;
    };
    // Keeps the first half of the bytes; for example, a 1000-byte file becomes its first 500
    // bytes, usually cut inside an element.
    const QByteArray half = whole.left(whole.size() / 2);
    // The second case drops everything from the last closing SPREPORTS tag onward, leaving the
    // report elements whole but the document unterminated.
    const Case cases[] = {
        {"cut in the middle", half},
        {"without the closing SPREPORTS", whole.left(whole.lastIndexOf("</SPREPORTS>"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("cut.xml"), c.content);
        const QString failure =
            failureOf([&] { reports::ReportExchangeReader(*target_).import(path("cut.xml"), false, true); });
        const qsizetype lines = c.content.count('\n') + 1;
        EXPECT_TRUE(failure.startsWith(QStringLiteral("Reading stopped at line %1: ").arg(lines))) << failure.toStdString();
        // The third import argument requests removal of the existing set, yet the committed 10.2.
        // rows survive because the failed import rolls back.
        EXPECT_EQ(tableCounts(*target_), before);
    }
}

TEST_F(ExchangeImportTest, AFileOfTheOtherKindIsRefusedAndNothingIsStored) {
    load("10.2.", false);
    load("10.2.", true);
    exportVersion(*repository_, path("statspack.xml"), "10.2.", false, false);
    exportVersion(*repository_, path("awr.xml"), "10.2.", true, false);
    struct Case {
        const char* file;
        bool awr;
    };
    // Each file is imported as the opposite kind: the Statspack file as AWR, and the AWR file as
    // Statspack.
    for (const Case& c : {Case{"statspack.xml", true}, Case{"awr.xml", false}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(failureOf([&] { reports::ReportExchangeReader(*target_).import(path(c.file), c.awr, false); }),
                  QStringLiteral("AWR attribute does not match to the import type requested."));
        EXPECT_EQ(tableCounts(*target_), (std::vector<qint64>{0, 0, 0, 0}));
    }
}

TEST_F(ExchangeImportTest, AFileMixingKindsStoresNothingEvenWhenItsFirstDocumentMatches) {
    load("10.2.", false);
    load("10.2.", true);
    // The file holds a Statspack document first and an AWR document second. Importing it as
    // Statspack must reject the whole file, not only the second document.
    reports::ReportExchangeWriter(*repository_, prompts_)
        .exportVersions(path("mixed.xml"), {{QStringLiteral("10.2."), false}, {QStringLiteral("10.2."), true}}, false);
    EXPECT_EQ(failureOf([&] { reports::ReportExchangeReader(*target_).import(path("mixed.xml"), false, false); }),
              QStringLiteral("AWR attribute does not match to the import type requested."));
    EXPECT_EQ(tableCounts(*target_), (std::vector<qint64>{0, 0, 0, 0}));
}

TEST_F(ExchangeImportTest, RemovalTakesEachDocumentsSetWithItsPropertiesJustBeforeTheDocument) {
    load("10.2.", false);
    load("11.1.", false);
    reports::ReportExchangeWriter(*repository_, prompts_)
        .exportVersions(path("two.xml"), {{QStringLiteral("10.2."), false}, {QStringLiteral("11.1."), false}}, false);
    exportVersion(*repository_, path("one.xml"), "10.2.", false, false);
    const QByteArray one = contentOf(path("one.xml"));
    // Skipping the first line of the second copy drops its XML declaration, which leaves one
    // declaration followed by two 10.2. documents.
    writeFile(path("same_twice.xml"), one + one.mid(one.indexOf('\n') + 1));  // two documents of 10.2

    // Resets the target to both sets plus one committed property per set, so each import below
    // starts from the same state.
    const auto targetWithProperties = [&] {
        for (const char* table : {"worx_reports", "orx_alert_def", "orx_baselines", "orx_sched"})
            execute(*target_, QStringLiteral("delete from ") + QString::fromLatin1(table));
        for (const char* key : {"10.2.", "11.1."}) loadInto(*target_, key);
        std::swap(repository_, target_);  // seedProperty stores into repository_
        seedProperty(reportId(*repository_, "10.2.", "Top Wait Events"), QStringLiteral("old"));
        seedProperty(reportId(*repository_, "11.1.", "SGA Summary"), QStringLiteral("old"));
        std::swap(repository_, target_);
    };

    targetWithProperties();
    // With removal on, each document deletes its own set and that set's properties before storing,
    // so only the 74 and 77 freshly imported reports remain and no properties do.
    reports::ReportExchangeReader(*target_).import(path("two.xml"), false, true);
    EXPECT_EQ(tableCounts(*target_), (std::vector<qint64>{74 + 77, 0, 0, 0}));

    // The second document of the same set removes what the first just stored: removal happens per document.
    targetWithProperties();
    reports::ReportExchangeReader(*target_).import(path("same_twice.xml"), false, true);
    // The count is 74, not 148, because the second document removed the 74 reports the first
    // document had just stored.
    EXPECT_EQ(count(*target_, QStringLiteral("select count(*) from worx_reports where version = '10.2.'")), 74);
    EXPECT_EQ(count(*target_, QStringLiteral("select count(*) from worx_reports where version = '11.1.'")), 77);
    EXPECT_EQ(tableCounts(*target_), (std::vector<qint64>{74 + 77, 1, 1, 1}));  // 11.1's property stays

    targetWithProperties();
    // Without removal the imported reports are added next to the existing ones, and the seeded
    // properties stay.
    reports::ReportExchangeReader(*target_).import(path("two.xml"), false, false);
    EXPECT_EQ(tableCounts(*target_), (std::vector<qint64>{2 * (74 + 77), 2, 2, 2}));
}

TEST_F(ExchangeImportTest, OlderFilesWithBareAmpersandsCommaDecimalsAndNoSourceIdReadFine) {
    // Written in the older form: a bare ampersand in TITLE, comma decimals in THRESHOLD and
    // NEXT_DATE, and no SRC_ID.
    writeFile(path("old.xml"),
              "<?xml version=\"1.0\"?>\r\n<SPREPORTS Version=\"9.2.0\" Awr=\"0\">\r\n\r\n<REPORT>\r\n"
              "  <CATEGORY>1. Mine\r\n</CATEGORY>\r\n  <VERSION>9.2.0\r\n</VERSION>\r\n"
              "  <TITLE>Reads & Writes\r\n</TITLE>\r\n  <QUERY>select 1 from dual where 2 &gt; 1\r\n</QUERY>\r\n"
              "  <SEQ>3\r\n</SEQ>\r\n  <AWR>N\r\n</AWR>\r\n"
              "  <STATPROP>\r\n     <DBID>4242\r\n</DBID>\r\n     <THRESHOLD>1,5\r\n</THRESHOLD>\r\n"
              "     <AWR>N\r\n</AWR>\r\n"
              "     <SCHED>\r\n        <NEXT_DATE>46082,25\r\n</NEXT_DATE>\r\n        <AWR>N\r\n</AWR>\r\n"
              "     </SCHED>\r\n  </STATPROP>\r\n</REPORT>\r\n\r\n</SPREPORTS>\r\n");
    // The result is the number of reports stored.
    EXPECT_EQ(reports::ReportExchangeReader(*target_).import(path("old.xml"), false, false), 1);
    db::DbQuery back(*target_);
    back.setSql(QStringLiteral("select r.src_id, r.title, r.query, r.seq, p.threshold, s.next_date, s.kind "
                               "from worx_reports r, orx_alert_def p, orx_sched s "
                               "where p.rep_id = r.id and s.stat_id = p.id"));
    back.open();
    ASSERT_EQ(back.recordCount(), 1);
    // A report with no SRC_ID element is stored with src_id -1.
    EXPECT_EQ(back.field(0).asInteger(), -1);
    EXPECT_EQ(back.field(1).asText(), QStringLiteral("Reads & Writes"));
    // The entity is decoded, and the CR LF before the closing tag is not part of the stored value.
    EXPECT_EQ(back.field(2).asText(), QStringLiteral("select 1 from dual where 2 > 1"));
    EXPECT_EQ(back.field(3).asInteger(), 3);
    EXPECT_DOUBLE_EQ(back.field(4).asNumber(), 1.5);
    // The day count 46082,25 reads back as 2026-03-01 06:00, since a fraction of ,25 is a quarter
    // of a day.
    EXPECT_EQ(back.field(5).asDateTime(), QDateTime(QDate(2026, 3, 1), QTime(6, 0)));
    EXPECT_EQ(back.field(6).asInteger(), 0);  // absent numbers start as 0
}

TEST_F(ExchangeImportTest, AnElementWithoutItsParentIsRefusedWithItsLineAndNothingIsStored) {
    const QByteArray head = "<?xml version=\"1.0\"?>\r\n<SPREPORTS Version=\"9.2.0\" Awr=\"0\">\r\n";
    const QByteArray report = "<REPORT>\r\n  <TITLE>T\r\n</TITLE>\r\n  <AWR>N\r\n</AWR>\r\n</REPORT>\r\n";
    // Its AWR element is empty and it has no closing tag; the case name calls it a report that was
    // not stored.
    const QByteArray unstoredReport = "<REPORT>\r\n  <TITLE>T\r\n</TITLE>\r\n  <AWR></AWR>\r\n";
    const QByteArray property = "  <STATPROP>\r\n     <AWR>N\r\n</AWR>\r\n  </STATPROP>\r\n";
    const QByteArray baseline = "     <BASELINE>\r\n        <AWR>N\r\n</AWR>\r\n     </BASELINE>\r\n";
    struct Case {
        const char* name;
        QByteArray body;
        int line;
    };
    const Case cases[] = {
        {"property before any report", property, 3},
        {"property of a report that was not stored", report + unstoredReport + property + "</REPORT>\r\n", 13},
        {"baseline before any property", report + "<REPORT>\r\n  <AWR>N\r\n</AWR>\r\n" + baseline + "</REPORT>\r\n",
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("orphan.xml"), head + c.body + "</SPREPORTS>\r\n");
        const QString failure =
            failureOf([&] { reports::ReportExchangeReader(*target_).import(path("orphan.xml"), false, false); });
        EXPECT_TRUE(failure.startsWith(QStringLiteral("Reading stopped at line %1: ").arg(c.line))) << failure.toStdString();
        // Every count stays at zero, including the valid first report in cases two and three, so
        // the whole file is refused.
        EXPECT_EQ(tableCounts(*target_), (std::vector<qint64>{0, 0, 0, 0}));
    }
}

TEST_F(ExchangeImportTest, AMissingFileIsNamed) {
    const QString missing = path("absent.xml");
    // The message quotes the full path the caller passed in.
    EXPECT_EQ(failureOf([&] { reports::ReportExchangeReader(*target_).import(missing, false, false); }),
              QStringLiteral("Cannot find file \"") + missing + u'"');
}

}  // namespace
}  // namespace orx::testing
