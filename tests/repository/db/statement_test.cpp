/*
 * Tests DbStatement, DbQuery and DbStoredProc against an items table that SetUp creates for each
 * test. Bind names match whatever their case, e.g. set as NAME and read as OUT_PARAM after being
 * declared as out_param. Output binds are declared before execute and read after it. LOB outputs
 * write the caller's content into the locator that a returning clause hands back. Stored
 * procedures are described from the server, so parameter names, types and directions are known
 * before values are set and converted.
 */
#include "db_fixture.h"

#include "repository/db/db_stored_proc.h"

#include <QFile>

namespace orx::db::testing {
namespace {

class StatementTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        execute(*app_, "create table items (id number, name varchar2(30))");
    }
};

TEST_F(StatementTest, OutputBindReturnsTheNewIdentifier) {
    for (const char* name : {"first", "second"}) {
        DbStatement insert(*app_);
        // The two lines form one PL/SQL block. It reads max(id)+1 into the output bind, with nvl
        // giving 1 on an empty table, and reuses that bind in the insert, so the loop expects 1
        // then 2.
        insert.setSql(QStringList{"Begin select nvl(max(id+1),1) into :out_param from items;",
                                  "insert into items values (:out_param, :name); end;"});
        // Declaring the output before execute is what makes outputNumber readable afterwards.
        insert.setOutput("out_param");
        insert.setText("NAME", name);
        insert.execute();
        EXPECT_EQ(insert.outputNumber("OUT_PARAM"), name == QString("first") ? 1 : 2);
    }
    app_->commit();
    EXPECT_EQ(column(*app_, "select id || '=' || name from items order by id"), QStringList({"1=first", "2=second"}));
}

TEST_F(StatementTest, ErrorsCarryTheServersMessageAndNothingChanges) {
    DbStatement statement(*app_);
    statement.setSql("insert into no_such_table values (1)");
    try {
        statement.execute();
        FAIL() << "executed";
    } catch (const DbError& error) {
        EXPECT_EQ(error.code(), 942);
        EXPECT_EQ(error.message(), "ORA-00942: table or view does not exist");
    }
    // Asking for an output that was never declared throws DbError.
    EXPECT_THROW(statement.outputValue("x"), DbError);
}

TEST_F(StatementTest, RowsAffectedCountsChangedRows) {
    execute(*app_, "insert into items values (1, 'a')");
    execute(*app_, "insert into items values (2, 'b')");
    DbStatement update(*app_);
    update.setSql("update items set name = upper(name) where id <= :top");
    update.setInteger("top", 5);
    update.execute();
    // Both rows match id <= 5, so 2 rows count as affected.
    EXPECT_EQ(update.rowsAffected(), 2);
}

TEST_F(StatementTest, OutputLobBindsStoreTheCallersContent) {
    execute(*app_, "create table charts (id number, chart blob, notes clob)");
    // A 4-byte pattern that holds a zero byte, repeated 5000 times, gives 20000 bytes. The zero
    // byte checks that the content is not cut at a NUL.
    const QByteArray picture = QByteArray("BM\x00\x01", 4).repeated(5000);
    DbStatement insert(*app_);
    // The returning clause hands the new empty locator to the output bind, which writes picture
    // into it. The clob below gets the same treatment through an update.
    insert.setSql("Begin insert into charts (id, chart) values (:id, EMPTY_BLOB()) returning chart into :Chart; end;");
    insert.setInteger("id", 7);
    insert.setOutputBlob("Chart", picture);
    insert.execute();
    DbStatement note(*app_);
    note.setSql("Begin update charts set notes = EMPTY_CLOB() where id = :id returning notes into :notes; end;");
    note.setInteger("id", 7);
    note.setOutputClob("notes", "saved chart");
    note.execute();
    app_->commit();

    DbQuery query(*app_);
    query.setSql("select chart, notes from charts where id = 7");
    query.open();
    EXPECT_EQ(query.field("chart").asBytes(), picture);
    EXPECT_EQ(query.field("notes").asText(), "saved chart");
    const QString file = dir_.filePath("saved_chart.bmp");
    // saveFieldToFile must write the blob's bytes unchanged, as the read-back compares.
    query.saveFieldToFile("chart", file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), picture);
}

TEST_F(StatementTest, StoredProcedureIsDescribedAndCalledWithConvertedValues) {
    DbStoredProc enable(*app_, "dbms_output.enable");
    // The description comes from the server. Names come back in upper case, yet setValue accepts
    // them in lower case.
    ASSERT_EQ(enable.parameters().size(), 1u);
    EXPECT_EQ(enable.parameters()[0].name, "BUFFER_SIZE");
    EXPECT_EQ(enable.parameters()[0].type, FieldType::Number);
    EXPECT_TRUE(enable.parameters()[0].hasDefault);
    // The text is converted to the parameter's Number type. Text that is not a number fails with
    // code 1722 already in setValue.
    enable.setValue("buffer_size", FieldValue::text("30000"));
    enable.execute();

    DbStoredProc putLine(*app_, "DBMS_OUTPUT.PUT_LINE");
    EXPECT_EQ(putLine.parameters()[0].type, FieldType::Text);
    for (const FieldValue& value : {FieldValue::number(2.5), FieldValue::text("line two")}) {
        putLine.setValue("A", value);
        putLine.execute();
    }
    // The number 2.5 bound to a Text parameter arrives as '2.5'. takeOutput returns both put_line
    // lines in order.
    EXPECT_EQ(app_->takeOutput(), QStringList({"2.5", "line two"}));
    EXPECT_EQ(errorCode([&] { enable.setValue("buffer_size", FieldValue::text("many")); }), 1722);
    EXPECT_THROW(enable.setValue("no_such_parameter", FieldValue::integer(1)), DbError);
    // Describing a procedure that does not exist fails with code 4043.
    EXPECT_EQ(errorCode([&] { DbStoredProc(*app_, "no_such_proc").parameters(); }), 4043);
}

TEST_F(StatementTest, StoredProcedureOutputParametersAreReadBack) {
    execute(*app_, "create or replace procedure add_item(p_id number, p_name varchar2, p_count out number) is "
                   "begin insert into items values (p_id, p_name); select count(*) into p_count from items; end;");
    DbStoredProc call(*app_, "ADD_ITEM");
    const auto& parameters = call.parameters();
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0].name, "P_ID");
    EXPECT_EQ(parameters[2].direction, BindDirection::Out);
    // The text '41' is converted for the numeric p_id. The out parameter p_count is read back
    // after execute and counts the one inserted row.
    call.setValue("p_id", FieldValue::text("41"));
    call.setValue("P_NAME", FieldValue::text("from proc"));
    call.execute();
    EXPECT_EQ(call.value("p_count").asInteger(), 1);
    EXPECT_EQ(column(*app_, "select id || name from items"), QStringList{"41from proc"});
}

}  // namespace
}  // namespace orx::db::testing
