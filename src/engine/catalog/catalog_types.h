#pragma once

#include "engine/catalog/oracle_type.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orx::engine {

// All names in these structs are already normalised by the caller: upper case unless Oracle quoted.

enum class ObjectType { Table, View, Sequence, Synonym, Index, Package, PackageBody, Procedure, Function, Trigger, Type, TypeBody, Directory };

// "TABLE", "PACKAGE BODY", ... as user_objects.object_type shows them.
std::string_view objectTypeName(ObjectType type);
// The inverse; nullopt for a name that is no object type.
std::optional<ObjectType> objectTypeFromName(std::string_view name);

// What a statement wants to do with a resolved object. Visible only asks that the user may see it
// at all (any grant or ANY privilege); DESCRIBE and the PL/SQL compiler's lookups use it.
enum class Access { Visible, Select, Insert, Update, Delete, Execute };

enum class ConnectMode { Normal, SysDba, SysOper };

struct Column {
    std::string name{};
    OracleType type{};
    bool nullable = true;
    // SQLite expression text of the DEFAULT clause, as the translator produced it.
    std::optional<std::string> defaultSql{};
};

struct KeyConstraint {
    std::string name{};  // empty: a SYS_Cnnnnnn name is generated
    std::vector<std::string> columns{};
};

struct ForeignKey {
    std::string name{};
    std::vector<std::string> columns{};
    std::string refOwner{};
    std::string refTable{};
    std::vector<std::string> refColumns{};  // empty: the referenced table's primary key
    bool onDeleteCascade = false;
};

struct CheckConstraint {
    std::string name{};
    std::string sqliteCondition{};  // what SQLite enforces
    std::string oracleText{};       // what user_constraints.search_condition shows
};

enum class TemporaryKind { Permanent, PreserveRows, DeleteRows };

struct TableDefinition {
    std::string owner{};
    std::string name{};
    std::vector<Column> columns{};
    std::optional<KeyConstraint> primaryKey{};
    std::vector<KeyConstraint> uniqueKeys{};
    std::vector<ForeignKey> foreignKeys{};
    std::vector<CheckConstraint> checks{};
    std::string tablespace{};  // empty: the owner's default tablespace
    TemporaryKind temporary = TemporaryKind::Permanent;
};

// ALTER TABLE ... MODIFY: only the parts given change. A default of "NULL" removes it.
struct ColumnChange {
    std::string name{};
    std::optional<OracleType> type{};
    std::optional<bool> nullable{};
    std::optional<std::string> defaultSql{};
};

struct IndexDefinition {
    std::string owner{};
    std::string name{};
    std::string tableOwner{};
    std::string tableName{};
    struct Key {
        std::string column{};
        bool descending = false;
    };
    std::vector<Key> keys{};
    bool unique = false;
    std::string tablespace{};
};

struct ViewDefinition {
    std::string owner{};
    std::string name{};
    std::string sqliteSelect{};  // the translated query SQLite runs
    std::string oracleText{};    // the query as written, for user_views.text
    std::vector<Column> columns{};
};

struct SequenceDefinition {
    std::string owner{};
    std::string name{};
    std::optional<std::int64_t> startWith{};  // default: minvalue going up, maxvalue going down
    std::int64_t incrementBy = 1;
    std::optional<std::int64_t> minValue{};
    std::optional<std::int64_t> maxValue{};
    bool cycle = false;
    std::int64_t cache = 20;  // kept for the dictionary only
};

struct SynonymDefinition {
    std::string owner{};  // "PUBLIC" for a public synonym
    std::string name{};
    std::string targetOwner{};
    std::string targetName{};
};

struct UserDefinition {
    std::string name{};
    std::string password{};
    std::string defaultTablespace = "USERS";
    std::string temporaryTablespace = "TEMP";
};

struct UserInfo {
    std::string name{};
    std::string defaultTablespace{};
    std::string temporaryTablespace{};
    std::string accountStatus{};
    double created = 0;
};

struct CompileError {
    int line = 0;
    int position = 0;
    std::string text{};
};

// A stored PL/SQL unit. The source is the text after CREATE [OR REPLACE], e.g. "PACKAGE x AS ...".
struct ProgramUnit {
    std::string owner{};
    std::string name{};
    ObjectType type = ObjectType::Procedure;
    std::string source{};
    bool valid = true;
    std::vector<CompileError> errors{};
};

// The outcome of a logon: the session acts as `user` (SYS for SYSDBA).
struct Logon {
    std::string user{};
    std::string loginName{};
    ConnectMode mode = ConnectMode::Normal;
};

// A name resolved to the object it finally denotes (synonyms followed).
struct ResolvedObject {
    std::string owner{};
    std::string name{};
    ObjectType type = ObjectType::Table;
    // The SQLite name, unquoted: OWNER.NAME; quote it with quoteIdentifier.
    std::string storageName{};
    // Global temporary table: its rows live in the connection's TEMP schema under the same name.
    bool temporary = false;
    // Tables and views only, in column order.
    std::vector<Column> columns{};
};

}  // namespace orx::engine
