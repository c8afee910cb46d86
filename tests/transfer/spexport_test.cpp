/*
 * Tests ExportThread and ImportThread end to end on STATSPACK. SRC is built once per suite with 24
 * hours of 10.2 history and one planted row of awkward SQL text. Tests export it into files of
 * their own temporary folder and import those files into new empty schemas named TGT1, TGT2 and so
 * on by emptyTarget. Tests compare sorted rows table by table and check the file's line layout.
 * They also check that cut, damaged, stopped or cancelled imports commit nothing, that cancelled
 * or failed exports leave no file, and that source removal waits for a complete file.
 */
#include "transfer/export_thread.h"
#include "transfer/import_thread.h"
#include "transfer/statspack_tables.h"

#include "statspack_instances.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace orx::transfer {
namespace {

using testing::countOf;
using testing::rowsOf;

// This dbid serves both to create SRC and to fill every export request.
constexpr qint64 kDbid = 4711;
// A SQL text piece with blanks at both ends, the characters XML escapes and a line break.
const QString kAwkwardText = QStringLiteral("  a & b < c > \"d\"\r\n\te  ");
// The raw address of the planted row; FileLayout checks its hexadecimal form in the file.
const QByteArray kAwkwardAddress = QByteArray::fromHex("00ff10ab7f80c3d2");

// Exports of a 24-hour 10.2 STATSPACK history (SRC) into files of a private folder, and imports
// into fresh empty 10.2 STATSPACK schemas.
class SpexportTest : public ::testing::Test {
protected:
    // SRC and its session are built once and shared by every test, so no test may change SRC;
    // RemoveSourceOnlyOnceTheFileIsComplete removes rows from a copy of its own instead.
    static void SetUpTestSuite() {
        root_ = std::make_unique<QTemporaryDir>();
        testing::createWorkloadInstance(root(), {.name = "SRC", .version = "10.2.0.4.0", .dbid = kDbid, .hours = 24});
        source_ = open(QStringLiteral("SRC"));
        plantAwkwardValues();
        snapshots_ = rowsOf(*source_, QStringLiteral("select snap_id from stats$snapshot"));
        // rowsOf returns text, so the ids are sorted as numbers; a text sort would put "10" before
        // "9", and first() and last() would be wrong.
        std::sort(snapshots_.begin(), snapshots_.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    }
    static void TearDownTestSuite() {
        // The session is closed before the folder that holds its instance is removed.
        source_.reset();
        root_.reset();
    }

    static std::filesystem::path root() { return root_->path().toStdString(); }
    static std::unique_ptr<db::DbSession> open(const QString& name) {
        return testing::openSession(root(), QStringLiteral("perfstat/perfstat@") + name);
    }

    // The newest snapshot's SQL text gets a piece no generator writes, with a raw address.
    static void plantAwkwardValues() {
        db::DbStatement insert(*source_);
        // last_snap_id is set to the newest snapshot, so an export of only that snapshot includes
        // the row.
        insert.setSql(QStringLiteral("insert into stats$sqltext (old_hash_value, text_subset, piece, sql_id, sql_text, "
                                     "address, command_type, last_snap_id) values (424242, 'awkward', 0, 'awk', :text, "
                                     ":address, 3, (select max(snap_id) from stats$snapshot))"));
        insert.setText(QStringLiteral("text"), kAwkwardText);
        insert.setBlob(QStringLiteral("address"), kAwkwardAddress);
        insert.execute();
        // The insert is committed so that export runs and other sessions see the row.
        source_->commit();
    }

    // A fresh empty STATSPACK schema of the source's release.
    std::unique_ptr<db::DbSession> emptyTarget() {
        // targets_ grows over the whole suite, so every call creates a new schema name, and
        // committedRows always looks at the latest one.
        const std::string name = "TGT" + std::to_string(++targets_);
        testing::createEmptyStatspack(root(), name);
        return open(QString::fromStdString(name));
    }

    QString path(const QString& name) const { return files_.filePath(name); }

    static void runToEnd(TransferRun& run) {
        run.start();
        run.wait();
    }

    // The run's messages are kept in messages_ for hasMessage and for failure output.
    TransferRun::Outcome exportTo(const QString& file, const QStringList& snapshots) {
        ExportThread run(*source_, {.dbid = kDbid, .instanceNumber = 1, .snapshots = snapshots, .fileName = file});
        runToEnd(run);
        messages_ = run.allMessages();
        return run.outcome();
    }

    TransferRun::Outcome importFrom(db::DbSession& target, const QString& file, bool overwrite = false,
                                    bool ignoreErrors = false) {
        ImportThread run(target, {.fileName = file, .overwrite = overwrite, .ignoreErrors = ignoreErrors});
        runToEnd(run);
        messages_ = run.allMessages();
        // failedRows reports how many rows an import with ignoreErrors refused.
        failedRows_ = run.failedRows();
        return run.outcome();
    }

    // Every transferred table of `session` as sorted rows, by table.
    static std::map<QString, QStringList> contentOf(db::DbSession& session) {
        std::map<QString, QStringList> content;
        // The table list always comes from the source, so every session is compared over the same
        // tables.
        for (const QString& table : testing::transferredTables(*source_))
            content[table] = rowsOf(session, QStringLiteral("select * from ") + table);
        return content;
    }

    // What the newest target holds for every other session.
    static qint64 committedRows() {
        // A new session sees only committed rows, so rows an import wrote without committing them
        // count as zero.
        return storedRows(*open(QStringLiteral("TGT%1").arg(targets_)));
    }

    static qint64 storedRows(db::DbSession& session) {
        qint64 rows = 0;
        for (const QString& table : testing::transferredTables(*source_))
            rows += countOf(session, QStringLiteral("select count(*) from ") + table);
        return rows;
    }

    // Table by table, so that a difference names its table.
    static void expectSameContent(const std::map<QString, QStringList>& actual, const std::map<QString, QStringList>& expected) {
        for (const auto& [table, rows] : expected) {
            SCOPED_TRACE(table.toStdString());
            ASSERT_TRUE(actual.contains(table));
            // Rows are joined into one string, so a failure shows a text difference of the whole
            // table.
            EXPECT_EQ(actual.at(table).join(u'\n').toStdString(), rows.join(u'\n').toStdString());
        }
    }

    bool hasMessage(const QString& start) const {
        return std::any_of(messages_.begin(), messages_.end(), [&](const QString& m) { return m.startsWith(start); });
    }

    static inline std::unique_ptr<QTemporaryDir> root_;
    static inline std::unique_ptr<db::DbSession> source_;
    static inline QStringList snapshots_;
    static inline int targets_ = 0;
    QTemporaryDir files_;
    QStringList messages_;
    int failedRows_ = 0;
};

TEST_F(SpexportTest, ExportThenImportGivesTheSourceRowsOfEveryTable) {
    const QString file = path(QStringLiteral("all.xml"));
    ASSERT_EQ(exportTo(file, snapshots_), TransferRun::Outcome::Finished) << messages_.join(u'\n').toStdString();
    EXPECT_TRUE(hasMessage(QStringLiteral("Export operation finished at ")));
    auto target = emptyTarget();
    ASSERT_EQ(importFrom(*target, file), TransferRun::Outcome::Finished) << messages_.join(u'\n').toStdString();
    EXPECT_TRUE(hasMessage(QStringLiteral("Import operation finished at ")));

    const auto expected = contentOf(*source_);
    expectSameContent(contentOf(*target), expected);
    // STATS$SQL_SUMMARY must have rows, so the comparison above is not only over empty tables.
    EXPECT_GT(expected.at(QStringLiteral("STATS$SQL_SUMMARY")).size(), 0);
}

TEST_F(SpexportTest, BlanksEscapesLineBreaksAndRawValuesSurvive) {
    const QString file = path(QStringLiteral("newest.xml"));
    // Only the newest snapshot is exported, because the planted row belongs to it.
    ASSERT_EQ(exportTo(file, {snapshots_.last()}), TransferRun::Outcome::Finished);
    auto target = emptyTarget();
    ASSERT_EQ(importFrom(*target, file), TransferRun::Outcome::Finished) << messages_.join(u'\n').toStdString();
    db::DbQuery query(*target);
    query.setSql(QStringLiteral("select sql_text, address from stats$sqltext where old_hash_value = 424242"));
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.field(0).asText(), kAwkwardText);
    EXPECT_EQ(query.field(1).asBytes(), kAwkwardAddress);
}

TEST_F(SpexportTest, FileLayout) {
    const QString file = path(QStringLiteral("layout.xml"));
    const QString first = snapshots_.first();
    ASSERT_EQ(exportTo(file, {first, snapshots_.last()}), TransferRun::Outcome::Finished);
    QFile content(file);
    ASSERT_TRUE(content.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(content.readAll()).split(u'\n');
    // TabCnt counts the discovered tables plus the two leading ones, the instance table and the
    // snapshot table.
    const int tables = static_cast<int>(statspackTableList(*source_).size()) + 2;
    // The file starts at fixed lines: the XML declaration, the root with its attributes, and then
    // TABLE, SNAP, ROW, COL and value lines indented 2, 4, 6, 8 and 10 spaces. SnapList puts a
    // space before each id.
    const QStringList head = {
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<SPEXPORT Version=\"1.0\" DBID=\"4711\" Inst_Num=\"1\" DBVersion=\"10.2.\" SnapList=\" %1 %2\" TabCnt=\"%3\">")
            .arg(first, snapshots_.last())
            .arg(tables),
        QStringLiteral("  <TABLE Name=\"STATS$DATABASE_INSTANCE\">"),
        QStringLiteral("    <SNAP Id=\"%1\">").arg(first),
        QStringLiteral("      <ROW>"),
        QStringLiteral("        <COL Name=\"DBID\" Type=\"ftFloat\">"),
        QStringLiteral("          4711"),
        QStringLiteral("        </COL>")};
    ASSERT_GT(lines.size(), head.size());
    EXPECT_EQ(lines.mid(0, head.size()), head);
    // STATS$SNAPSHOT appears as a single TABLE element, even though two snapshots are exported.
    EXPECT_EQ(lines.count(QStringLiteral("  <TABLE Name=\"STATS$SNAPSHOT\">")), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("  <TABLE Name=")).size(), tables);
    // The file ends with a line break after the closing tag, so splitting on LF gives an empty
    // last item.
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("</SPEXPORT>"));
    EXPECT_EQ(lines.last(), QString());

    // the SNAPSHOT row: its date as a day number, ten fraction digits
    const qsizetype snapTime = lines.indexOf(QStringLiteral("        <COL Name=\"SNAP_TIME\" Type=\"ftDateTime\">"));
    // The value line is indented ten spaces and holds a five-digit day number starting with 4, a
    // dot and ten fraction digits.
    ASSERT_GT(snapTime, 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ {10}4\\d{4}\\.\\d{10}$")).match(lines.at(snapTime + 1)).hasMatch())
        << lines.at(snapTime + 1).toStdString();
    EXPECT_EQ(lines.at(snapTime + 2), QStringLiteral("        </COL>"));
    // the planted SQL text piece, escaped, its line break kept, then its raw address in hexadecimal
    const qsizetype text = lines.indexOf(QStringLiteral("            a &amp; b &lt; c &gt; &quot;d&quot;\r"));
    // The ten-space indentation is followed by the text's own two leading blanks. The CR of the
    // text's CR LF stays at the line's end, because the file is split only on LF.
    ASSERT_GT(text, 0);
    EXPECT_EQ(lines.at(text - 1), QStringLiteral("        <COL Name=\"SQL_TEXT\" Type=\"ftString\">"));
    // The tab and the two trailing blanks of the text are kept as written.
    EXPECT_EQ(lines.at(text + 1), QStringLiteral("\te  "));
    EXPECT_EQ(lines.at(text + 2), QStringLiteral("        </COL>"));
    EXPECT_EQ(lines.at(text + 3), QStringLiteral("        <COL Name=\"ADDRESS\" Type=\"ftVarBytes\">"));
    // The raw address is written in uppercase hexadecimal on an ordinary value line.
    EXPECT_EQ(lines.at(text + 4), QStringLiteral("          00FF10AB7F80C3D2"));
}

TEST_F(SpexportTest, CutFilesImportNothing) {
    const QString file = path(QStringLiteral("two.xml"));
    ASSERT_EQ(exportTo(file, snapshots_.mid(3, 2)), TransferRun::Outcome::Finished);
    QFile whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray content = whole.readAll();
    // One cut drops the closing root tag; the other stops 30 bytes into the first SQL_TEXT column
    // tag.
    const QByteArray cuts[] = {content.left(content.lastIndexOf("</SPEXPORT>")),
                               content.left(content.indexOf("<COL Name=\"SQL_TEXT\"") + 30)};
    auto target = emptyTarget();
    for (const QByteArray& cut : cuts) {
        // The same cut.xml file is truncated and rewritten for each cut.
        QFile part(path(QStringLiteral("cut.xml")));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly | QIODevice::Truncate));
        part.write(cut);
        part.close();
        EXPECT_EQ(importFrom(*target, part.fileName()), TransferRun::Outcome::Cancelled);
        EXPECT_TRUE(hasMessage(QStringLiteral("Error: \"The export file cannot be read at line ")));
        EXPECT_EQ(messages_.last().left(30), QStringLiteral("Import operation cancelled at "));
        // committedRows checks the target created above, which must stay empty after each cut.
        EXPECT_EQ(committedRows(), 0);
    }

}

// The number value of the first ftFloat column of `table`'s rows turned into `replacement`.
QByteArray withFloatValue(QByteArray file, const QByteArray& table, const QByteArray& replacement) {
    // The search for the first ftFloat column starts at the table's start tag; the value is the
    // line after it, and it is replaced by ten-space indentation and the replacement.
    const qsizetype column = file.indexOf("Type=\"ftFloat\">\n", file.indexOf("<TABLE Name=\"" + table + "\">"));
    const qsizetype value = file.indexOf('\n', column) + 1;
    return file.replace(value, file.indexOf('\n', value) - value, "          " + replacement);
}

// Whatever stops an import, the target keeps nothing of it, however far it got.
TEST_F(SpexportTest, StoppedImportsImportNothing) {
    const QString file = path(QStringLiteral("four.xml"));
    ASSERT_EQ(exportTo(file, snapshots_.mid(8, 4)), TransferRun::Outcome::Finished);
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray content = exported.readAll();
    // Each case is a damaged copy of the export together with the message expected when the import
    // stops.
    const struct {
        const char* what;
        QByteArray file;
        QString message;
    } cases[] = {
        {"another release", QByteArray(content).replace("DBVersion=\"10.2.\"", "DBVersion=\"9.2.0\""),
         QStringLiteral("Export done for different STATSPACK version 9.2.0")},
        {"a table the target lacks",
         QByteArray(content).replace("<TABLE Name=\"STATS$SQL_SUMMARY\">", "<TABLE Name=\"STATS$NO_SUCH\">"),
         QStringLiteral("Cannot find table \"STATS$NO_SUCH\" in the target STATSPACK repository.")},
        {"a table name that is no name",
         QByteArray(content).replace("<TABLE Name=\"STATS$SQL_SUMMARY\">", "<TABLE Name=\"STATS$SQL_SUMMARY where 1=1\">"),
         QStringLiteral("Cannot find table \"STATS$SQL_SUMMARY where 1=1\" in the target STATSPACK repository.")},
        {"a row error late in the file", withFloatValue(content, "STATS$SQL_SUMMARY", "x"),
         QStringLiteral("Copy terminated because of error: \"ORA-01722: invalid number\"")},
    };
    // All cases share one target, and each must leave it empty, so every case starts from nothing.
    auto target = emptyTarget();
    for (const auto& stopped : cases) {
        SCOPED_TRACE(stopped.what);
        QFile damaged(path(QStringLiteral("damaged.xml")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(stopped.file);
        damaged.close();
        EXPECT_EQ(importFrom(*target, damaged.fileName()), TransferRun::Outcome::Cancelled);
        EXPECT_TRUE(messages_.contains(stopped.message)) << messages_.join(u'\n').toStdString();
        EXPECT_EQ(committedRows(), 0);
    }

    // the row error with errors ignored: every other row goes in
    ASSERT_EQ(importFrom(*target, path(QStringLiteral("damaged.xml")), false, true), TransferRun::Outcome::Finished);
    EXPECT_EQ(failedRows_, 1);
    EXPECT_TRUE(messages_.contains(QStringLiteral("Error: \"ORA-01722: invalid number\"")));
    const qint64 withOneRowLess = committedRows();
    auto whole = emptyTarget();
    ASSERT_EQ(importFrom(*whole, file), TransferRun::Outcome::Finished);
    // An intact import into another new target holds exactly one row more, so only the bad row was
    // lost.
    EXPECT_EQ(withOneRowLess, committedRows() - 1);
}

TEST_F(SpexportTest, CancelledImportImportsNothing) {
    const QString file = path(QStringLiteral("all.xml"));
    ASSERT_EQ(exportTo(file, snapshots_), TransferRun::Outcome::Finished);
    auto target = emptyTarget();
    ImportThread run(*target, {.fileName = file});
    run.start();
    // The test waits until the import reaches STATS$BG_EVENT_SUMMARY, after earlier tables have
    // been written, and then stops it; isDone() ends the wait if the run finishes first.
    while (!run.isDone() && !run.allMessages().contains(QStringLiteral("Importing table STATS$BG_EVENT_SUMMARY")))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    run.requestStop();
    run.wait();
    EXPECT_EQ(run.outcome(), TransferRun::Outcome::Cancelled);
    EXPECT_TRUE(run.allMessages().last().startsWith(QStringLiteral("Import operation cancelled at ")));
    // The tables the import had already written are not committed either.
    EXPECT_EQ(committedRows(), 0);
}

TEST_F(SpexportTest, ImportingTwice) {
    const QString file = path(QStringLiteral("three.xml"));
    ASSERT_EQ(exportTo(file, snapshots_.mid(5, 3)), TransferRun::Outcome::Finished);
    auto target = emptyTarget();
    ASSERT_EQ(importFrom(*target, file), TransferRun::Outcome::Finished) << messages_.join(u'\n').toStdString();
    const auto first = contentOf(*target);

    // without overwrite: stops at the first duplicate snapshot, keeping what the first import left
    EXPECT_EQ(importFrom(*target, file), TransferRun::Outcome::Cancelled);
    EXPECT_TRUE(hasMessage(QStringLiteral("Copy terminated because of error: \"ORA-00001")));
    expectSameContent(contentOf(*target), first);

    // ignoring errors: the snapshots fail as duplicates and the import goes through
    EXPECT_EQ(importFrom(*target, file, false, true), TransferRun::Outcome::Finished);
    EXPECT_GT(failedRows_, 0);
    // The ignored duplicates leave the snapshot table exactly as the first import wrote it.
    EXPECT_EQ(rowsOf(*target, QStringLiteral("select * from stats$snapshot")), first.at(kSnapshotTable));

    // with overwrite: replaced; the database instance row is there already and not counted
    ASSERT_EQ(importFrom(*target, file, true), TransferRun::Outcome::Finished) << messages_.join(u'\n').toStdString();
    // The instance row is already there, so the overwrite import reports 0 rows for that table.
    const qsizetype instance = messages_.indexOf(QStringLiteral("Importing table STATS$DATABASE_INSTANCE"));
    ASSERT_GE(instance, 0);
    EXPECT_EQ(messages_.at(instance + 1), QStringLiteral("0 rows imported."));
    expectSameContent(contentOf(*target), first);
}

TEST_F(SpexportTest, CancelledOrFailedExportLeavesNoFile) {
    // cancelled in the middle: no file, no partial file beside it, an earlier file kept
    const QString file = path(QStringLiteral("cancelled.xml"));
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier export");
    }
    ExportThread run(*source_, {.dbid = kDbid, .instanceNumber = 1, .snapshots = snapshots_, .fileName = file});
    run.start();
    while (!run.isDone() && !run.allMessages().contains(QStringLiteral("Exporting rows of table \"STATS$SNAPSHOT\"")))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    run.requestStop();
    run.wait();
    EXPECT_EQ(run.outcome(), TransferRun::Outcome::Cancelled);
    EXPECT_TRUE(run.allMessages().last().startsWith(QStringLiteral("Export operation cancelled at ")));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier export"));
    // The folder holds only the earlier file, so the cancelled export left no partial file beside
    // it.
    EXPECT_EQ(QDir(files_.path()).entryList(QDir::Files), QStringList{QStringLiteral("cancelled.xml")});

    // failed: the folder cannot take the file
    const QString nowhere = path(QStringLiteral("missing/folder.xml"));
    EXPECT_EQ(exportTo(nowhere, snapshots_), TransferRun::Outcome::Cancelled);
    EXPECT_TRUE(hasMessage(QStringLiteral("Error: \"Cannot create ")));
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(SpexportTest, RemoveSourceOnlyOnceTheFileIsComplete) {
    // A copy serves as the source here because removeSource deletes the exported rows, and SRC is
    // shared by the whole suite.
    auto copy = emptyTarget();  // a source of its own: the export removes what it exported
    const QString file = path(QStringLiteral("moved.xml"));
    ASSERT_EQ(exportTo(file, snapshots_.mid(0, 2)), TransferRun::Outcome::Finished);
    ASSERT_EQ(importFrom(*copy, file), TransferRun::Outcome::Finished);
    // The copy's schema name is kept for opening a second session later.
    const QString copyName = QStringLiteral("TGT%1").arg(targets_);

    ExportThread cancelled(*copy, {.dbid = kDbid, .instanceNumber = 1, .snapshots = snapshots_.mid(0, 2),
                                   .fileName = path(QStringLiteral("never.xml")), .removeSource = true});
    // A stop requested before the run starts must leave both snapshots in the source.
    cancelled.requestStop();
    runToEnd(cancelled);
    EXPECT_EQ(countOf(*copy, QStringLiteral("select count(*) from stats$snapshot")), 2);

    ExportThread moved(*copy, {.dbid = kDbid, .instanceNumber = 1, .snapshots = snapshots_.mid(0, 2),
                               .fileName = path(QStringLiteral("moved-again.xml")), .removeSource = true});
    runToEnd(moved);
    EXPECT_EQ(moved.outcome(), TransferRun::Outcome::Finished);
    EXPECT_EQ(countOf(*copy, QStringLiteral("select count(*) from stats$snapshot")), 0);
    // removed in a committed transaction of its own: another session sees it
    EXPECT_EQ(countOf(*open(copyName), QStringLiteral("select count(*) from stats$snapshot")), 0);
    auto again = emptyTarget();
    // The file written by the removing export holds both snapshots, so it was complete before the
    // source rows were deleted.
    ASSERT_EQ(importFrom(*again, path(QStringLiteral("moved-again.xml"))), TransferRun::Outcome::Finished);
    EXPECT_EQ(countOf(*again, QStringLiteral("select count(*) from stats$snapshot")), 2);
}

}  // namespace
}  // namespace orx::transfer
