/*
 * Builds the list of data-dictionary views the catalog defines. Each entry pairs a view name and a
 * second name (the public synonym for v$ views) with typed columns parsed from Oracle-style column
 * text, and with a SQLite SELECT over the orx$ catalog tables and the orx_ session functions. Most
 * object views come from one base query through addFamily, which derives the DBA_, ALL_ and USER_
 * variants. Security, storage and v$ views are written out one by one. dictionaryViews calls the
 * four groups in turn and then appends TABS and COLS as copies of views already built, so the
 * group order matters.
 */
#include "engine/catalog/dictionary_view_definitions.h"

#include "engine/catalog/connection.h"

#include <algorithm>
#include <utility>

namespace orx::engine {
namespace {

// "OWNER VARCHAR2(30), BYTES NUMBER" -> typed columns; commas inside parentheses belong to the type.
std::vector<Column> columnsOf(const std::string& text) {
    std::vector<Column> columns;
    int depth = 0;
    std::string item;
    // Splits one item at the first space after its leading blanks: " BYTES NUMBER" gives the name
    // BYTES and the type text NUMBER for parseOracleType. Each item therefore needs a name,
    // exactly one space, then the type.
    const auto finish = [&] {
        const auto start = item.find_first_not_of(' ');
        const auto space = item.find(' ', start);
        columns.push_back(Column{item.substr(start, space - start), parseOracleType(item.substr(space + 1)), true, std::nullopt});
        item.clear();
    };
    for (const char c : text) {
        // Depth counts open parentheses, so the comma in a type such as NUMBER(10,2) stays inside
        // the item instead of ending it.
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == ',' && depth == 0)
            finish();
        else
            item += c;
    }
    // The last item has no trailing comma, so it is finished after the loop.
    finish();
    return columns;
}

// Lists the columns from index from onward, each qualified with the CTE alias b. For [OWNER,
// TABLE_NAME] with from = 1, the result is b. followed by the quoted TABLE_NAME.
std::string selectList(const std::vector<Column>& columns, std::size_t from) {
    std::string list;
    for (std::size_t i = from; i < columns.size(); ++i) list += (list.empty() ? "b." : ", b.") + quoteIdentifier(columns[i].name);
    return list;
}

// Views by audience over one base query whose first column is the owner:
// DBA_ sees every row, ALL_ the rows of objects the session user may see, USER_ its own rows
// (without the owner column unless Oracle keeps it there).
struct Family {
    std::string suffix;
    // Oracle column text in the form columnsOf reads. Its first column must be the owner. Its
    // count must match the base query's select list, since both feed the CTE's column list.
    std::string columns;
    // Unfiltered SELECT over the catalog tables. Each variant adds its own WHERE on the CTE b.
    std::string base;
    std::string nameColumn;  // the object's name, for ALL_ visibility
    // Which variants addFamily emits. Positional initializers set them in this order, so {...,
    // "NAME", false} turns off only USER_.
    bool user = true, all = true, dba = true;
    // Read only for the USER_ view; when set, its rows keep the owner column, as USER_CONSTRAINTS
    // does.
    bool userKeepsOwner = false;
};

// Emits up to three views over one shared CTE. For TABLES this gives DBA_TABLES with all 12
// columns, ALL_TABLES filtered through orx$visible_objects, and USER_TABLES with the 11 columns
// after OWNER and only the session user's rows.
void addFamily(std::vector<DictionaryView>& views, const Family& family) {
    const std::vector<Column> columns = columnsOf(family.columns);
    // Owner reference used by the ALL_ and USER_ filters; it is always the first parsed column.
    const std::string owner = "b." + quoteIdentifier(columns.front().name);
    // The base query's columns take Oracle's names through the CTE's column list.
    std::string names;
    for (const Column& column : columns) names += (names.empty() ? "" : ", ") + quoteIdentifier(column.name);
    const std::string with = "WITH b(" + names + ") AS (" + family.base + ") SELECT ";
    // The DBA_ view applies no filter and gets false in its last field, while the ALL_ and USER_
    // views pass true.
    if (family.dba) views.push_back({"DBA_" + family.suffix, "DBA_" + family.suffix, columns, with + selectList(columns, 0) + " FROM b", false});
    // ALL_ keeps a row when orx$visible_objects lists its owner and the name in nameColumn.
    // Column-level views such as TAB_COLUMNS therefore follow the visibility of their table.
    if (family.all)
        views.push_back({"ALL_" + family.suffix, "ALL_" + family.suffix, columns,
                         with + selectList(columns, 0) + " FROM b WHERE EXISTS (SELECT 1 FROM orx$visible_objects v WHERE v.owner = " +
                             owner + " AND v.name = b." + quoteIdentifier(family.nameColumn) + ")",
                         true});
    if (family.user) {
        // Starting at index 1 drops the owner from both the column vector and the select list, so
        // the two stay the same length.
        const std::size_t first = family.userKeepsOwner ? 0 : 1;
        // Before a logon orx_session_user() is NULL, so this equality is never true and USER_
        // views return no rows.
        views.push_back({"USER_" + family.suffix, "USER_" + family.suffix, std::vector<Column>(columns.begin() + static_cast<long>(first), columns.end()),
                         with + selectList(columns, first) + " FROM b WHERE " + owner + " = orx_session_user()", true});
    }
}

// The select is used as written, the name fills both name fields, and everyone sets the last
// field.
void addView(std::vector<DictionaryView>& views, const std::string& name, const std::string& columns, const std::string& select, bool everyone) {
    views.push_back({name, name, columnsOf(columns), select, everyone});
}

// v$ views: SYS.V_$NAME reached through the public synonym V$NAME.
void addDynamicView(std::vector<DictionaryView>& views, const std::string& name, const std::string& columns, const std::string& select) {
    // v$ views always get false in the last field.
    views.push_back({"V_$" + name, "V$" + name, columnsOf(columns), select, false});
}

// Day number to Oracle's user_objects.timestamp text.
constexpr const char* timestampText = "strftime('%Y-%m-%d:%H:%M:%S', (o.last_ddl - 25569) * 86400, 'unixepoch')";

// Registers the object families in order. The trailing booleans of some entries follow Family's
// field order, so DIRECTORIES has no USER_ view. SEGMENTS has no ALL_ view; its BLOCKS rounds
// bytes up to 8192-byte blocks (10000 bytes give 2 under integer division), and temporary tables
// get no segment.
void addObjectViews(std::vector<DictionaryView>& views) {
    // Temporary tables report no tablespace. DURATION maps on_commit PRESERVE to SYS$SESSION and
    // DELETE to SYS$TRANSACTION, and any other value to NULL.
    addFamily(views, {"TABLES",
                      "OWNER VARCHAR2(30), TABLE_NAME VARCHAR2(30), TABLESPACE_NAME VARCHAR2(30), STATUS VARCHAR2(8), NUM_ROWS NUMBER, "
                      "BLOCKS NUMBER, AVG_ROW_LEN NUMBER, LAST_ANALYZED DATE, LOGGING VARCHAR2(3), PARTITIONED VARCHAR2(3), "
                      "TEMPORARY VARCHAR2(1), DURATION VARCHAR2(15)",
                      "SELECT o.owner, o.name, CASE o.temporary WHEN 'Y' THEN NULL ELSE o.tablespace END, 'VALID', NULL, NULL, NULL, NULL, "
                      "'YES', 'NO', o.temporary, CASE o.on_commit WHEN 'PRESERVE' THEN 'SYS$SESSION' WHEN 'DELETE' THEN 'SYS$TRANSACTION' END "
                      "FROM orx$objects o WHERE o.type = 'TABLE'",
                      "TABLE_NAME"});
    // CHAR_LENGTH repeats data_length only for the four character types and is 0 for every other
    // type. DEFAULT_LENGTH is the length of the default's text.
    addFamily(views, {"TAB_COLUMNS",
                      "OWNER VARCHAR2(30), TABLE_NAME VARCHAR2(30), COLUMN_NAME VARCHAR2(30), DATA_TYPE VARCHAR2(106), "
                      "DATA_LENGTH NUMBER, DATA_PRECISION NUMBER, DATA_SCALE NUMBER, NULLABLE VARCHAR2(1), COLUMN_ID NUMBER, "
                      "DEFAULT_LENGTH NUMBER, DATA_DEFAULT LONG, CHAR_LENGTH NUMBER",
                      "SELECT owner, table_name, column_name, data_type, data_length, data_precision, data_scale, nullable, column_id, "
                      "length(data_default), data_default, CASE WHEN data_type IN ('VARCHAR2', 'CHAR', 'NVARCHAR2', 'NCHAR') "
                      "THEN data_length ELSE 0 END FROM orx$columns",
                      "TABLE_NAME"});
    // Only tables and indexes get a DATA_OBJECT_ID, equal to their object_id. SUBOBJECT_NAME is
    // always NULL, and GENERATED and SECONDARY are always N.
    addFamily(views, {"OBJECTS",
                      "OWNER VARCHAR2(30), OBJECT_NAME VARCHAR2(128), SUBOBJECT_NAME VARCHAR2(30), OBJECT_ID NUMBER, "
                      "DATA_OBJECT_ID NUMBER, OBJECT_TYPE VARCHAR2(19), CREATED DATE, LAST_DDL_TIME DATE, TIMESTAMP VARCHAR2(19), "
                      "STATUS VARCHAR2(7), TEMPORARY VARCHAR2(1), GENERATED VARCHAR2(1), SECONDARY VARCHAR2(1)",
                      std::string("SELECT o.owner, o.name, NULL, o.object_id, CASE WHEN o.type IN ('TABLE', 'INDEX') THEN o.object_id END, "
                                  "o.type, o.created, o.last_ddl, ") +
                          timestampText + ", o.status, o.temporary, 'N', 'N' FROM orx$objects o",
                      "OBJECT_NAME"});
    addFamily(views, {"SOURCE", "OWNER VARCHAR2(30), NAME VARCHAR2(30), TYPE VARCHAR2(12), LINE NUMBER, TEXT VARCHAR2(4000)",
                      "SELECT owner, name, type, line, text FROM orx$source", "NAME"});
    // Every stored error is reported with ATTRIBUTE ERROR and MESSAGE_NUMBER 0.
    addFamily(views, {"ERRORS",
                      "OWNER VARCHAR2(30), NAME VARCHAR2(30), TYPE VARCHAR2(12), SEQUENCE NUMBER, LINE NUMBER, POSITION NUMBER, "
                      "TEXT VARCHAR2(4000), ATTRIBUTE VARCHAR2(9), MESSAGE_NUMBER NUMBER",
                      "SELECT owner, name, type, sequence, line, position, text, 'ERROR', 0 FROM orx$errors", "NAME"});
    addFamily(views, {"VIEWS", "OWNER VARCHAR2(30), VIEW_NAME VARCHAR2(30), TEXT_LENGTH NUMBER, TEXT LONG",
                      "SELECT owner, name, length(text), text FROM orx$views", "VIEW_NAME"});
    addFamily(views, {"SYNONYMS", "OWNER VARCHAR2(30), SYNONYM_NAME VARCHAR2(30), TABLE_OWNER VARCHAR2(30), TABLE_NAME VARCHAR2(30), DB_LINK VARCHAR2(128)",
                      "SELECT owner, name, table_owner, table_name, NULL FROM orx$synonyms", "SYNONYM_NAME"});
    // ORDER_FLAG is always N; the other columns come straight from orx$sequences.
    addFamily(views, {"SEQUENCES",
                      "SEQUENCE_OWNER VARCHAR2(30), SEQUENCE_NAME VARCHAR2(30), MIN_VALUE NUMBER, MAX_VALUE NUMBER, INCREMENT_BY NUMBER, "
                      "CYCLE_FLAG VARCHAR2(1), ORDER_FLAG VARCHAR2(1), CACHE_SIZE NUMBER, LAST_NUMBER NUMBER",
                      "SELECT owner, name, min_value, max_value, increment_by, cycle_flag, 'N', cache_size, last_number FROM orx$sequences",
                      "SEQUENCE_NAME"});
    // Primary and unique keys are enforced through indexes in Oracle, so they are listed as such.
    addFamily(views, {"INDEXES",
                      "OWNER VARCHAR2(30), INDEX_NAME VARCHAR2(30), INDEX_TYPE VARCHAR2(27), TABLE_OWNER VARCHAR2(30), "
                      "TABLE_NAME VARCHAR2(30), TABLE_TYPE VARCHAR2(11), UNIQUENESS VARCHAR2(9), TABLESPACE_NAME VARCHAR2(30), STATUS VARCHAR2(8)",
                      "SELECT owner, index_name, 'NORMAL', table_owner, table_name, 'TABLE', uniqueness, tablespace, 'VALID' FROM orx$indexes "
                      "UNION ALL SELECT c.owner, c.constraint_name, 'NORMAL', c.owner, c.table_name, 'TABLE', 'UNIQUE', o.tablespace, 'VALID' "
                      "FROM orx$constraints c JOIN orx$objects o ON o.owner = c.owner AND o.name = c.table_name AND o.type = 'TABLE' "
                      "WHERE c.constraint_type IN ('P', 'U')",
                      "TABLE_NAME"});
    // Columns of constraint-backed indexes come from orx$cons_columns and are always ASC. They
    // match the rows INDEXES adds for primary and unique keys.
    addFamily(views, {"IND_COLUMNS",
                      "INDEX_OWNER VARCHAR2(30), INDEX_NAME VARCHAR2(30), TABLE_OWNER VARCHAR2(30), TABLE_NAME VARCHAR2(30), "
                      "COLUMN_NAME VARCHAR2(4000), COLUMN_POSITION NUMBER, DESCEND VARCHAR2(4)",
                      "SELECT i.owner, i.index_name, i.table_owner, i.table_name, ic.column_name, ic.column_position, ic.descend "
                      "FROM orx$indexes i JOIN orx$ind_columns ic ON ic.index_owner = i.owner AND ic.index_name = i.index_name "
                      "UNION ALL SELECT c.owner, c.constraint_name, c.owner, c.table_name, cc.column_name, cc.position, 'ASC' "
                      "FROM orx$constraints c JOIN orx$cons_columns cc ON cc.owner = c.owner AND cc.constraint_name = c.constraint_name "
                      "WHERE c.constraint_type IN ('P', 'U')",
                      "TABLE_NAME"});
    // A name of the form SYS_C followed by a digit counts as generated; GLOB is case-sensitive.
    // INDEX_NAME is the constraint's own name for P and U, the same name INDEXES lists. The four
    // trailing trues keep every variant and keep OWNER in USER_CONSTRAINTS.
    addFamily(views, {"CONSTRAINTS",
                      "OWNER VARCHAR2(30), CONSTRAINT_NAME VARCHAR2(30), CONSTRAINT_TYPE VARCHAR2(1), TABLE_NAME VARCHAR2(30), "
                      "SEARCH_CONDITION LONG, R_OWNER VARCHAR2(30), R_CONSTRAINT_NAME VARCHAR2(30), DELETE_RULE VARCHAR2(9), "
                      "STATUS VARCHAR2(8), DEFERRABLE VARCHAR2(14), DEFERRED VARCHAR2(9), VALIDATED VARCHAR2(13), GENERATED VARCHAR2(14), "
                      "INDEX_NAME VARCHAR2(30)",
                      "SELECT owner, constraint_name, constraint_type, table_name, search_condition, r_owner, r_constraint_name, delete_rule, "
                      "status, 'NOT DEFERRABLE', 'IMMEDIATE', 'VALIDATED', "
                      "CASE WHEN constraint_name GLOB 'SYS_C[0-9]*' THEN 'GENERATED NAME' ELSE 'USER NAME' END, "
                      "CASE WHEN constraint_type IN ('P', 'U') THEN constraint_name END FROM orx$constraints",
                      "TABLE_NAME", true, true, true, true});
    // The trailing trues also keep OWNER in USER_CONS_COLUMNS.
    addFamily(views, {"CONS_COLUMNS",
                      "OWNER VARCHAR2(30), CONSTRAINT_NAME VARCHAR2(30), TABLE_NAME VARCHAR2(30), COLUMN_NAME VARCHAR2(4000), POSITION NUMBER",
                      "SELECT owner, constraint_name, table_name, column_name, position FROM orx$cons_columns", "TABLE_NAME", true, true, true,
                      true});
    // Table-level comments are stored with an empty column_name. The LEFT JOIN keeps tables and
    // views that have no comment, with NULL COMMENTS.
    addFamily(views, {"TAB_COMMENTS", "OWNER VARCHAR2(30), TABLE_NAME VARCHAR2(30), TABLE_TYPE VARCHAR2(11), COMMENTS VARCHAR2(4000)",
                      "SELECT o.owner, o.name, o.type, c.comments FROM orx$objects o LEFT JOIN orx$comments c ON c.owner = o.owner "
                      "AND c.table_name = o.name AND c.column_name = '' WHERE o.type IN ('TABLE', 'VIEW')",
                      "TABLE_NAME"});
    // The LEFT JOIN lists every column, commented or not.
    addFamily(views, {"COL_COMMENTS", "OWNER VARCHAR2(30), TABLE_NAME VARCHAR2(30), COLUMN_NAME VARCHAR2(30), COMMENTS VARCHAR2(4000)",
                      "SELECT col.owner, col.table_name, col.column_name, c.comments FROM orx$columns col LEFT JOIN orx$comments c "
                      "ON c.owner = col.owner AND c.table_name = col.table_name AND c.column_name = col.column_name",
                      "TABLE_NAME"});
    // Every directory is reported as owned by SYS, and the false drops USER_DIRECTORIES.
    // ALL_DIRECTORIES still checks orx$visible_objects for owner SYS and the directory name.
    addFamily(views, {"DIRECTORIES", "OWNER VARCHAR2(30), DIRECTORY_NAME VARCHAR2(30), DIRECTORY_PATH VARCHAR2(4000)",
                      "SELECT 'SYS', name, path FROM orx$directories", "DIRECTORY_NAME", false});
    // Segments exist for permanent tables and indexes; sizes come from their pages.
    addFamily(views, {"SEGMENTS",
                      "OWNER VARCHAR2(30), SEGMENT_NAME VARCHAR2(81), PARTITION_NAME VARCHAR2(30), SEGMENT_TYPE VARCHAR2(18), "
                      "TABLESPACE_NAME VARCHAR2(30), BYTES NUMBER, BLOCKS NUMBER, EXTENTS NUMBER",
                      "SELECT owner, name, NULL, type, tablespace, bytes, (bytes + 8191) / 8192, 1 FROM "
                      "(SELECT o.owner, o.name, o.type, o.tablespace, orx_segment_bytes(o.owner, o.name) AS bytes "
                      "FROM orx$objects o WHERE o.type IN ('TABLE', 'INDEX') AND o.temporary = 'N')",
                      "SEGMENT_NAME", true, false, true});
}

// USER_ and DBA_ share one column order. ALL_TAB_PRIVS leads with GRANTOR and calls the owner
// TABLE_SCHEMA, so it gets its own select. HIERARCHY is always NO.
void addTabPrivViews(std::vector<DictionaryView>& views) {
    const std::string columns = "GRANTEE VARCHAR2(30), OWNER VARCHAR2(30), TABLE_NAME VARCHAR2(30), GRANTOR VARCHAR2(30), "
                                "PRIVILEGE VARCHAR2(40), GRANTABLE VARCHAR2(3), HIERARCHY VARCHAR2(3)";
    const std::string base = "SELECT grantee, owner, name, grantor, privilege, grantable, 'NO' FROM orx$privs";
    addView(views, "DBA_TAB_PRIVS", columns, base, false);
    // A grant shows when the session user received it, owns the object or gave it.
    addView(views, "USER_TAB_PRIVS", columns, base + " WHERE orx_session_user() IN (grantee, owner, grantor)", true);
    // Besides the grants the user owns or gave, ALL_ adds grants made to any name in
    // orx$session_grantees.
    addView(views, "ALL_TAB_PRIVS",
            "GRANTOR VARCHAR2(30), GRANTEE VARCHAR2(30), TABLE_SCHEMA VARCHAR2(30), TABLE_NAME VARCHAR2(30), PRIVILEGE VARCHAR2(40), "
            "GRANTABLE VARCHAR2(3), HIERARCHY VARCHAR2(3)",
            "SELECT grantor, grantee, owner, name, privilege, grantable, 'NO' FROM orx$privs WHERE orx_session_user() IN (owner, grantor) "
            "OR grantee IN (SELECT name FROM orx$session_grantees)",
            true);
}

void addSecurityViews(std::vector<DictionaryView>& views) {
    addTabPrivViews(views);
    // Grants to PUBLIC count as the user's own; USER_ROLE_PRIVS below does the same.
    addView(views, "USER_SYS_PRIVS", "USERNAME VARCHAR2(30), PRIVILEGE VARCHAR2(40), ADMIN_OPTION VARCHAR2(3)",
            "SELECT grantee, privilege, admin_option FROM orx$sys_privs WHERE grantee IN (orx_session_user(), 'PUBLIC')", true);
    addView(views, "DBA_SYS_PRIVS", "GRANTEE VARCHAR2(30), PRIVILEGE VARCHAR2(40), ADMIN_OPTION VARCHAR2(3)",
            "SELECT grantee, privilege, admin_option FROM orx$sys_privs", false);
    addView(views, "USER_ROLE_PRIVS",
            "USERNAME VARCHAR2(30), GRANTED_ROLE VARCHAR2(30), ADMIN_OPTION VARCHAR2(3), DEFAULT_ROLE VARCHAR2(3), OS_GRANTED VARCHAR2(3)",
            "SELECT grantee, granted_role, admin_option, 'YES', 'NO' FROM orx$role_privs WHERE grantee IN (orx_session_user(), 'PUBLIC')", true);
    addView(views, "DBA_ROLE_PRIVS", "GRANTEE VARCHAR2(30), GRANTED_ROLE VARCHAR2(30), ADMIN_OPTION VARCHAR2(3), DEFAULT_ROLE VARCHAR2(3)",
            "SELECT grantee, granted_role, admin_option, 'YES' FROM orx$role_privs", false);
    // PUBLIC is stored as a role but is left out of this list.
    addView(views, "DBA_ROLES", "ROLE VARCHAR2(30), PASSWORD_REQUIRED VARCHAR2(8)",
            "SELECT name, 'NO' FROM orx$users WHERE kind = 'ROLE' AND name <> 'PUBLIC'", false);
    addView(views, "SESSION_PRIVS", "PRIVILEGE VARCHAR2(40)", "SELECT privilege FROM orx$session_sys_privs", true);
    // Taking the user and PUBLIC out of the session's grantees leaves only roles.
    addView(views, "SESSION_ROLES", "ROLE VARCHAR2(30)",
            "SELECT name FROM orx$session_grantees WHERE name NOT IN (orx_session_user(), 'PUBLIC')", true);
    // Roles share orx$users with users, hence the kind filter; the same filter appears in both
    // user views below.
    addView(views, "ALL_USERS", "USERNAME VARCHAR2(30), USER_ID NUMBER, CREATED DATE",
            "SELECT name, user_id, created FROM orx$users WHERE kind = 'USER'", true);
    const std::string userColumns = "USERNAME VARCHAR2(30), USER_ID NUMBER, ACCOUNT_STATUS VARCHAR2(32), LOCK_DATE DATE, EXPIRY_DATE DATE, "
                                    "DEFAULT_TABLESPACE VARCHAR2(30), TEMPORARY_TABLESPACE VARCHAR2(30), CREATED DATE";
    const std::string userBase = "SELECT name, user_id, account_status, NULL, NULL, default_tablespace, temporary_tablespace, created "
                                 "FROM orx$users WHERE kind = 'USER'";
    // userBase already ends in a WHERE clause, so the session filter joins it with AND.
    addView(views, "USER_USERS", userColumns, userBase + " AND name = orx_session_user()", true);
    // DBA_USERS adds PROFILE, always DEFAULT, so its select is written out again with the extra
    // column instead of reusing userBase.
    addView(views, "DBA_USERS", userColumns + ", PROFILE VARCHAR2(30)",
            "SELECT name, user_id, account_status, NULL, NULL, default_tablespace, temporary_tablespace, created, 'DEFAULT' "
            "FROM orx$users WHERE kind = 'USER'",
            false);
}

void addStorageViews(std::vector<DictionaryView>& views) {
    const std::string tablespaceColumns =
        "TABLESPACE_NAME VARCHAR2(30), BLOCK_SIZE NUMBER, INITIAL_EXTENT NUMBER, NEXT_EXTENT NUMBER, MIN_EXTENTS NUMBER, "
        "MAX_EXTENTS NUMBER, PCT_INCREASE NUMBER, STATUS VARCHAR2(9), CONTENTS VARCHAR2(9), LOGGING VARCHAR2(9), "
        "EXTENT_MANAGEMENT VARCHAR2(10), ALLOCATION_TYPE VARCHAR2(9), SEGMENT_SPACE_MANAGEMENT VARCHAR2(6), BIGFILE VARCHAR2(3)";
    const std::string tablespaces = "SELECT name, block_size, 65536, NULL, 1, 2147483645, NULL, 'ONLINE', contents, "
                                    "CASE contents WHEN 'TEMPORARY' THEN 'NOLOGGING' ELSE 'LOGGING' END, 'LOCAL', 'SYSTEM', "
                                    "CASE contents WHEN 'PERMANENT' THEN 'AUTO' ELSE 'MANUAL' END, 'NO' FROM orx$tablespaces";
    // DBA_ and USER_TABLESPACES run the same query, so USER_TABLESPACES shows every tablespace.
    addView(views, "DBA_TABLESPACES", tablespaceColumns, tablespaces, false);
    addView(views, "USER_TABLESPACES", tablespaceColumns, tablespaces, true);

    // A file grows past its nominal size when its segments need it, as an autoextensible one does.
    const std::string usage = "(SELECT t.rowid AS file_id, t.name, t.file_name, t.block_size, t.contents, "
                              "max(t.size_bytes, COALESCE(u.used, 0) + 1048576) AS bytes, COALESCE(u.used, 0) AS used "
                              "FROM orx$tablespaces t LEFT JOIN (SELECT tablespace, SUM(orx_segment_bytes(owner, name)) AS used "
                              "FROM orx$objects WHERE type IN ('TABLE', 'INDEX') AND temporary = 'N' GROUP BY tablespace) u "
                              "ON u.tablespace = t.name)";
    const std::string fileColumns = "FILE_NAME VARCHAR2(513), FILE_ID NUMBER, TABLESPACE_NAME VARCHAR2(30), BYTES NUMBER, BLOCKS NUMBER, "
                                    "STATUS VARCHAR2(9), RELATIVE_FNO NUMBER, AUTOEXTENSIBLE VARCHAR2(3), MAXBYTES NUMBER, MAXBLOCKS NUMBER, "
                                    "INCREMENT_BY NUMBER, USER_BYTES NUMBER, USER_BLOCKS NUMBER";
    // Each tablespace reports one file whose id is its rowid. Its bytes are the larger of the
    // nominal size and the used bytes plus 1 MiB, so 100 MiB nominal with 120 MiB of segments
    // gives 121 MiB. USER_BYTES is bytes less 65536, and blocks divide by the tablespace's block
    // size.
    const std::string files = "SELECT file_name, file_id, name, bytes, bytes / block_size, 'AVAILABLE', file_id, 'YES', 34359721984, "
                              "4194302, 1280, bytes - 65536, (bytes - 65536) / block_size FROM " + usage;
    // Data files and temp files split the same rows on contents.
    addView(views, "DBA_DATA_FILES", fileColumns, files + " WHERE contents <> 'TEMPORARY'", false);
    addView(views, "DBA_TEMP_FILES", fileColumns, files + " WHERE contents = 'TEMPORARY'", false);
    const std::string freeColumns = "TABLESPACE_NAME VARCHAR2(30), FILE_ID NUMBER, BLOCK_ID NUMBER, BYTES NUMBER, BLOCKS NUMBER, RELATIVE_FNO NUMBER";
    // Free space is reported as a single extent starting at block 9: the file's bytes less the
    // bytes its segments use.
    const std::string free = "SELECT name, file_id, 9, bytes - used, (bytes - used) / block_size, file_id FROM " + usage +
                             " WHERE contents <> 'TEMPORARY'";
    addView(views, "DBA_FREE_SPACE", freeColumns, free, false);
    addView(views, "USER_FREE_SPACE", freeColumns, free, true);
}

void addInstanceViews(std::vector<DictionaryView>& views) {
    // RESETLOGS_TIME repeats created and DB_UNIQUE_NAME repeats db_name; the other values are
    // constants.
    addDynamicView(views, "DATABASE",
                   "DBID NUMBER, NAME VARCHAR2(9), CREATED DATE, RESETLOGS_TIME DATE, LOG_MODE VARCHAR2(12), CHECKPOINT_CHANGE# NUMBER, "
                   "CONTROLFILE_TYPE VARCHAR2(7), OPEN_MODE VARCHAR2(10), PROTECTION_MODE VARCHAR2(20), DATABASE_ROLE VARCHAR2(16), "
                   "PLATFORM_NAME VARCHAR2(101), DB_UNIQUE_NAME VARCHAR2(30)",
                   "SELECT dbid, db_name, created, created, 'NOARCHIVELOG', 1, 'CURRENT', 'READ WRITE', 'MAXIMUM PERFORMANCE', 'PRIMARY', "
                   "'Linux x86 64-bit', db_name FROM orx$identity");
    addDynamicView(views, "INSTANCE",
                   "INSTANCE_NUMBER NUMBER, INSTANCE_NAME VARCHAR2(16), HOST_NAME VARCHAR2(64), VERSION VARCHAR2(17), STARTUP_TIME DATE, "
                   "STATUS VARCHAR2(12), PARALLEL VARCHAR2(3), THREAD# NUMBER, ARCHIVER VARCHAR2(7), LOGINS VARCHAR2(10), "
                   "SHUTDOWN_PENDING VARCHAR2(3), DATABASE_STATUS VARCHAR2(17), INSTANCE_ROLE VARCHAR2(18), ACTIVE_STATE VARCHAR2(9), "
                   "BLOCKED VARCHAR2(3)",
                   "SELECT instance_number, instance_name, host_name, version, startup_time, 'OPEN', 'NO', 1, 'STOPPED', 'ALLOWED', 'NO', "
                   "'ACTIVE', 'PRIMARY_INSTANCE', 'NORMAL', 'NO' FROM orx$identity");
    // The banner's wording changed with the releases.
    addDynamicView(views, "VERSION", "BANNER VARCHAR2(64)",
                   "SELECT CASE CAST(version AS INTEGER) WHEN 8 THEN 'Oracle8i Enterprise Edition Release ' || version || ' - Production' "
                   "WHEN 9 THEN 'Oracle9i Enterprise Edition Release ' || version || ' - Production' "
                   "WHEN 10 THEN 'Oracle Database 10g Enterprise Edition Release ' || version || ' - Prod' "
                   "ELSE 'Oracle Database ' || CAST(version AS INTEGER) || 'g Enterprise Edition Release ' || version || ' - Production' END "
                   "FROM orx$identity UNION ALL SELECT 'PL/SQL Release ' || version || ' - Production' FROM orx$identity "
                   "UNION ALL SELECT 'CORE' || char(9) || version || char(9) || 'Production' FROM orx$identity "
                   "UNION ALL SELECT 'TNS for Linux: Version ' || version || ' - Production' FROM orx$identity "
                   "UNION ALL SELECT 'NLSRTL Version ' || version || ' - Production' FROM orx$identity");
    // NUM comes from the rowid, and VALUE and DISPLAY_VALUE both show value. ISMODIFIED is FALSE
    // for defaults and SYSTEM_MOD otherwise.
    addDynamicView(views, "PARAMETER",
                   "NUM NUMBER, NAME VARCHAR2(80), TYPE NUMBER, VALUE VARCHAR2(512), DISPLAY_VALUE VARCHAR2(512), ISDEFAULT VARCHAR2(9), "
                   "ISSES_MODIFIABLE VARCHAR2(5), ISSYS_MODIFIABLE VARCHAR2(9), ISMODIFIED VARCHAR2(10), DESCRIPTION VARCHAR2(255)",
                   "SELECT rowid, name, type, value, value, isdefault, 'FALSE', 'IMMEDIATE', "
                   "CASE isdefault WHEN 'TRUE' THEN 'FALSE' ELSE 'SYSTEM_MOD' END, description FROM orx$params");
    // A SELECT without FROM, so V$SESSION has exactly one row, describing the calling connection.
    // USER# and USERNAME are NULL before a logon.
    addDynamicView(views, "SESSION",
                   "SID NUMBER, SERIAL# NUMBER, AUDSID NUMBER, USER# NUMBER, USERNAME VARCHAR2(30), STATUS VARCHAR2(8), "
                   "SERVER VARCHAR2(9), SCHEMANAME VARCHAR2(30), OSUSER VARCHAR2(30), MACHINE VARCHAR2(64), PROGRAM VARCHAR2(48), "
                   "TYPE VARCHAR2(10), LOGON_TIME DATE",
                   "SELECT orx_session_id(), 1, orx_session_id(), (SELECT user_id FROM orx$users WHERE name = orx_session_user()), "
                   "orx_session_user(), 'ACTIVE', 'DEDICATED', orx_session_user(), NULL, (SELECT host_name FROM orx$identity), NULL, "
                   "'USER', orx_logon_time()");
}

}  // namespace

// Builds a fresh vector on each call; the order of the four group calls fixes the order of the
// views in it.
std::vector<DictionaryView> dictionaryViews() {
    std::vector<DictionaryView> views;
    addObjectViews(views);
    addSecurityViews(views);
    addStorageViews(views);
    addInstanceViews(views);
    // Oracle's short names for the user's own tables and columns.
    for (const auto& [alias, of] : {std::pair<std::string, std::string>{"TABS", "USER_TABLES"}, {"COLS", "USER_TAB_COLUMNS"}}) {
        // The init-capture is needed because C++17 lambdas cannot capture structured bindings
        // directly.
        const auto original = std::find_if(views.begin(), views.end(), [&of = of](const DictionaryView& view) { return view.name == of; });
        // The new entry is constructed from original before push_back runs, so a reallocation
        // during the push does not affect the copy.
        views.push_back({alias, alias, original->columns, original->select, true});
    }
    return views;
}

}  // namespace orx::engine
