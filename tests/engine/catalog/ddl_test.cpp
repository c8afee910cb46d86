/*
 * Runs DDL through Catalog as an ordinary developer and checks the results in the SYS dictionary
 * views, in the SQLite schema and in the engine's error codes. SetUp adds the developers APP and
 * SCOTT and opens a separate APP connection with its own Catalog, which TearDown frees before the
 * base fixture closes the rest. parentTable builds DEPT with a primary key. childTable builds EMP
 * with a foreign key to DEPT, a default on HIRED and a check on ID.
 */
#include "catalog_fixture.h"

#include "engine/catalog/connection.h"

namespace orx::engine::testing {
namespace {

class DdlTest : public CatalogFixture {
protected:
    // SCOTT serves as a second user who holds no rights on APP's objects.
    void SetUp() override {
        CatalogFixture::SetUp();
        createDeveloper("APP");
        createDeveloper("SCOTT");
        app_ = sessionAs("APP");
        appCatalog_ = std::make_unique<Catalog>(*app_);
    }
    void TearDown() override {
        appCatalog_.reset();
        app_.reset();
        CatalogFixture::TearDown();
    }

    TableDefinition parentTable() {
        TableDefinition table{.owner = "APP", .name = "DEPT"};
        // The false third field makes NAME NOT NULL, which the dictionary reports as NULLABLE N.
        table.columns = {Column{"ID", parseOracleType("NUMBER(4)")}, Column{"NAME", parseOracleType("VARCHAR2(30)"), false}};
        table.primaryKey = KeyConstraint{"DEPT_PK", {"ID"}};
        return table;
    }

    TableDefinition childTable() {
        TableDefinition table{.owner = "APP", .name = "EMP"};
        table.columns = {Column{"ID", parseOracleType("NUMBER")}, Column{"DEPT_ID", parseOracleType("NUMBER(4)")},
                         Column{"HIRED", parseOracleType("DATE"), true, "45000.5"}};
        // The last field turns on delete cascade, as the alter test shows when deleting the
        // departments empties EMP.
        table.foreignKeys = {ForeignKey{"EMP_DEPT_FK", {"DEPT_ID"}, "APP", "DEPT", {}, true}};
        table.checks = {CheckConstraint{"EMP_ID_CK", "\"ID\" > 0", "id > 0"}};
        return table;
    }

    std::unique_ptr<Connection> app_;
    std::unique_ptr<Catalog> appCatalog_;
};

TEST_F(DdlTest, CreatedTablesShowInTheDictionaryWithOracleTypes) {
    appCatalog_->createTable("APP", parentTable());
    appCatalog_->comment("APP", "APP", "DEPT", "", "Departments");
    EXPECT_EQ(rows(*app_, "SELECT TABLE_NAME, TABLESPACE_NAME, TEMPORARY FROM \"SYS.USER_TABLES\""),
              (std::vector<std::string>{"DEPT|USERS|N"}));
    // ID reports data length 22 and precision 4, while VARCHAR2(30) reports length 30 and no
    // precision; ID is not nullable because it is the primary key.
    EXPECT_EQ(rows(*app_, "SELECT COLUMN_NAME, DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE FROM \"SYS.COLS\" "
                          "ORDER BY COLUMN_ID"),
              (std::vector<std::string>{"ID|NUMBER|22|4|~|N", "NAME|VARCHAR2|30|~|~|N"}));
    EXPECT_EQ(rows(*app_, "SELECT CONSTRAINT_NAME, CONSTRAINT_TYPE FROM \"SYS.USER_CONSTRAINTS\""), (std::vector<std::string>{"DEPT_PK|P"}));
    EXPECT_EQ(rows(*app_, "SELECT COMMENTS FROM \"SYS.USER_TAB_COMMENTS\""), (std::vector<std::string>{"Departments"}));
    EXPECT_EQ(rows(*app_, "SELECT OBJECT_NAME, OBJECT_TYPE, STATUS FROM \"SYS.USER_OBJECTS\""), (std::vector<std::string>{"DEPT|TABLE|VALID"}));
    // The segment size is only checked to be positive, so the exact byte count may change freely;
    // the DBA view is queried as SYS.
    EXPECT_EQ(rows(*db_, "SELECT SEGMENT_NAME, BYTES > 0 FROM \"SYS.DBA_SEGMENTS\" WHERE OWNER = 'APP'"), (std::vector<std::string>{"DEPT|1"}));
    // The SQLite declared types give the engine's storage forms their affinity.
    EXPECT_EQ(rows(*app_, "SELECT name, type FROM pragma_table_info('APP.DEPT')"), (std::vector<std::string>{"ID|NUMERIC", "NAME|TEXT"}));
    // A second create with the same name fails instead of replacing the table.
    EXPECT_EQ(errorCode([&] { appCatalog_->createTable("APP", parentTable()); }), 955);
}

TEST_F(DdlTest, ForeignKeysCascadeAndBlockDrops) {
    appCatalog_->createTable("APP", parentTable());
    appCatalog_->createTable("APP", childTable());
    app_->exec(R"(INSERT INTO "APP.DEPT" VALUES (10, 'SALES'); INSERT INTO "APP.EMP" (ID, DEPT_ID) VALUES (1, 10);)");
    EXPECT_EQ(rows(*app_, R"(SELECT HIRED FROM "APP.EMP")"), (std::vector<std::string>{"45000.5"}));
    // A negative ID breaks the check constraint, and this surfaces as SqliteError instead of an
    // OraError code.
    EXPECT_THROW(app_->exec(R"(INSERT INTO "APP.EMP" (ID, DEPT_ID) VALUES (-1, 10))"), SqliteError);
    // While the child key exists, both a plain drop and a truncate of the parent are refused, each
    // with its own code.
    EXPECT_EQ(errorCode([&] { appCatalog_->dropTable("APP", "APP", "DEPT", false); }), 2449);
    EXPECT_EQ(errorCode([&] { appCatalog_->truncateTable("APP", "APP", "DEPT"); }), 2266);
    // CASCADE CONSTRAINTS removes the foreign key and leaves the child's rows alone.
    appCatalog_->dropTable("APP", "APP", "DEPT", true);
    EXPECT_EQ(rows(*app_, R"(SELECT ID, DEPT_ID FROM "APP.EMP")"), (std::vector<std::string>{"1|10"}));
    EXPECT_EQ(rows(*app_, "SELECT CONSTRAINT_TYPE FROM \"SYS.USER_CONSTRAINTS\" WHERE TABLE_NAME = 'EMP'"), (std::vector<std::string>{"C"}));
    // After the drop, DEPT no longer resolves for select.
    EXPECT_EQ(errorCode([&] { appCatalog_->resolve("APP", std::nullopt, "DEPT", Access::Select); }), 942);
}

TEST_F(DdlTest, AlterTableKeepsRowsAndChildKeys) {
    appCatalog_->createTable("APP", parentTable());
    appCatalog_->createTable("APP", childTable());
    app_->exec(R"(INSERT INTO "APP.DEPT" VALUES (10, 'SALES'); INSERT INTO "APP.EMP" (ID, DEPT_ID) VALUES (1, 10);)");
    // The added column's default 'NYC' fills the existing row, as the join below shows.
    appCatalog_->addColumns("APP", "APP", "DEPT", {Column{"LOC", parseOracleType("VARCHAR2(13)"), false, "'NYC'"}});
    // Adding a column whose name already exists fails, whatever its type.
    EXPECT_EQ(errorCode([&] { appCatalog_->addColumns("APP", "APP", "DEPT", {Column{"LOC", parseOracleType("DATE")}}); }), 1430);
    appCatalog_->modifyColumns("APP", "APP", "DEPT", {ColumnChange{.name = "NAME", .type = parseOracleType("VARCHAR2(60)")}});
    // Altering the parent must not have cascaded into its child.
    EXPECT_EQ(rows(*app_, R"(SELECT D.ID, D.NAME, D.LOC, E.ID FROM "APP.DEPT" D JOIN "APP.EMP" E ON E.DEPT_ID = D.ID)"),
              (std::vector<std::string>{"10|SALES|NYC|1"}));
    EXPECT_EQ(rows(*app_, "SELECT DATA_LENGTH FROM \"SYS.USER_TAB_COLUMNS\" WHERE TABLE_NAME = 'DEPT' AND COLUMN_NAME = 'NAME'"),
              (std::vector<std::string>{"60"}));
    // Dropping HIRED leaves ID and DEPT_ID in their original order.
    appCatalog_->dropColumns("APP", "APP", "EMP", {"HIRED"});
    EXPECT_EQ(rows(*app_, "SELECT name FROM pragma_table_info('APP.EMP')"), (std::vector<std::string>{"ID", "DEPT_ID"}));
    app_->exec(R"(DELETE FROM "APP.DEPT")");
    EXPECT_TRUE(rows(*app_, R"(SELECT * FROM "APP.EMP")").empty());  // ON DELETE CASCADE survived the schema rewrites
    // integrity_check confirms that the rewrites left the SQLite file consistent.
    EXPECT_EQ(rows(*app_, "PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));
    appCatalog_->renameTable("APP", "APP", "EMP", "STAFF");
    // The SYS catalog sees the rename too, with EMP's two remaining columns.
    EXPECT_EQ(catalog_->columns("APP", "STAFF").size(), 2u);
}

TEST_F(DdlTest, IndexesViewsAndSource) {
    appCatalog_->createTable("APP", parentTable());
    app_->exec(R"(INSERT INTO "APP.DEPT" VALUES (10, 'SALES'), (20, 'SALES'))");
    IndexDefinition index{.owner = "APP", .name = "DEPT_NAME_UX", .tableOwner = "APP", .tableName = "DEPT", .keys = {{"NAME"}}, .unique = true};
    // Both rows are named SALES, so a unique index fails; the same index without uniqueness is
    // then accepted.
    EXPECT_EQ(errorCode([&] { appCatalog_->createIndex("APP", index); }), 1452);
    index.unique = false;
    appCatalog_->createIndex("APP", index);
    // The primary key also lists as a unique index of its own.
    EXPECT_EQ(rows(*app_, "SELECT INDEX_NAME, UNIQUENESS FROM \"SYS.USER_INDEXES\" ORDER BY INDEX_NAME"),
              (std::vector<std::string>{"DEPT_NAME_UX|NONUNIQUE", "DEPT_PK|UNIQUE"}));

    const ViewDefinition view{"APP", "DEPT_NAMES", R"(SELECT NAME FROM "APP.DEPT")", "select name from dept",
                              {Column{"NAME", parseOracleType("VARCHAR2(30)")}}};
    appCatalog_->createView("APP", view, false);
    // Without the replace flag a second create fails; with the flag the view is replaced.
    EXPECT_EQ(errorCode([&] { appCatalog_->createView("APP", view, false); }), 955);
    appCatalog_->createView("APP", view, true);
    // USER_VIEWS shows the text as written, not the stored SQL.
    EXPECT_EQ(rows(*app_, "SELECT VIEW_NAME, TEXT FROM \"SYS.USER_VIEWS\""), (std::vector<std::string>{"DEPT_NAMES|select name from dept"}));
    EXPECT_EQ(rows(*app_, R"(SELECT COUNT(*) FROM "APP.DEPT_NAMES")"), (std::vector<std::string>{"2"}));

    // The unit is stored with one compile error, so it lists as INVALID and USER_ERRORS holds that
    // error.
    appCatalog_->storeProgramUnit("APP", ProgramUnit{"APP", "P", ObjectType::Procedure, "PROCEDURE p IS\nBEGIN\n  x;\nEND;\n", false,
                                                     {CompileError{3, 3, "PLS-00201: identifier 'X' must be declared"}}},
                                  false);
    EXPECT_EQ(rows(*app_, "SELECT LINE, TEXT FROM \"SYS.USER_SOURCE\" WHERE NAME = 'P' AND LINE = 3"), (std::vector<std::string>{"3|  x;\n"}));
    EXPECT_EQ(rows(*app_, "SELECT STATUS FROM \"SYS.USER_OBJECTS\" WHERE OBJECT_NAME = 'P'"), (std::vector<std::string>{"INVALID"}));
    EXPECT_EQ(rows(*app_, "SELECT LINE, POSITION, TEXT FROM \"SYS.USER_ERRORS\""),
              (std::vector<std::string>{"3|3|PLS-00201: identifier 'X' must be declared"}));
    // SCOTT may not change the status of APP's unit; SYS may, and marking it valid with no errors
    // empties USER_ERRORS.
    EXPECT_EQ(errorCode([&] { catalog_->setProgramUnitStatus("SCOTT", "APP", "P", ObjectType::Procedure, true, {}); }), 1031);
    catalog_->setProgramUnitStatus("SYS", "APP", "P", ObjectType::Procedure, true, {});
    EXPECT_TRUE(rows(*app_, "SELECT * FROM \"SYS.USER_ERRORS\"").empty());
    appCatalog_->dropProgramUnit("APP", "APP", "P", ObjectType::Procedure);
    // After the drop no source is left, and a second drop reports the unit as missing.
    EXPECT_FALSE(catalog_->programSource("APP", "P", ObjectType::Procedure));
    EXPECT_EQ(errorCode([&] { appCatalog_->dropProgramUnit("APP", "APP", "P", ObjectType::Procedure); }), 4043);
}

TEST_F(DdlTest, SequencesPersistNextvalAndKeepCurrvalPerConnection) {
    // With start 5, step 5 and maximum 15, this connection gets 5 and then 10, the other
    // connection gets 15, and the next call passes the maximum and fails.
    appCatalog_->createSequence("APP", SequenceDefinition{.owner = "APP", .name = "S", .startWith = 5, .incrementBy = 5, .maxValue = 15});
    // currval fails before any nextval has run on this connection.
    EXPECT_EQ(errorCode([&] { appCatalog_->currentValue("APP", "S"); }), 8002);
    EXPECT_EQ(appCatalog_->nextValue("APP", "S"), 5);
    EXPECT_EQ(appCatalog_->nextValue("APP", "S"), 10);
    EXPECT_EQ(appCatalog_->currentValue("APP", "S"), 10);
    auto other = sessionAs("APP");
    Catalog otherCatalog(*other);
    // currval is kept per connection, so the other session has none yet, and APP's stays 10 even
    // after the other session's nextval.
    EXPECT_EQ(errorCode([&] { otherCatalog.currentValue("APP", "S"); }), 8002);
    EXPECT_EQ(otherCatalog.nextValue("APP", "S"), 15);
    EXPECT_EQ(errorCode([&] { otherCatalog.nextValue("APP", "S"); }), 8004);
    EXPECT_EQ(appCatalog_->currentValue("APP", "S"), 10);
    EXPECT_EQ(rows(*app_, "SELECT SEQUENCE_NAME, INCREMENT_BY, MAX_VALUE FROM \"SYS.USER_SEQUENCES\""), (std::vector<std::string>{"S|5|15"}));
    // SCOTT has no access to APP's sequence, so it does not resolve for him.
    EXPECT_EQ(errorCode([&] { catalog_->resolveSequence("SCOTT", "APP", "S"); }), 2289);
    // With cycle on and maximum 2, the values wrap from 2 back to 1; the first value 1 comes from
    // the default start.
    appCatalog_->createSequence("APP", SequenceDefinition{.owner = "APP", .name = "C", .maxValue = 2, .cycle = true});
    std::vector<std::int64_t> cycled;
    for (int i = 0; i < 4; ++i) cycled.push_back(appCatalog_->nextValue("APP", "C"));
    EXPECT_EQ(cycled, (std::vector<std::int64_t>{1, 2, 1, 2}));
}

TEST_F(DdlTest, TemporaryTableRowsArePrivateToEachConnection) {
    // DeleteRows makes a transaction-scoped temporary table, which is listed below with duration
    // SYS$TRANSACTION.
    TableDefinition work{.owner = "APP", .name = "WORK", .columns = {Column{"N", parseOracleType("NUMBER")}},
                         .temporary = TemporaryKind::DeleteRows};
    appCatalog_->createTable("APP", work);
    auto other = sessionAs("APP");
    Catalog otherCatalog(*other);
    // Both connections use the same storage name, yet each sees only its own rows.
    const auto table = quoteIdentifier(appCatalog_->resolve("APP", std::nullopt, "WORK", Access::Insert).storageName);
    otherCatalog.resolve("APP", std::nullopt, "WORK", Access::Select);
    app_->exec("INSERT INTO " + table + " VALUES (1)");
    other->exec("INSERT INTO " + table + " VALUES (2), (3)");
    EXPECT_EQ(rows(*app_, "SELECT N FROM " + table), (std::vector<std::string>{"1"}));
    EXPECT_EQ(rows(*other, "SELECT COUNT(*) FROM " + table), (std::vector<std::string>{"2"}));
    // Clearing the transaction's temporary rows empties the other connection's rows.
    otherCatalog.clearTransactionTemporaryTables();
    EXPECT_TRUE(rows(*other, "SELECT N FROM " + table).empty());
    EXPECT_EQ(rows(*app_, "SELECT TEMPORARY, DURATION FROM \"SYS.USER_TABLES\""), (std::vector<std::string>{"Y|SYS$TRANSACTION"}));
}

TEST_F(DdlTest, BlockedWriterGetsResourceBusyAfterBoundedWait) {
    appCatalog_->createTable("APP", parentTable());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, and the open transaction holds it until
    // COMMIT.
    app_->exec(R"(BEGIN IMMEDIATE; INSERT INTO "APP.DEPT" VALUES (1, 'A'))");
    // The blocked connection waits at most 100 milliseconds for the lock before giving up.
    auto blocked = store_->open("ORCL", ConnectionOptions{std::chrono::milliseconds(100)});
    EXPECT_EQ(errorCode([&] { blocked->exec(R"(INSERT INTO "APP.DEPT" VALUES (2, 'B'))"); }), 54);
    // Catalog writes, such as creating a sequence, hit the same lock and give the same code.
    EXPECT_EQ(errorCode([&] { Catalog(*blocked).createSequence("SYS", SequenceDefinition{.owner = "APP", .name = "Q"}); }), 54);
    app_->exec("COMMIT");
    // Once APP commits, the same insert goes through.
    blocked->exec(R"(INSERT INTO "APP.DEPT" VALUES (2, 'B'))");
}

TEST_F(DdlTest, DdlInsideAnOpenTransactionIsUndoneWithIt) {
    app_->exec("BEGIN");
    appCatalog_->createTable("APP", parentTable());
    // Inside the open transaction the new table is already visible, so a second create fails.
    EXPECT_EQ(errorCode([&] { appCatalog_->createTable("APP", parentTable()); }), 955);
    app_->exec("ROLLBACK");
    // Rolling back undoes the create as well, so DEPT no longer resolves.
    EXPECT_EQ(errorCode([&] { appCatalog_->resolve("APP", std::nullopt, "DEPT", Access::Select); }), 942);
}

TEST_F(DdlTest, DirectoriesAndParametersNeedTheirPrivileges) {
    // APP needs CREATE ANY DIRECTORY before it may create a directory.
    EXPECT_EQ(errorCode([&] { appCatalog_->createDirectory("APP", "DUMPS", "/tmp/dumps", false); }), 1031);
    catalog_->grantSystemPrivilege("SYS", "CREATE ANY DIRECTORY", "APP");
    appCatalog_->createDirectory("APP", "DUMPS", "/tmp/dumps", false);
    EXPECT_EQ(catalog_->directoryPath("DUMPS"), "/tmp/dumps");
    EXPECT_TRUE(catalog_->mayAccessDirectory("APP", "DUMPS", true));
    // The creator may access the directory, while SYSTEM, which was granted nothing, may not.
    EXPECT_FALSE(catalog_->mayAccessDirectory("SYSTEM", "DUMPS", false));
    EXPECT_EQ(rows(*app_, "SELECT DIRECTORY_NAME, DIRECTORY_PATH FROM \"SYS.ALL_DIRECTORIES\""),
              (std::vector<std::string>{"DUMPS|/tmp/dumps"}));
    // Only SYS may set parameters, and parameter names match in any letter case.
    EXPECT_EQ(errorCode([&] { appCatalog_->setParameter("APP", "fixed_date", "2008-01-01"); }), 1031);
    catalog_->setParameter("SYS", "FIXED_DATE", "2008-01-01 10:00:00");
    EXPECT_EQ(catalog_->parameter("fixed_date"), "2008-01-01 10:00:00");
    catalog_->setParameter("SYS", "fixed_date", "NONE");
    // Setting NONE clears the parameter, so it reads back as empty.
    EXPECT_FALSE(catalog_->parameter("fixed_date"));
    // An unknown parameter name is refused.
    EXPECT_EQ(errorCode([&] { catalog_->setParameter("SYS", "no_such_parameter", "1"); }), 2065);
}

}  // namespace
}  // namespace orx::engine::testing
