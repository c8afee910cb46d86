/*
 * Tests oracleErrorFor, which turns a SQLite result code and message into an OraError whose what()
 * starts with the ORA code and text for the same cause. A message already starting with ORA-
 * passes through. Other messages are matched on their text, and the name they carry, such as a
 * column, function or savepoint, is carried into the ORA text. Causes with no closer match become
 * ORA-03001 or an ORA-00600 naming the SQLite code.
 */
#include "engine/catalog/sqlite_errors.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

namespace orx::engine {
namespace {

// Each kind of SQLite refusal becomes the Oracle error for the same cause; whatever has no Oracle
// counterpart never shows SQLite's text.
TEST(SqliteErrors, BecomeOracleErrorsWithoutSqliteTexts) {
    struct Case {
        int code;
        const char* message;
        // Where only the code is given, the rest of the text is left unchecked.
        const char* expected;  // the start of what() of the Oracle error
    };
    // Extended codes such as SQLITE_CONSTRAINT_NOTNULL select their own errors. For
    // main.SCOTT.T.PRICE only the last part, PRICE, is quoted. Sub-select counts decide the case:
    // 3 columns where 2 are expected is too many values, 1 is not enough.
    const Case cases[] = {
        {SQLITE_ERROR, "ORA-01476: divisor is equal to zero", "ORA-01476: divisor is equal to zero"},
        {SQLITE_ERROR, "no such column: main.SCOTT.T.PRICE", "ORA-00904: \"PRICE\": invalid identifier"},
        {SQLITE_ERROR, "no such function: frobnicate", "ORA-00904: \"frobnicate\": invalid identifier"},
        {SQLITE_ERROR, "no such table: main.SCOTT.T", "ORA-00942: table or view does not exist"},
        {SQLITE_ERROR, "no such savepoint: A", "ORA-01086: savepoint 'A' never established"},
        {SQLITE_ERROR, "wrong number of arguments to function substr()", "ORA-00909: invalid number of arguments"},
        {SQLITE_ERROR, "row value misused", "ORA-00920: invalid relational operator"},
        {SQLITE_ERROR, "sub-select returns 3 columns - expected 2", "ORA-00913: too many values"},
        {SQLITE_ERROR, "sub-select returns 1 columns - expected 2", "ORA-00947: not enough values"},
        {SQLITE_ERROR, "IN(...) element has 1 term - expected 2", "ORA-00947: not enough values"},
        {SQLITE_ERROR, "SELECTs to the left and right of UNION do not have the same number of result columns",
         "ORA-01789"},
        {SQLITE_ERROR, "misuse of aggregate function max()", "ORA-00934: group function is not allowed here"},
        {SQLITE_ERROR, "1st ORDER BY term out of range - should be between 1 and 1", "ORA-01785"},
        {SQLITE_ERROR, "ambiguous column name: ID", "ORA-00918: column ambiguously defined"},
        {SQLITE_ERROR, "near \"(\": syntax error", "ORA-00933: SQL command not properly ended"},
        {SQLITE_ERROR, "Expression tree is too large (maximum depth 1000)", "ORA-03001"},
        {SQLITE_ERROR, "table \"SCOTT.CC1\" already exists", "ORA-00955"},
        {SQLITE_ERROR, "no such window: w", "ORA-03001: unimplemented feature"},
        {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: SCOTT.T.A", "ORA-01400: cannot insert NULL into (SCOTT.T.A)"},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: SCOTT.T.A", "ORA-00001: unique constraint violated"},
        {SQLITE_BUSY, "database is locked", "ORA-00054"},
        {SQLITE_CORRUPT, "database disk image is malformed", "ORA-01578: ORACLE data block corrupted"},
        {SQLITE_NOTADB, "file is not a database", "ORA-01578"},
        {SQLITE_FULL, "database or disk is full", "ORA-01114"},
        {SQLITE_MISUSE, "bad parameter or other API misuse", "ORA-00600: internal error code, arguments: [sqlite 21]"},
    };
    // Only a prefix as long as the expected text is compared. Messages are searched for only when
    // they are SQLite's own, since an ORA- message is meant to appear.
    for (const Case& c : cases) {
        const std::string text = oracleErrorFor(c.code, c.message).what();
        EXPECT_EQ(text.substr(0, std::string(c.expected).size()), c.expected) << c.message << " gave " << text;
        if (!std::string(c.message).starts_with("ORA-")) {
            EXPECT_EQ(text.find(c.message), std::string::npos) << "SQLite's text shown: " << text;
        }
    }
}

}  // namespace
}  // namespace orx::engine
