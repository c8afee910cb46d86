/*
 * Checks the STATSPACK removals against a workload instance whose history is copied under a second
 * dbid, so each test can show that removing one database's data leaves the other's rows as they
 * were. SetUp builds the instance for the release given as the test parameter, opens a perfstat
 * session and clones the history. Helpers count rows per STATS$ table with a DBID column and list
 * snapshot ids in ascending order. Range removal is driven through its choice: load it, then set
 * start and finish as positions in its snapshot list. Database information is built from a dbid,
 * an instance number and a name, and every removal asks for a confirmation that the scripted
 * prompts answer beforehand.
 */
#include "prompt/scripted_prompts.h"
#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "transfer/administration/statspack_database_information.h"
#include "transfer/administration/statspack_range_removal.h"

#include "../../support/workload_instance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace orx::transfer {
namespace {

// The instance is created under kOwnDbid; cloneHistory copies every one of its rows again under
// kForeignDbid.
constexpr qint64 kOwnDbid = 4711;
constexpr qint64 kForeignDbid = 999;

// Rows of every STATS$ table per database: what a removal may and may not touch.
using RowCounts = std::map<QString, qint64>;

// Lists, sorted by name, the STATS$ tables of the session's schema that have a column of the given
// name; the name is compared as the dictionary stores it, so callers pass it upper-case.
QStringList statsTables(db::DbSession& session, const QString& withColumn) {
    db::DbQuery query(session);
    query.setSql(QStringLiteral("select table_name from user_tab_columns where table_name like 'STATS$%' and column_name = :c "
                                "order by table_name"));
    query.setText(QStringLiteral("c"), withColumn);
    query.open();
    QStringList tables;
    for (; !query.eof(); query.next()) tables.append(query.field(0).asText());
    return tables;
}

// Binds :dbid on every statement, so each caller's SQL names that placeholder; the result is the
// first column of the first row.
qint64 count(db::DbSession& session, const QString& sql, qint64 dbid = 0) {
    db::DbQuery query(session);
    query.setSql(sql);
    query.setInteger(QStringLiteral("dbid"), dbid);
    query.open();
    return query.field(0).asInteger();
}

// Maps each STATS$ table with a DBID column to its row count for one dbid; comparing two such maps
// shows, table by table, whether a removal touched that database at all.
RowCounts rowsOf(db::DbSession& session, qint64 dbid) {
    RowCounts counts;
    for (const QString& table : statsTables(session, QStringLiteral("DBID")))
        counts[table] = count(session, QStringLiteral("select count(*) from ") + table + QStringLiteral(" where dbid = :dbid"), dbid);
    return counts;
}

// A second database in the same schema: every row of the instance's own history again under
// another dbid, parents first so that the keys hold.
void cloneHistory(db::DbSession& session) {
    // Each pass removes the parent and puts it at the front, so STATS$DATABASE_INSTANCE ends up
    // first and STATS$SNAPSHOT second, both ahead of every child table they are keyed by.
    QStringList tables = statsTables(session, QStringLiteral("DBID"));
    for (const QString& parent : {QStringLiteral("STATS$SNAPSHOT"), QStringLiteral("STATS$DATABASE_INSTANCE")}) {
        tables.removeAll(parent);
        tables.prepend(parent);
    }
    for (const QString& table : tables) {
        db::DbQuery columns(session);
        columns.setSql(QStringLiteral("select column_name from user_tab_columns where table_name = :t order by column_id"));
        columns.setText(QStringLiteral("t"), table);
        columns.open();
        QStringList names, values;
        // Builds the column and value lists in column order; names are quoted so they are used
        // exactly as stored, DBID becomes the foreign dbid, DB_NAME becomes 'OTHER', and every
        // other column copies itself.
        for (; !columns.eof(); columns.next()) {
            const QString column = columns.field(0).asText();
            names.append(u'"' + column + u'"');
            values.append(column == QStringLiteral("DBID")      ? QString::number(kForeignDbid)
                          : column == QStringLiteral("DB_NAME") ? QStringLiteral("'OTHER'")
                                                                : names.last());
        }
        // With columns DBID and SNAP_ID, for example, this reads insert into T ("DBID","SNAP_ID")
        // select 999,"SNAP_ID" from T where dbid = 4711.
        db::DbStatement insert(session);
        insert.setSql(QStringLiteral("insert into %1 (%2) select %3 from %1 where dbid = %4")
                          .arg(table, names.join(u','), values.join(u','))
                          .arg(kOwnDbid));
        insert.execute();
    }
    // Committing makes the clone part of the starting state, so a removal that fails and rolls
    // back cannot undo it.
    session.commit();
}

// Runs once per release string; each test gets its own temporary directory, instance and session.
class StatspackRemovalTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        testing::createWorkloadInstance(root(), {.name = "SP", .version = GetParam(), .dbid = kOwnDbid, .hours = 5});
        session_ = testing::openSession(root(), QStringLiteral("perfstat/perfstat@SP"));
        cloneHistory(*session_);
    }
    std::filesystem::path root() const { return dir_.path().toStdString(); }
    db::DbSession& session() { return *session_; }

    // Reads the ids fresh from STATS$SNAPSHOT each time, so a test can compare them before and
    // after a removal.
    std::vector<qint64> snapIds(qint64 dbid) {
        db::DbQuery query(session());
        query.setSql(QStringLiteral("select snap_id from stats$snapshot where dbid = :dbid order by snap_id"));
        query.setInteger(QStringLiteral("dbid"), dbid);
        query.open();
        std::vector<qint64> ids;
        for (; !query.eof(); query.next()) ids.push_back(query.field(0).asInteger());
        return ids;
    }

    // Tests call answer() before an action that asks for confirmation, and lastText() afterwards
    // to read the latest message shown.
    ScriptedPrompts prompts_;

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::DbSession> session_;
};

// setStart and setFinish take positions in the choice's snapshot list, not snap ids, so this
// converts an id; an id that is not listed gives -1.
int indexOf(const std::vector<reports::Snapshot>& snapshots, qint64 snapId) {
    for (std::size_t i = 0; i < snapshots.size(); ++i)
        if (snapshots[i].snapId == snapId) return static_cast<int>(i);
    return -1;
}

// Removes the own snapshots before[1] to before[3], both included; for ids [s0,s1,s2,s3,s4] that
// leaves [s0,s4].
TEST_P(StatspackRemovalTest, RangeRemovalTakesTheRangeOfOneDatabaseOnly) {
    const RowCounts foreignBefore = rowsOf(session(), kForeignDbid);
    const std::vector<qint64> before = snapIds(kOwnDbid);
    ASSERT_GE(before.size(), 5u);
    StatspackRangeRemoval removal(session(), prompts_);
    reports::DatabaseEntry own;
    own.dbid = kOwnDbid;
    own.instanceNumber = 1;
    // The start and finish positions refer to the selected database's snapshots, so the test first
    // checks that loading selected the own database.
    removal.choice().load(own);
    ASSERT_EQ(removal.choice().databases().at(removal.choice().databaseIndex()).dbid, kOwnDbid);
    removal.choice().setStart(indexOf(removal.choice().snapshots(), before[1]));
    removal.choice().setFinish(indexOf(removal.choice().snapshots(), before[3]));
    prompts_.answer(true);

    ASSERT_TRUE(removal.remove());

    std::vector<qint64> left = before;
    // Erases positions 1 to 3, the same inclusive range that was removed.
    left.erase(left.begin() + 1, left.begin() + 4);
    EXPECT_EQ(snapIds(kOwnDbid), left);
    const QStringList perDatabase = statsTables(session(), QStringLiteral("DBID"));
    // Only tables with both a SNAP_ID and a DBID column are checked, because the count filters on
    // both.
    for (const QString& table : statsTables(session(), QStringLiteral("SNAP_ID"))) {
        if (!perDatabase.contains(table)) continue;
        EXPECT_EQ(count(session(), QStringLiteral("select count(*) from ") + table +
                                       QStringLiteral(" where dbid = :dbid and snap_id between %1 and %2").arg(before[1]).arg(before[3]),
                        kOwnDbid),
                  0)
            << table.toStdString();
    }
    EXPECT_EQ(rowsOf(session(), kForeignDbid), foreignBefore);
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Selected snapshot data successfully removed from the STATSPACK repository."));
    // The choice's own snapshot list is expected to shrink to what is left.
    EXPECT_EQ(removal.choice().snapshots().size(), left.size());
}

// Each case sets a database index and start and finish positions, with -1 meaning nothing
// selected; a start equal to or after the finish is not an interval.
TEST_P(StatspackRemovalTest, RangeRemovalRefusesWhatIsNotARangeAndChangesNothing) {
    const RowCounts ownBefore = rowsOf(session(), kOwnDbid);
    StatspackRangeRemoval removal(session(), prompts_);
    removal.choice().load();
    // The ids come from whichever database the plain load() selected, so positions computed from
    // them match the choice's list.
    const std::vector<qint64> ids = snapIds(removal.choice().databases().at(removal.choice().databaseIndex()).dbid);
    struct Case {
        int database;
        qint64 start;
        qint64 finish;
        const char* message;
    };
    const Case cases[] = {{-1, 0, 0, "Database is not selected."},
                          {0, -1, ids[2], "Start snapshot is not selected."},
                          {0, ids[1], -1, "Finish snapshot is not selected."},
                          {0, ids[2], ids[2], "Invalid snapshot interval is selected."},
                          {0, ids[3], ids[1], "Invalid snapshot interval is selected."}};
    for (const Case& c : cases) {
        removal.choice().selectDatabase(c.database);
        removal.choice().setStart(c.start < 0 ? -1 : indexOf(removal.choice().snapshots(), c.start));
        removal.choice().setFinish(c.finish < 0 ? -1 : indexOf(removal.choice().snapshots(), c.finish));
        EXPECT_FALSE(removal.remove()) << c.message;
        EXPECT_EQ(prompts_.lastText(), QString::fromLatin1(c.message));
    }
    removal.choice().selectDatabase(0);
    removal.choice().setStart(indexOf(removal.choice().snapshots(), ids[1]));
    removal.choice().setFinish(indexOf(removal.choice().snapshots(), ids[2]));
    // A valid range that the user declines must change nothing either.
    prompts_.answer(false);
    EXPECT_FALSE(removal.remove());
    EXPECT_EQ(rowsOf(session(), kOwnDbid), ownBefore);
}

TEST_P(StatspackRemovalTest, InformationShowsTheDatabaseAndRemovesChosenSnapshots) {
    StatspackDatabaseInformation information(session(), prompts_, kForeignDbid, 1, QStringLiteral("OTHER"));
    EXPECT_EQ(information.title(), QStringLiteral("STATSPACK Database/Snapshot Information for \"OTHER:1\""));
    const std::vector<InformationRow> database = information.databaseRows();
    ASSERT_FALSE(database.empty());
    EXPECT_EQ(database.front().name.toUpper(), QStringLiteral("DBID"));
    EXPECT_EQ(database.front().value, QString::number(kForeignDbid));

    const std::vector<SnapshotListEntry> listed = information.snapshots();
    const std::vector<qint64> ids = snapIds(kForeignDbid);
    ASSERT_EQ(listed.size(), ids.size());
    // The information list is newest first, so its front holds the highest id, while snapIds is
    // ascending.
    EXPECT_EQ(listed.front().snapId, ids.back());
    EXPECT_TRUE(listed.front().display.startsWith(QString::number(ids.back()) + QStringLiteral(" , ")));
    EXPECT_TRUE(listed.front().display.contains(QStringLiteral(", Level ")));
    EXPECT_FALSE(information.snapshotRows(ids.front()).empty());
    // An unknown snap id gives no rows and shows the message checked next.
    EXPECT_TRUE(information.snapshotRows(-5).empty());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Unable to find information in the repository about the selected snapshot."));

    const RowCounts ownBefore = rowsOf(session(), kOwnDbid);
    prompts_.answer(true);
    // Removes the first and third foreign snapshots, a set rather than a range.
    ASSERT_TRUE(information.removeSnapshots({ids[0], ids[2]}));
    std::vector<qint64> left = ids;
    std::erase_if(left, [&](qint64 id) { return id == ids[0] || id == ids[2]; });
    EXPECT_EQ(snapIds(kForeignDbid), left);
    // A child table row of a removed snapshot must be gone too.
    EXPECT_EQ(count(session(), QStringLiteral("select count(*) from stats$sysstat where dbid = :dbid and snap_id = %1").arg(ids[0]),
                    kForeignDbid),
              0);
    EXPECT_EQ(rowsOf(session(), kOwnDbid), ownBefore);
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Selected snapshot have been successfully removed from the repository."));
}

TEST_P(StatspackRemovalTest, RemovingAForeignDatabaseLeavesTheOwnDatabaseAndItsTextsWhole) {
    const RowCounts ownBefore = rowsOf(session(), kOwnDbid);
    // The own database's texts are counted through the SQL summaries that refer to them by
    // text_subset; removing the foreign database must leave every one of these texts.
    const QString textsInUse = QStringLiteral(
        "select count(*) from stats$sqltext t where exists (select 1 from stats$sql_summary s where s.text_subset = t.text_subset "
        "and s.dbid = :dbid)");
    const qint64 ownTexts = count(session(), textsInUse, kOwnDbid);
    StatspackDatabaseInformation information(session(), prompts_, kForeignDbid, 1, QStringLiteral("OTHER"));
    EXPECT_FALSE(information.isOwnDatabase());
    prompts_.answer(true);

    ASSERT_TRUE(information.removeDatabase());

    for (const auto& [table, rows] : rowsOf(session(), kForeignDbid)) EXPECT_EQ(rows, 0) << table.toStdString();
    EXPECT_EQ(rowsOf(session(), kOwnDbid), ownBefore);
    EXPECT_EQ(count(session(), textsInUse, kOwnDbid), ownTexts);
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Database \"OTHER\" has been successfully removed from STATSPACK repository."));
}

// Removing the own database clears its snapshots but keeps exactly one STATS$DATABASE_INSTANCE
// row.
TEST_P(StatspackRemovalTest, RemovingTheOwnDatabaseKeepsItsNewestStartup) {
    const RowCounts foreignBefore = rowsOf(session(), kForeignDbid);
    StatspackDatabaseInformation information(session(), prompts_, kOwnDbid, 1, QStringLiteral("SP"));
    ASSERT_TRUE(information.isOwnDatabase());
    prompts_.answer(true);

    ASSERT_TRUE(information.removeDatabase());

    EXPECT_TRUE(snapIds(kOwnDbid).empty());
    EXPECT_EQ(count(session(), QStringLiteral("select count(*) from stats$database_instance where dbid = :dbid"), kOwnDbid), 1);
    EXPECT_EQ(rowsOf(session(), kForeignDbid), foreignBefore);
}

TEST_P(StatspackRemovalTest, AFailingRemovalRemovesNothing) {
    // A table the removal reaches after the snapshots have gone makes it fail half way.
    db::DbStatement drop(session());
    // Oracle commits DDL implicitly; the clone was already committed, so only the removal's own
    // work is at stake.
    drop.setSql(QStringLiteral("drop table stats$sqltext"));
    drop.execute();
    const RowCounts foreignBefore = rowsOf(session(), kForeignDbid);
    StatspackDatabaseInformation information(session(), prompts_, kForeignDbid, 1, QStringLiteral("OTHER"));
    prompts_.answer(true);

    // The removal throws part way through, and every foreign row must still be there, so all of
    // its deletes are expected to be undone together.
    EXPECT_THROW(information.removeDatabase(), db::DbError);

    EXPECT_EQ(rowsOf(session(), kForeignDbid), foreignBefore);
}

INSTANTIATE_TEST_SUITE_P(Releases, StatspackRemovalTest, ::testing::Values("8.1.7.4.0", "9.2.0.8.0", "10.2.0.4.0", "11.1.0.7.0"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '.');
                             return "R" + name;
                         });

}  // namespace
}  // namespace orx::transfer
