/*
 * Runs the repository's own SQL and PL/SQL statements, with their binds, against the tables made
 * by the creation script in the source tree. SetUp splits that script into single statements and
 * runs them all as scott, so each test starts from an installed repository. The execute helper
 * prepares a statement, binds the values in order, runs it and hands back the cursor, so tests can
 * read output binds or rows afterwards. The Bind factories cover the three usual shapes: numeric
 * output, text input and numeric input. The tests cover id assignment through output binds,
 * inserts by position, joins, LOB columns, dates and the upgrade path.
 */
#include "engine_fixture.h"

#include <fstream>
#include <sstream>

namespace orx::engine::testing {
namespace {

// The repository's own statements, as the viewer and the service send them, against the tables the
// shipped creation script makes.
class RepositoryStatements : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // ORX_SOURCE_DIR must be defined when the tests are built. If the file cannot be opened,
        // scriptStatements returns nothing, and later table lookups fail.
        run(*scott, scriptStatements(std::string(ORX_SOURCE_DIR) + "/share/SQL/ORXTabs.sql"));
    }

    // Statements of a DDL-only script: REM lines dropped, each statement ended by ";".
    static std::vector<std::string> scriptStatements(const std::string& path) {
        std::ifstream in(path);
        std::string line;
        std::string current;
        std::vector<std::string> statements;
        while (std::getline(in, line)) {
            // rfind with position 0 checks for a "REM" prefix only.
            if (line.rfind("REM", 0) == 0) continue;
            current += line + "\n";
            if (!line.empty() && line.back() == ';') {
                // Erasing from the last ';' also removes the newline after it, so "create table x
                // (a number);\n" becomes "create table x (a number)".
                current.erase(current.find_last_of(';'));
                statements.push_back(current);
                current.clear();
            }
        }
        return statements;
    }

    // Type defaults to Null and direction to In, so a brace-initialised Bind with three members is
    // a text or number input.
    struct Bind {
        std::string name;
        Value value;
        ValueType type = ValueType::Null;
        BindDirection direction = BindDirection::In;
    };

    // Binds are applied in list order before one execute, and the cursor is returned so callers
    // can read bindValue or fetch rows.
    std::unique_ptr<Cursor> execute(const std::string& text, const std::vector<Bind>& binds) {
        auto cursor = scott->prepare(text);
        for (const Bind& b : binds) cursor->setBind(b.name, b.value, b.type, b.direction);
        cursor->execute();
        return cursor;
    }

    // An output bind always starts as an empty Number, the shape the repository uses for new ids
    // that come back from max(id+1).
    static Bind out(const std::string& name) { return {name, Value(), ValueType::Number, BindDirection::Out}; }
    static Bind text(const std::string& name, const std::string& v) { return {name, Value::text(v), ValueType::Text}; }
    static Bind number(const std::string& name, double v) { return {name, Value::number(v), ValueType::Number}; }
};

TEST_F(RepositoryStatements, CreationScriptMakesTheInstalledRepository) {
    EXPECT_EQ(scalar(*scott, "select Count(*) From User_Tables Where Table_Name = 'WORX_REPORTS'"), "1");
    // Thirteen tables are expected to match either the ORX prefix or the report table.
    EXPECT_EQ(scalar(*scott, "select count(*) from user_tables where table_name like 'ORX%' or table_name = 'WORX_REPORTS'"), "13");
    auto cursor = scott->prepare("select count(1) from user_tables where table_name = :tname");
    // The name is bound as "TNAME" while the statement says ":tname", so bind names are matched
    // without regard to case.
    cursor->setBind("TNAME", Value::text("WORX_REPORTS"), ValueType::Text);
    cursor->execute();
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).asText(), "1");
}

TEST_F(RepositoryStatements, NewIdentifiersComeBackThroughTheOutputBind) {
    const std::string insert =
        "Begin\n select nvl(max(id+1),1) into :out_param from orx_services;\n"
        " Insert Into orx_services (id,  name,  descr) Values ( :out_param, :name, :descr); end;";
    // Each pass selects nvl(max(id+1),1) into the output bind and inserts with the same bind, so
    // the empty table gives 1, then 2, then 3.
    for (int expected = 1; expected <= 3; ++expected) {
        auto cursor = execute(insert, {out("out_param"), text("name", "SVC" + std::to_string(expected)), text("descr", "")});
        // Read back as "OUT_PARAM" after being set as "out_param", which again matches bind names
        // without regard to case.
        EXPECT_EQ(cursor->bindValue("OUT_PARAM").asText(), std::to_string(expected));
    }
    scott->commit();
    EXPECT_EQ(scalar(*scott, "select name from orx_services where id = 3"), "SVC3");
    EXPECT_EQ(scalar(*scott, "select nvl(descr, 'no description') from orx_services where id = 1"), "no description");
}

TEST_F(RepositoryStatements, DatabaseRegistryInsertsByColumnPosition) {
    // The insert has no column list, so its eleven binds must follow the table's column order.
    const std::string insert = std::string("Begin Insert into ORX_DB_LIST values (:dbid, :inst_num, :db_name, :version,") +
                               " :host_name, :user_name, :password, :conn_str , :awr, :awr_user, :awr_pwd ); end;";
    execute(insert, {number("dbid", 1234567), number("inst_num", 1), text("db_name", "DB102"), text("version", "10.2."),
                     text("host_name", "dbhost"), text("user_name", "PERFSTAT"), text("password", "c2VjcmV0"),
                     text("conn_str", "DB102"), text("awr", "B"), text("awr_user", "SYS"), text("awr_pwd", "")});
    // user_name and password are bound as empty Text values, which store NULL, so the later select
    // shows "<null>" for user_name.
    execute(std::string("Begin Update ORX_DB_LIST set ") + " user_name = :user_name, password = :password, awr = :awr, awr_user = :awr_user, awr_pwd = :awr_pwd " +
                "  where dbid = :dbid; end;",
            {{"user_name", Value(), ValueType::Text}, {"password", Value(), ValueType::Text}, text("awr", "Y"),
             text("awr_user", "SYSTEM"), text("awr_pwd", "x"), number("dbid", 1234567)});
    scott->commit();
    EXPECT_EQ(rows(*scott, "select db_name, version, user_name, awr, awr_user from ORX_DB_LIST where awr <> 'N' order by db_name asc"),
              (std::vector<std::vector<std::string>>{{"DB102", "10.2.", "<null>", "Y", "SYSTEM"}}));
    // The only row was updated to 'Y', so no row remains with another awr value.
    EXPECT_EQ(scalar(*scott, "select count(1) from ORX_DB_LIST where awr <> 'Y'"), "0");
    execute("Begin Delete from ORX_DB_LIST where dbid = :dbid; end;", {number("dbid", 1234567)});
    EXPECT_EQ(scalar(*scott, "select count(*) from ORX_DB_LIST"), "0");
}

TEST_F(RepositoryStatements, AlertCountJoinsHistoryToProperties) {
    // Only the definition with dbid 42 and inst_num 1 matches the binds, and two of its three
    // history rows have status 'N', giving 2.
    run(*scott, {"insert into orx_alert_def (id, dbid, inst_num, awr) values (1, 42, 1, 'N')",
                 "insert into orx_alert_history (id, stat_id, status) values (1, 1, 'N')",
                 "insert into orx_alert_history (id, stat_id, status) values (2, 1, 'Y')",
                 "insert into orx_alert_history (id, stat_id, status) values (3, 1, 'N')"});
    auto cursor = scott->prepare(std::string("select nvl(count(h.id),0) from ORX_ALERT_HISTORY h, ORX_ALERT_DEF a where ") +
                                 "h.stat_id = a.id and a.dbid = :dbid and a.inst_num = :inst_num and h.status = 'N' ");
    // Lower-case bind names and integer values are used here, in the form the service sends them.
    cursor->setBind("dbid", Value::integer(42), ValueType::Number);
    cursor->setBind("inst_num", Value::integer(1), ValueType::Number);
    cursor->execute();
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).asText(), "2");
}

TEST_F(RepositoryStatements, IntervalShortcutBlockReturnsItsResult) {
    // Snapshots 10 and 11 belong to dbid 7 and are earlier than sysdate, while 12 belongs to dbid
    // 8. The block should therefore find a maximum of 11.
    run(*scott, {"create table snaps (snap_id number, dbid number, instance_number number, snap_time date)",
                 "insert into snaps values (10, 7, 1, sysdate - 2)", "insert into snaps values (11, 7, 1, sysdate - 1)",
                 "insert into snaps values (12, 8, 1, sysdate)"});
    const std::string block = "Declare\n     v_snapId NUMBER := -1;  \nBegin\n     Select nvl(max(snap_id),0) Into v_snapId From snaps\n"
                              "     Where DbId = :pi_dbid and Instance_Number = :pi_inst_num and snap_time < sysdate;\n\n"
                              "     :v_Result := v_snapId;\nEnd;";
    // The output bind starts at -1, so reading 11 shows the block's assignment to :v_Result
    // replaced it.
    auto cursor = execute(block, {number("pi_dbid", 7), number("pi_inst_num", 1), {"v_Result", Value::integer(-1), ValueType::Number, BindDirection::Out}});
    // Read as "v_result" after being set as "v_Result".
    EXPECT_EQ(cursor->bindValue("v_result").asText(), "11");
}

TEST_F(RepositoryStatements, SavedChartAndReportStoreTheCallersLob) {
    // The bytes include 0 and 255, so the round trip checks raw bytes and not text.
    const std::vector<std::uint8_t> picture = {'B', 'M', 0, 1, 2, 255};
    const std::string chartBlock =
        "Begin\n select nvl(max(id+1),1) into :out_param from orx_saved_charts;\n"
        " insert into orx_saved_charts (id, name, saved, chart, descr)\n"
        " values (:out_param, :name, :saved, EMPTY_BLOB() , :descr);\n\n"
        " update orx_saved_charts Set Chart = EMPTY_BLOB() Where Id = :out_param\n Returning Chart Into :Chart;\nend;";
    // The Chart output bind carries the caller's bytes. The block inserts an empty BLOB and then
    // returns the column into that bind, and the test expects the stored column to hold the
    // caller's bytes.
    auto chart = execute(chartBlock, {out("out_param"), text("name", "cpu"), {"saved", Value::date(45000.5), ValueType::Date},
                                      text("descr", "a chart"), {"Chart", Value::blob(picture), ValueType::Blob, BindDirection::Out}});
    // The saved charts table starts empty, so the first chart gets id 1.
    EXPECT_EQ(chart->bindValue("out_param").asText(), "1");
    const std::string reportBlock =
        "Begin\n select nvl(max(id+1),1) into :out_param from orx_saved_reps;\n"
        " insert into orx_saved_reps (id, name, saved, report, descr)\n"
        " values (:out_param, :name, :saved, EMPTY_CLOB() , :descr);\n\n"
        " update orx_saved_reps Set Report = EMPTY_CLOB() Where Id = :out_param\n Returning Report Into :Report;\nend;";
    execute(reportBlock, {out("out_param"), text("name", "top waits"), {"saved", Value::date(45000.5), ValueType::Date},
                          text("descr", ""), {"Report", Value::clob("<html>waits</html>"), ValueType::Clob, BindDirection::Out}});
    scott->commit();
    auto read = scott->prepare("select chart, saved from orx_saved_charts where id = 1");
    read->execute();
    ASSERT_TRUE(read->next());
    EXPECT_EQ(read->value(0).asBytes(), picture);
    // The date read back must equal the bound serial value exactly, including the half day.
    EXPECT_EQ(read->value(1), Value::date(45000.5));
    EXPECT_EQ(scalar(*scott, "select report from orx_saved_reps where id = 1"), "<html>waits</html>");
}

TEST_F(RepositoryStatements, ScheduleRowsKeepTheirDatesAndInterval) {
    const std::string insert =
        "Begin\n select nvl(max(id+1),1) into :out_param from orx_sched;\n"
        " Insert Into orx_sched(id,stat_id,next_date,interval,active,kind,weekdays,from_tm,to_tm,\n"
        " weekcnt, daycnt, step, printer, print_active, file_name, save_file, awr) Values \n"
        " (:out_param, :stat_id, :next_date, :interval, :active, :kind, :weekdays, :from_tm, :to_tm, \n"
        "  :weekcnt, :daycnt, :step, :printer, :print_active, :file_name, :save_file, :awr ); end; ";
    // Dates are bound as day numbers whose fraction is the time of day: 45366.25 is read back as
    // 2024-03-15 06:00, and 0.375 of a day is 09:00. The interval column is plain text and is
    // stored without being evaluated.
    execute(insert, {out("out_param"), number("stat_id", 5), {"next_date", Value::date(45366.25), ValueType::Date},
                     text("interval", "sysdate + 1"), text("active", "Y"), number("kind", 1), text("weekdays", "1111100"),
                     {"from_tm", Value::date(0.375), ValueType::Date}, {"to_tm", Value::date(0.75), ValueType::Date},
                     number("weekcnt", 0), number("daycnt", 0), number("step", 1), text("printer", ""),
                     text("print_active", "N"), text("file_name", ""), text("save_file", "N"), text("awr", "N")});
    EXPECT_EQ(rows(*scott, "select to_char(next_date, 'yyyy-mm-dd hh24:mi'), interval, to_char(from_tm, 'hh24:mi') from orx_sched"),
              (std::vector<std::vector<std::string>>{{"2024-03-15 06:00", "sysdate + 1", "09:00"}}));
    // Adding one day, 45367.25, moves next_date to 16.03.2024.
    execute("Begin Update orx_sched Set next_date = :nd where id = :id; end;",
            {{"nd", Value::date(45367.25), ValueType::Date}, number("id", 1)});
    EXPECT_EQ(scalar(*scott, "select to_char(next_date, 'dd.mm.yyyy') from orx_sched where id = 1"), "16.03.2024");
}

TEST_F(RepositoryStatements, UpgradeAddsTheKindFlagOnce) {
    // Recreates the two tables in their older shape, removes awr from four others and leaves one
    // old report row. The upgrade statements below then run against a repository that predates the
    // flag.
    run(*scott, {"drop table ORX_DB_LIST cascade constraints", "drop table WORX_REPORTS cascade constraints",
                 "create table ORX_DB_LIST (dbid number, inst_num number, db_name varchar2(30), version varchar2(20), host_name varchar2(64), user_name varchar2(30), password varchar2(300), conn_str varchar2(1000))",
                 "create table WORX_REPORTS (id number, rep_id number, src_id number, category varchar2(200), version varchar2(20), title varchar2(300), query varchar2(4000), query1 varchar2(4000), seq number, descr varchar2(4000))",
                 "alter table ORX_ALERT_DEF drop column awr", "alter table ORX_BASELINES drop column awr",
                 "alter table ORX_SCHED drop column awr", "alter table ORX_STORED_SNAP_RANGES drop column awr",
                 "insert into WORX_REPORTS (id, title) values (2, 'old report')", "commit"});
    auto probe = scott->prepare("select * from WORX_REPORTS");
    const auto& before = probe->describe();
    // Before the upgrade, the report table must have no AWR column.
    EXPECT_TRUE(std::none_of(before.begin(), before.end(), [](const auto& c) { return c.name == "AWR"; }));
    // The upgrade adds the columns and then sets every existing row's flag to 'N' in separate
    // blocks, one for each table.
    run(*scott, {"alter table ORX_DB_LIST add AWR VARCHAR2(1)", "alter table ORX_DB_LIST add AWR_USER VARCHAR2(100)",
                 "alter table ORX_DB_LIST add AWR_PWD VARCHAR2(300)", "alter table ORX_ALERT_DEF add AWR VARCHAR2(1)",
                 "alter table ORX_BASELINES add AWR VARCHAR2(1)", "alter table ORX_SCHED add AWR VARCHAR2(1)",
                 "alter table ORX_STORED_SNAP_RANGES add AWR VARCHAR2(1)", "alter table WORX_REPORTS add AWR VARCHAR2(1)",
                 "Begin\nUpdate ORX_DB_LIST Set Awr = 'N';\nend;", "Begin\nUpdate ORX_ALERT_DEF Set Awr = 'N';\nend;",
                 "Begin\nUpdate ORX_BASELINES Set Awr = 'N';\nend;", "Begin\nUpdate ORX_SCHED Set Awr = 'N';\nend;",
                 "Begin\nUpdate  ORX_STORED_SNAP_RANGES Set Awr = 'N';\nend;", "Begin\nUpdate WORX_REPORTS Set Awr = 'N';\nend;"});
    scott->commit();
    auto after = scott->prepare("select * from WORX_REPORTS");
    const auto& columns = after->describe();
    // An added column is placed last in the described column list.
    EXPECT_EQ(columns.back().name, "AWR");
    EXPECT_EQ(scalar(*scott, "select awr from WORX_REPORTS where id = 2"), "N");
    // Adding the column a second time fails with 1430, so running the upgrade twice cannot add the
    // column again.
    EXPECT_EQ(oraCode([&] { run(*scott, {"alter table WORX_REPORTS add AWR VARCHAR2(1)"}); }), 1430);
}

}  // namespace
}  // namespace orx::engine::testing
