/*
 * Carries out DDL, user, privilege and system statements that the parser has already built.
 * executeDefinition commits around the work, runs a one-shot DefinitionExecutor and then publishes
 * the change to other sessions unless it was ALTER SYSTEM. The executor turns each parsed
 * statement into a catalog definition, qualifying or resolving names against the session's user
 * and translating default and check expressions. After most changes it calls the session's
 * definitionsChanged.
 */
#include "engine/session/dml_runner.h"

#include "engine/values/ora_error.h"
#include "engine/values/text_case.h"

#include <algorithm>

namespace orx::engine {
namespace {

struct QualifiedName {
    std::string owner;
    std::string name;
};

// Qualifies without asking the catalog, so the object need not exist: one part takes the user's
// schema and two parts are owner and name. An empty path or one of three or more parts raises the
// invalid-table-name error.
QualifiedName qualified(const std::vector<std::string>& path, const std::string& user) {
    if (path.size() == 1) return {user, path[0]};
    if (path.size() == 2) return {path[0], path[1]};
    throw OraError::invalidTableName();
}

// Parsed sizes of -1 mean absent and stay unset; VARCHAR is stored as VARCHAR2, so VARCHAR(20)
// becomes VARCHAR2 with length 20.
OracleType oracleType(const sql::DataType& type) {
    OracleType t;
    t.name = type.name;
    if (t.name == "VARCHAR") t.name = "VARCHAR2";
    if (type.length >= 0) t.length = type.length;
    if (type.precision >= 0) t.precision = type.precision;
    if (type.scale >= 0) t.scale = type.scale;
    return t;
}

OracleType typeOfValue(ValueType type) {
    switch (type) {
    case ValueType::Number: return {"NUMBER", {}, {}, {}};
    case ValueType::Date: return {"DATE", {}, {}, {}};
    case ValueType::Blob: return {"BLOB", {}, {}, {}};
    case ValueType::Clob: return {"CLOB", {}, {}, {}};
    // Text, and any type not listed, becomes VARCHAR2(4000).
    default: return {"VARCHAR2", 4000, {}, {}};
    }
}

// Built for one statement; it keeps the session, its catalog and a copy of the user name.
class DefinitionExecutor {
public:
    DefinitionExecutor(EngineSession& session) : session_(session), catalog_(session.catalog()), user_(session.user()) {}

    // Statement kinds not handled here raise the invalid-SQL-statement error.
    void run(const sql::Statement& st) {
        using K = sql::StatementKind;
        switch (st.kind) {
        case K::CreateTable: return createTable(*st.createTable);
        case K::CreateIndex: return createIndex(*st.createIndex);
        case K::CreateView: return createView(*st.createView);
        case K::CreateSequence: return createSequence(*st.createSequence);
        case K::CreateSynonym: return createSynonym(*st.createSynonym);
        case K::User: return user(*st.user);
        case K::Drop: return drop(*st.drop);
        case K::Truncate: {
            // TRUNCATE resolves the name through the catalog, so the table must already exist and
            // be visible to the user.
            const auto n = resolveTable(st.truncate->table);
            return catalog_.truncateTable(user_, n.owner, n.name);
        }
        case K::AlterTable: return alterTable(*st.alterTable);
        case K::Grant: return grant(*st.grant);
        case K::Comment: return comment(*st.comment);
        case K::Directory:
            return catalog_.createDirectory(user_, st.directory->name, st.directory->path, st.directory->orReplace);
        case K::AlterSystem: return alterSystem(*st.alterSystem);
        case K::CreateRole: return catalog_.createRole(user_, st.role->role);
        case K::CreateUnit: return session_.procedural().createUnit(*st.createUnit);
        case K::AlterCompile: return session_.procedural().compileUnit(*st.alterCompile);
        default: throw OraError::invalidSqlStatement();
        }
    }

private:
    // Unlike qualified, this goes through catalog resolution, so it follows the catalog's rules
    // for one-part names and fails for objects the user cannot see.
    QualifiedName resolveTable(const std::vector<std::string>& path) {
        const std::optional<std::string> schema = path.size() == 2 ? std::optional(path[0]) : std::nullopt;
        const ResolvedObject object = catalog_.resolve(user_, schema, path.back(), Access::Visible);
        return {object.owner, object.name};
    }

    // A primary key column is never nullable, even without NOT NULL; its default is translated
    // against the columns being defined alongside it.
    Column column(const sql::ColumnDefinition& def, const std::vector<translate::ColumnInfo>& columns) {
        Column c;
        c.name = def.name;
        c.type = oracleType(def.type);
        c.nullable = !def.notNull && !def.primaryKey;
        if (def.defaultExpr)
            c.defaultSql = translate::translateColumnExpression(*def.defaultExpr, columns, session_.lookup());
        return c;
    }

    // Gives the translator the columns of a table that does not exist yet, so defaults and checks
    // can name sibling columns.
    std::vector<translate::ColumnInfo> columnInfos(const std::vector<sql::ColumnDefinition>& defs) {
        std::vector<translate::ColumnInfo> infos;
        for (const auto& d : defs) {
            Column c;
            c.type = oracleType(d.type);
            c.name = d.name;
            infos.push_back(CatalogLookup::columnInfo(c));
        }
        return infos;
    }

    ForeignKey foreignKey(std::string name, std::vector<std::string> columns, const std::vector<std::string>& references,
                          std::vector<std::string> refColumns, bool cascade) {
        // The referenced table is qualified, not resolved, so a missing target is left to the
        // catalog to report.
        const QualifiedName target = qualified(references, user_);
        return {std::move(name), std::move(columns), target.owner, target.name, std::move(refColumns), cascade};
    }

    // Keys name columns of the table (ORA-00904 otherwise, before storage sees them).
    static void requireKeyColumns(const TableDefinition& def) {
        const auto require = [&def](const std::vector<std::string>& names) {
            for (const std::string& name : names) {
                const bool known = std::any_of(def.columns.begin(), def.columns.end(),
                                               [&name](const auto& column) { return column.name == name; });
                if (!known) throw OraError::invalidIdentifier(name);
            }
        };
        if (def.primaryKey) require(def.primaryKey->columns);
        for (const auto& key : def.uniqueKeys) require(key.columns);
        for (const auto& key : def.foreignKeys) require(key.columns);
    }

    void createTable(const sql::CreateTableStatement& st) {
        const QualifiedName n = qualified(st.table, user_);
        TableDefinition def;
        def.owner = n.owner;
        def.name = n.name;
        def.tablespace = st.tablespace;
        // Only a GLOBAL TEMPORARY table gets a kind: PRESERVE ROWS keeps its rows at commit and
        // any other form deletes them.
        if (st.globalTemporary) def.temporary = st.preserveRows ? TemporaryKind::PreserveRows : TemporaryKind::DeleteRows;
        const auto infos = columnInfos(st.columns);
        for (const auto& c : st.columns) {
            def.columns.push_back(column(c, infos));
            // Column-level constraints are unnamed; table-level ones below keep the name the
            // statement gives.
            if (c.primaryKey) def.primaryKey = KeyConstraint{{}, {c.name}};
            if (c.unique) def.uniqueKeys.push_back({{}, {c.name}});
            if (!c.references.empty())
                def.foreignKeys.push_back(foreignKey({}, {c.name}, c.references, c.referencesColumns, c.onDeleteCascade));
            if (c.check)
                def.checks.push_back({{}, translate::translateColumnExpression(*c.check, infos, session_.lookup()), {}});
        }
        using CK = sql::TableConstraint::Kind;
        for (const auto& c : st.constraints) {
            // A table-level PRIMARY KEY replaces one declared on a column instead of raising an
            // error.
            if (c.kind == CK::PrimaryKey) def.primaryKey = KeyConstraint{c.name, c.columns};
            if (c.kind == CK::Unique) def.uniqueKeys.push_back({c.name, c.columns});
            if (c.kind == CK::ForeignKey)
                def.foreignKeys.push_back(foreignKey(c.name, c.columns, c.references, c.referencesColumns, c.onDeleteCascade));
            if (c.kind == CK::Check)
                def.checks.push_back({c.name, translate::translateColumnExpression(*c.check, infos, session_.lookup()), {}});
        }
        std::optional<translate::Translation> query;
        if (st.asQuery) {
            query = translate::translateQuery(*st.asQuery, session_.lookup(), {});
            // Columns of AS query are appended after any declared ones, all nullable, typed from
            // the query's result types; a text result becomes VARCHAR2(4000).
            for (const auto& r : query->columns) def.columns.push_back({r.name, typeOfValue(r.type), true, std::nullopt});
        }
        // This runs after the query columns are added, so keys may name them.
        requireKeyColumns(def);
        catalog_.createTable(user_, def);
        session_.definitionsChanged();
        if (query) {
            std::string columns;
            for (const auto& c : def.columns) columns += (columns.empty() ? "" : ", ") + quoteIdentifier(c.name);
            // The copy writes straight into the storage table by its quoted storage name, listing
            // every column of the definition in order.
            session_.connection().exec("INSERT INTO " + quoteIdentifier(storageName(def.owner, def.name)) + " (" +
                                       columns + ") " + query->sql);
        }
    }

    void createIndex(const sql::CreateIndexStatement& st) {
        // The index name is only qualified, while its table must resolve to an existing visible
        // object.
        const QualifiedName index = qualified(st.index, user_);
        const QualifiedName table = resolveTable(st.table);
        IndexDefinition def;
        def.owner = index.owner;
        def.name = index.name;
        def.tableOwner = table.owner;
        def.tableName = table.name;
        def.unique = st.unique;
        for (std::string key : st.columns) {
            IndexDefinition::Key k;
            std::string upperKey = upperCase(key);
            // Order words are matched on an upper-cased copy, so "sal desc" becomes column SAL,
            // descending; unquoted names end up upper case.
            if (upperKey.size() > 5 && upperKey.ends_with(" DESC")) {
                k.descending = true;
                upperKey.resize(upperKey.size() - 5);
            } else if (upperKey.size() > 4 && upperKey.ends_with(" ASC")) {
                upperKey.resize(upperKey.size() - 4);
            }
            while (!upperKey.empty() && upperKey.back() == ' ') upperKey.pop_back();
            // A quoted key is cut from the original text, keeping its case: "\"Ab\" DESC" gives
            // column Ab.
            if (upperKey.size() > 1 && upperKey.front() == '"') upperKey = key.substr(1, key.find('"', 1) - 1);
            k.column = upperKey;
            def.keys.push_back(k);
        }
        catalog_.createIndex(user_, def);
        session_.definitionsChanged();
    }

    void createView(const sql::CreateViewStatement& st) {
        const QualifiedName n = qualified(st.view, user_);
        const translate::Translation t = translate::translateQuery(*st.query, session_.lookup(), {});
        // A view's stored query cannot hold bind variables.
        if (!t.parameters.empty()) throw OraError::bindsInDdl();
        ViewDefinition def;
        def.owner = n.owner;
        def.name = n.name;
        def.sqliteSelect = t.sql;
        def.oracleText = st.queryText;
        // A column list, when given, must match the query's column count, else ORA-01730.
        if (!st.columns.empty() && st.columns.size() != t.columns.size())
            throw OraError(1730, "invalid number of column names specified");
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            OracleType type = typeOfValue(t.columns[i].type);
            // Text columns keep the length the translator knows; otherwise the VARCHAR2(4000)
            // default stands.
            if (type.name == "VARCHAR2" && t.columns[i].length > 0) type.length = t.columns[i].length;
            def.columns.push_back({st.columns.empty() ? t.columns[i].name : st.columns[i], type, true, std::nullopt});
        }
        catalog_.createView(user_, def, st.orReplace);
        session_.definitionsChanged();
    }

    void createSequence(const sql::CreateSequenceStatement& st) {
        const QualifiedName n = qualified(st.sequence, user_);
        SequenceDefinition def;
        def.owner = n.owner;
        def.name = n.name;
        def.startWith = st.startWith;
        // The increment defaults to 1; start, bounds and cycle pass through as parsed.
        def.incrementBy = st.incrementBy.value_or(1);
        def.minValue = st.minValue;
        def.maxValue = st.maxValue;
        def.cycle = st.cycle;
        catalog_.createSequence(user_, def);
    }

    void createSynonym(const sql::CreateSynonymStatement& st) {
        // A public synonym takes only the last part of its name and the owner PUBLIC; the target
        // is qualified, not resolved.
        const QualifiedName n = st.isPublic ? QualifiedName{"PUBLIC", st.synonym.back()} : qualified(st.synonym, user_);
        const QualifiedName target = qualified(st.target, user_);
        catalog_.createSynonym(user_, {n.owner, n.name, target.owner, target.name}, st.orReplace);
        session_.definitionsChanged();
    }

    // CREATE USER takes the optional tablespaces only when given; any other USER statement acts
    // only on a new password.
    void user(const sql::UserStatement& st) {
        if (st.create) {
            UserDefinition def;
            def.name = st.user;
            def.password = st.password.value_or("");
            if (!st.defaultTablespace.empty()) def.defaultTablespace = st.defaultTablespace;
            if (!st.temporaryTablespace.empty()) def.temporaryTablespace = st.temporaryTablespace;
            catalog_.createUser(user_, def);
            return;
        }
        if (st.password) catalog_.alterUserPassword(user_, st.user, *st.password);
    }

    void drop(const sql::DropStatement& st) {
        const std::string& type = st.objectType;
        // These kinds use only the last part of the name and return before definitionsChanged.
        if (type == "USER") return catalog_.dropUser(user_, st.name.back(), st.cascade);
        if (type == "ROLE") return catalog_.dropRole(user_, st.name.back());
        if (type == "DIRECTORY") return catalog_.dropDirectory(user_, st.name.back());
        if (type == "PUBLIC SYNONYM") return catalog_.dropSynonym(user_, "PUBLIC", st.name.back());
        const QualifiedName n = qualified(st.name, user_);
        if (type == "TABLE") catalog_.dropTable(user_, n.owner, n.name, st.cascade);
        else if (type == "VIEW") catalog_.dropView(user_, n.owner, n.name);
        else if (type == "INDEX") catalog_.dropIndex(user_, n.owner, n.name);
        else if (type == "SEQUENCE") catalog_.dropSequence(user_, n.owner, n.name);
        else if (type == "SYNONYM") catalog_.dropSynonym(user_, n.owner, n.name);
        else if (const auto unit = objectTypeFromName(type)) catalog_.dropProgramUnit(user_, n.owner, n.name, *unit);
        else throw OraError(950, "invalid DROP option");
        session_.definitionsChanged();
    }

    void alterTable(const sql::AlterTableStatement& st) {
        const QualifiedName n = resolveTable(st.table);
        using A = sql::AlterTableStatement::Action;
        // Defaults in ADD or MODIFY are translated against just the columns this statement lists,
        // not the table's existing columns.
        const auto infos = columnInfos(st.columns);
        switch (st.action) {
        case A::AddColumns: {
            std::vector<Column> columns;
            for (const auto& c : st.columns) columns.push_back(column(c, infos));
            catalog_.addColumns(user_, n.owner, n.name, columns);
            break;
        }
        case A::ModifyColumns: {
            std::vector<ColumnChange> changes;
            for (const auto& c : st.columns) {
                ColumnChange change;
                change.name = c.name;
                // A missing type name, or one of NULL, NOT or DEFAULT, means the clause leaves the
                // type as it is.
                if (!c.type.name.empty() && c.type.name != "NULL" && c.type.name != "NOT" && c.type.name != "DEFAULT")
                    change.type = oracleType(c.type);
                // Only NOT NULL changes nullability here; otherwise nullable stays unset.
                if (c.notNull) change.nullable = false;
                if (c.defaultExpr) change.defaultSql = translate::translateColumnExpression(*c.defaultExpr, infos, session_.lookup());
                changes.push_back(change);
            }
            catalog_.modifyColumns(user_, n.owner, n.name, changes);
            break;
        }
        case A::DropColumns:
            catalog_.dropColumns(user_, n.owner, n.name, st.names);
            break;
        case A::Rename:
            // The new name is the first of the names; at throws if the list is empty.
            catalog_.renameTable(user_, n.owner, n.name, st.names.at(0));
            break;
        case A::AddConstraint:
        case A::DropConstraint:
            throw OraError::unimplemented("adding or dropping constraints of an existing table");
        }
        session_.definitionsChanged();
    }

    // Names that only make sense with an ON clause; a GRANT without one rejects them.
    static bool isObjectPrivilege(const std::string& p) {
        static const char* names[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "EXECUTE", "ALTER", "INDEX",
                                      "REFERENCES", "READ", "WRITE", "ALL", "ALL PRIVILEGES"};
        return std::find(std::begin(names), std::end(names), p) != std::end(names);
    }

    void grant(const sql::GrantStatement& st) {
        if (!st.object.empty()) {
            // A one-part object that names a directory is granted on SYS's directory; anything
            // else must resolve like a table.
            const QualifiedName n = st.object.size() == 1 && catalog_.directoryPath(st.object[0])
                                        ? QualifiedName{"SYS", st.object[0]}
                                        : resolveTable(st.object);
            for (std::string p : st.privileges) {
                // ALL PRIVILEGES is passed to the catalog as ALL.
                if (p == "ALL PRIVILEGES") p = "ALL";
                for (const auto& grantee : st.grantees) {
                    if (st.grant) catalog_.grantObjectPrivilege(user_, p, n.owner, n.name, grantee, st.withOption);
                    else catalog_.revokeObjectPrivilege(user_, p, n.owner, n.name, grantee);
                }
            }
            session_.definitionsChanged();
            return;
        }
        for (const auto& p : st.privileges) {
            if (isObjectPrivilege(p)) throw OraError::invalidPrivilege();
            // Each privilege without an ON clause is a role if DBA_ROLES lists it, otherwise a
            // system privilege.
            const bool role = isRole(p);
            for (const auto& grantee : st.grantees) {
                if (role && st.grant) catalog_.grantRole(user_, p, grantee, st.withOption);
                else if (role) catalog_.revokeRole(user_, p, grantee);
                else if (st.grant) catalog_.grantSystemPrivilege(user_, p, grantee, st.withOption);
                else catalog_.revokeSystemPrivilege(user_, p, grantee);
            }
        }
        session_.definitionsChanged();
    }

    bool isRole(const std::string& name) {
        // No rows, or no result, counts as not a role.
        return session_.connection().queryInteger("SELECT count(*) FROM \"SYS.DBA_ROLES\" WHERE role = ?1", name).value_or(0) > 0;
    }

    void comment(const sql::CommentStatement& st) {
        if (st.onColumn) {
            // A column comment needs at least table.column: HR.EMP.SAL names column SAL of table
            // HR.EMP.
            if (st.target.size() < 2) throw OraError::invalidIdentifier(st.target.back());
            const std::vector<std::string> table(st.target.begin(), st.target.end() - 1);
            const QualifiedName n = resolveTable(table);
            return catalog_.comment(user_, n.owner, n.name, st.target.back(), st.text);
        }
        const QualifiedName n = resolveTable(st.target);
        // An empty column name marks a comment on the table itself.
        catalog_.comment(user_, n.owner, n.name, {}, st.text);
    }

    void alterSystem(const sql::AlterSystemStatement& st) {
        std::string value = st.rawValue;
        // A string literal's text replaces the raw value text.
        if (st.value && st.value->kind == sql::ExprKind::String) value = st.value->text;
        if (st.session) return;  // session settings (NLS, optimizer) do not change results here
        catalog_.setParameter(user_, st.parameter, value);
        // Only the system-level path reaches here, after the catalog stores the parameter.
        session_.parametersChanged();
    }

    EngineSession& session_;
    Catalog& catalog_;
    std::string user_;
};

}  // namespace

void executeDefinition(EngineSession& session, const sql::Statement& statement) {
    // The work is committed both before and after, so pending changes and the DDL itself never
    // roll back together.
    session.implicitCommit();
    DefinitionExecutor(session).run(statement);
    // Parameters are read again by every session when the instance changes; only definitions and
    // privileges make the others drop what they compiled.
    if (statement.kind != sql::StatementKind::AlterSystem) session.publishDefinitionChange();
    session.implicitCommit();
}

}  // namespace orx::engine
