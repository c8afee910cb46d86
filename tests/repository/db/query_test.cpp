/*
 * Tests DbQuery and DbStatement on the fixture's APP session over a three-row STATS table. It
 * covers case-insensitive bind names with or without a colon, a row limit that refuses larger
 * results whole, fields by name and position with their types, nulls, navigation, date binds,
 * conditions added to arbitrary texts, and saving LOB fields to files. SetUp runs for each test in
 * a new temporary instance, so rows added in one test are not seen by another.
 */
#include "db_fixture.h"

#include <QFile>

namespace orx::db::testing {
namespace {

// Table STATS: three statistics in two classes, one with NULLs.
class QueryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        execute(*app_, "create table stats (id number, name varchar2(30), class varchar2(10), value number(10,2), "
                       "taken date)");
        // Row 1 has a bound date, row 2 a null date, and row 3 both a null value and a null date,
        // which the null tests rely on.
        DbStatement first(*app_);
        first.setSql("insert into stats values (1, 'physical reads', 'IO', 12.25, :taken)");
        first.setDateTime("taken", QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10)));
        first.execute();
        execute(*app_, "insert into stats values (2, 'logical reads', 'IO', 1000, null)");
        execute(*app_, "insert into stats values (3, 'user calls', 'CALLS', null, null)");
        app_->commit();
    }

    // The values of the first column of `query` after opening it.
    static QStringList firstColumn(DbQuery& query) {
        // Opening here means each call reruns the text with the current binds.
        query.open();
        QStringList values;
        for (; !query.eof(); query.next()) values.append(query.field(0).asText());
        return values;
    }
};

TEST_F(QueryTest, BindsMatchNamesWithoutRegardToCase) {
    DbQuery query(*app_);
    query.addLine("select name from stats");
    query.addLine(" where class = :pClass and id >= :MinId order by id");
    // "PCLASS" and ":minid" bind to :pClass and :MinId, so names match regardless of case and a
    // leading colon.
    query.setText("PCLASS", "IO");
    query.setInteger(":minid", 2);
    EXPECT_EQ(firstColumn(query), QStringList{"logical reads"});
    // Rebinding and reopening returns rows for the new value.
    query.setInteger("MINID", 1);
    EXPECT_EQ(firstColumn(query), QStringList({"physical reads", "logical reads"}));
}

// The rows a query holds are capped: a result up to the limit opens whole, a larger one is
// refused with a message and leaves the query closed, not half filled.
TEST_F(QueryTest, HoldsNoMoreRowsThanItsLimit) {
    DbQuery query(*app_);
    query.setSql("select id from stats order by id");
    // A limit equal to the row count of 3 still opens everything.
    query.setRowLimit(3);
    EXPECT_EQ(firstColumn(query), QStringList({"1", "2", "3"}));
    query.setRowLimit(2);
    try {
        query.open();
        ADD_FAILURE() << "three rows opened under a limit of two";
    } catch (const DbError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("more than 2 rows")) << error.what();
    }
    EXPECT_FALSE(query.isOpen());
    EXPECT_EQ(query.recordCount(), 0);
}

TEST_F(QueryTest, FieldsByNameAndPositionWithTheirTypes) {
    DbQuery query(*app_);
    query.setSql("select id, name, value, taken from stats where id = :id");
    query.setInteger("id", 1);
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldNames(), QStringList({"ID", "NAME", "VALUE", "TAKEN"}));
    EXPECT_EQ(query.field("Id").asInteger(), 1);
    EXPECT_EQ(query.field(1).asText(), "physical reads");
    EXPECT_DOUBLE_EQ(query.field("value").asNumber(), 12.25);
    EXPECT_EQ(query.field("VALUE").asText(), "12.25");
    EXPECT_EQ(query.field(3).asDateTime(), QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10)));
    EXPECT_EQ(query.fieldType(3), FieldType::DateTime);
    EXPECT_EQ(query.fieldType(0), FieldType::Number);
    EXPECT_TRUE(query.hasField("taken"));
    EXPECT_FALSE(query.hasField("awr"));
    // At least the 14 characters of "physical reads", the longest name.
    EXPECT_GE(query.displayWidth(1), 14);
    // An unknown name and position 4, one past the last column, both throw DbError.
    EXPECT_THROW(query.field("awr"), DbError);
    EXPECT_THROW(query.field(4), DbError);
}

TEST_F(QueryTest, NullsReadAsEmptyAndZero) {
    DbQuery query(*app_);
    query.setSql("select value, taken, name from stats where id = 3");
    query.open();
    EXPECT_TRUE(query.field("value").isNull());
    EXPECT_EQ(query.field("value").asNumber(), 0);
    EXPECT_TRUE(query.field("taken").isNull());
    EXPECT_FALSE(query.field("taken").asDateTime().isValid());
    EXPECT_FALSE(query.field("name").isNull());
}

TEST_F(QueryTest, AllRowsAreCountedAtOpenAndEofStaysOnTheLastRow) {
    DbQuery query(*app_);
    query.setSql("select id from stats order by id");
    query.open();
    EXPECT_EQ(query.recordCount(), 3);
    query.next();
    query.next();
    EXPECT_FALSE(query.eof());
    // After two calls the cursor is on the third row and eof is still false; a third call sets
    // eof, but fields still read row 3.
    query.next();
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.field(0).asInteger(), 3);
    query.first();
    EXPECT_EQ(query.field(0).asInteger(), 1);

    DbQuery empty(*app_);
    empty.setSql("select id from stats where 1 = 0");
    empty.open();
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
    // An empty result is at eof at once, and its fields read as null.
    EXPECT_TRUE(empty.field("id").isNull());
}

TEST_F(QueryTest, DateBindsRoundTrip) {
    const QDateTime when(QDate(2025, 12, 31), QTime(23, 59, 59));
    DbStatement insert(*app_);
    insert.setSql("insert into stats (id, taken) values (4, :when)");
    insert.setDateTime("when", when);
    insert.execute();
    DbQuery query(*app_);
    query.setSql("select taken, to_char(taken, 'DD.MM.YYYY HH24:MI:SS') shown from stats where taken > :since");
    // The date binds as midnight on 2025-12-31, so only the new row at 23:59:59 that day is later;
    // the other dates are in 2024 or null.
    query.setDate("since", QDate(2025, 12, 31));
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.field("taken").asDateTime(), when);
    EXPECT_EQ(query.field("shown").asText(), "31.12.2025 23:59:59");
}

TEST_F(QueryTest, ConditionsRestrictTheResultRowsOfAnyText) {
    struct Case { const char* sql; const char* condition; QStringList expected; };
    // Group by with 'logical reads' as the class, and rownum < 1, give no rows. The fifth case
    // uses no result column, so its condition goes into the where clause.
    const Case cases[] = {
        {"select name, value from stats where value >= (select min(value) from stats) order by id",
         "name = :RefParam", {"logical reads"}},
        {"select name from stats where class = 'IO' union all select 'total' from dual",
         "NAME = :RefParam", {"logical reads"}},
        {"select class, count(*) n from stats group by class order by class",
         "class = :RefParam", {}},
        {"select s.name \"S.NAME\", s.value from stats s where s.id > 0 order by s.id",
         "S.NAME = :RefParam", {"logical reads"}},
        {"select s.name, c.n from stats s, (select class, count(*) n from stats group by class) c "
         "where s.class = c.class order by s.id",
         "s.id = 1 or s.id = 2", {"physical reads", "logical reads"}},
        {"select name from stats", "rownum < 1 and name = :RefParam", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        DbQuery query(*app_);
        query.setSql(c.sql);
        query.addCondition(c.condition);
        // Case five has no :RefParam in its text, and the bind is still accepted.
        query.setText("RefParam", "logical reads");
        EXPECT_EQ(firstColumn(query), c.expected);
    }
}

TEST_F(QueryTest, SeveralConditionsAndGroupedReports) {
    DbQuery query(*app_);
    query.setSql("select class, count(*) n from stats group by class order by class");
    query.addCondition(" class = :RefParam ");
    // Here n is the count alias: IO has two rows and passes n > 1, while CALLS has one and is
    // filtered out.
    query.addCondition(" n > 1 ");
    query.setText("RefParam", "IO");
    EXPECT_EQ(firstColumn(query), QStringList{"IO"});
    query.setText("RefParam", "CALLS");
    EXPECT_EQ(firstColumn(query), QStringList{});
}

TEST_F(QueryTest, LobFieldsAreSavedToFiles) {
    execute(*app_, "create table docs (id number, body clob, picture blob)");
    DbStatement insert(*app_);
    insert.setSql("insert into docs values (1, :body, :picture)");
    // The explicit length keeps the embedded zero byte; 0xff and the zero check that binary data
    // is saved exactly.
    const QByteArray picture("\x89PNG\r\n\x1a\n\x00\xff", 10);
    insert.setClob("body", QString::fromUtf8("Grüße\nline two"));
    insert.setBlob("picture", picture);
    insert.execute();
    DbQuery query(*app_);
    query.setSql("select body, picture from docs");
    query.open();
    const QString blobFile = dir_.filePath("picture.bin");
    const QString clobFile = dir_.filePath("body.txt");
    query.saveFieldToFile("picture", blobFile);
    // Field names match regardless of case; the CLOB reads back as UTF-8 text.
    query.saveFieldToFile("BODY", clobFile);
    QFile blob(blobFile);
    ASSERT_TRUE(blob.open(QIODevice::ReadOnly));
    EXPECT_EQ(blob.readAll(), picture);
    QFile clob(clobFile);
    ASSERT_TRUE(clob.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(clob.readAll()), QString::fromUtf8("Grüße\nline two"));
    // Saving into a folder that does not exist throws DbError.
    EXPECT_THROW(query.saveFieldToFile("picture", dir_.filePath("no/such/folder/x")), DbError);
}

}  // namespace
}  // namespace orx::db::testing
