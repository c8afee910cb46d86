/*
 * Turns SQLite's EXPLAIN QUERY PLAN output for a translated statement into a PlanStep tree named
 * in Oracle's terms. SqlitePlanReader's constructor reads that output into a tree of EqpNode. It
 * also scans the translated SQL for quoted table-AS-alias pairs, mapping each alias to its stored
 * table and to an instance number. statement then walks the tree level by level: SCAN and SEARCH
 * rows become access paths, priced from live row counts and the orx$ catalog tables, and these are
 * wrapped in joins, filters, sorts, counts and DML steps. Row counts are cached per table, and
 * co-routine and materialized subplans are kept by name so that later scans can reuse them.
 */
#include "engine/explain/sqlite_plan.h"

#include "engine/explain/statement_shape.h"

#include <map>
#include <memory>
#include <optional>
#include <regex>

namespace orx::engine::explain {
namespace {

// One row of EXPLAIN QUERY PLAN. The children are non-owning pointers into the reader's nodes_ and
// keep the order of the rows.
struct EqpNode {
    int id = 0;
    std::string detail;
    std::vector<const EqpNode*> children;
};

bool startsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Drops a leading temp. schema and a surrounding pair of quotes, then collapses doubled quotes:
// "my""tab" becomes my"tab. Only the first character is checked before the outer pair is stripped.
std::string unquote(std::string name) {
    if (startsWith(name, "temp.")) name.erase(0, 5);
    if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        out += name[i];
        if (name[i] == '"' && i + 1 < name.size() && name[i + 1] == '"') ++i;
    }
    return out;
}

// A search term of SQLite's plan text, "COL=?" or "COL>?".
struct Term {
    std::string column;
    bool equality = false;
};

// Reads only the last parenthesised list of the detail, which must end the text: "SEARCH t USING
// INDEX i (A=? AND B>?)" gives A as an equality and B as not one. A detail with no such list gives
// no terms.
std::vector<Term> searchTerms(const std::string& detail) {
    std::vector<Term> terms;
    const auto open = detail.rfind(" (");
    if (open == std::string::npos || detail.back() != ')') return terms;
    // Skips the " (" and the closing ")".
    const std::string list = detail.substr(open + 2, detail.size() - open - 3);
    // When ">" matches first and "\?" then fails, the alternation backtracks to ">=", so B>=?
    // still yields one term.
    static const std::regex term(R"(([^ =<>]+)(=|>|<|>=|<=)\?)");
    for (std::sregex_iterator it(list.begin(), list.end(), term), end; it != end; ++it)
        terms.push_back({(*it)[1].str(), (*it)[2].str() == "="});
    return terms;
}

// Holds the EXPLAIN tree and the lookup maps for a single statement; it is built and used once by
// planFromSqlite.
class SqlitePlanReader {
public:
    // readTree runs first, so the plan is read before any catalog query. Instance numbers follow
    // the order in which the pairs appear in the SQL text, and emplace keeps the first mapping for
    // an alias that repeats.
    SqlitePlanReader(Connection& db, const translate::Translation& translation, const PlanStyle& style)
        : db_(db), translation_(translation), style_(style) {
        readTree();
        static const std::regex source(R"re(((?:temp\.)?"(?:[^"]|"")+") AS "((?:[^"]|"")+)")re");
        int instance = 0;
        for (std::sregex_iterator it(translation.sql.begin(), translation.sql.end(), source), end; it != end; ++it) {
            const std::string alias = unquote("\"" + (*it)[2].str() + "\"");
            storage_.emplace(alias, unquote((*it)[1].str()));
            instances_.emplace(alias, ++instance);
        }
    }

    PlanStep statement(const sql::Statement& st) {
        using K = sql::StatementKind;
        // A SELECT takes its shape from the parsed query, so that grouping, aggregation and ROWNUM
        // that SQLite's plan does not show can still add their steps.
        if (st.kind == K::Select) {
            const StatementShape shape = shapeOf(*st.query);
            PlanStep body = level(roots_, nextQueryBlock("SEL$"), &shape);
            return statementStep("SELECT STATEMENT", single(std::move(body)), style_);
        }
        const std::string storage = unquote(translation_.targetTable);
        // Only UPDATE and DELETE targets have an alias in the translated text, and the target is
        // always instance 1.
        TableSource target = tableSource(storage, st.kind == K::Insert ? "" : firstAlias(), "");
        target.instance = 1;
        std::vector<PlanStep> children;
        const char* qblock = st.kind == K::Insert ? "SEL$" : st.kind == K::Update ? "UPD$" : "DEL$";
        // The source plan is added only if SQLite reported rows for it, as INSERT ... VALUES may
        // not. It takes the next query block number before the DML step is built.
        if (!roots_.empty()) children.push_back(level(roots_, nextQueryBlock(qblock), nullptr));
        if (st.kind == K::Insert) {
            // Without LOAD TABLE, the INSERT's source plan sits directly under the statement row.
            if (style_.loadTable) children = single(dmlStep("LOAD TABLE", "CONVENTIONAL", target, std::move(children)));
        } else {
            children = single(dmlStep(st.kind == K::Update ? "UPDATE" : "DELETE", "", target, std::move(children)));
        }
        PlanStep root = statementStep(st.kind == K::Insert ? "INSERT STATEMENT" : st.kind == K::Update ? "UPDATE STATEMENT" : "DELETE STATEMENT",
                                      std::move(children), style_);
        // Floors cost and cardinality at 1, so a DML statement without a source plan does not show
        // a zero row.
        root.cost = std::max(1.0, root.cost);
        root.cardinality = std::max(1.0, root.cardinality);
        return root;
    }

private:
    void readTree() {
        // The statement is only prepared and stepped through EXPLAIN QUERY PLAN. Column 0 is the
        // node id, column 1 is its parent and column 3 is the detail.
        Statement plan = db_.prepare("EXPLAIN QUERY PLAN " + translation_.sql);
        std::map<int, EqpNode*> byId;
        std::vector<std::pair<int, EqpNode*>> parents;
        while (plan.step()) {
            auto& node = nodes_.emplace_back(std::make_unique<EqpNode>());
            node->id = static_cast<int>(plan.integer(0));
            node->detail = plan.text(3);
            byId[node->id] = node.get();
            parents.emplace_back(static_cast<int>(plan.integer(1)), node.get());
        }
        // Links happen only after every row is read, so a parent is found whatever order the rows
        // came in. A parent id that no row has makes the node a root.
        for (const auto& [parent, node] : parents) {
            const auto found = byId.find(parent);
            if (found == byId.end()) roots_.push_back(node);
            else found->second->children.push_back(node);
        }
    }

    // A single counter is shared by every prefix: a DELETE's first call gives DEL$1, and the next
    // SEL$ call gives SEL$2.
    std::string nextQueryBlock(const std::string& prefix) { return prefix + std::to_string(++queryBlocks_); }

    // Reads the quoted alias following the UPDATE or DELETE FROM target at the start of the
    // translated SQL, and returns an empty string if there is none.
    std::string firstAlias() const {
        static const std::regex target(R"re(^(?:UPDATE|DELETE FROM) \S+ AS "((?:[^"]|"")+)")re");
        std::smatch match;
        return std::regex_search(translation_.sql, match, target) ? unquote("\"" + match[1].str() + "\"") : std::string();
    }

    // The step takes its cost and figures from combine over the source plan. LOAD TABLE has no
    // object type, while UPDATE and DELETE name a TABLE.
    PlanStep dmlStep(const std::string& operation, const std::string& options, const TableSource& target, std::vector<PlanStep> children) {
        PlanStep step = combine(operation, options, std::move(children));
        step.objectOwner = target.owner;
        step.objectName = target.name;
        step.objectInstance = target.instance;
        step.objectType = operation == "LOAD TABLE" ? "" : "TABLE";
        return step;
    }

    // The operations of one query level, in SQLite's loop order, joined left-deep, then what the
    // level does with the rows: subquery filters, grouping, distinct, ordering.
    PlanStep level(const std::vector<const EqpNode*>& nodes, const std::string& qblock, const StatementShape* shape) {
        // Stays empty until the first access path. Each later path is joined with the running
        // result as the outer or build input, which makes the joins left-deep in SQLite's loop
        // order.
        std::optional<PlanStep> rows;
        std::vector<PlanStep> subqueries;
        bool orderBy = false, groupBy = false, distinct = false;
        for (const EqpNode* node : nodes) {
            const std::string& d = node->detail;
            if (startsWith(d, "SCAN ") || startsWith(d, "SEARCH ")) {
                bool hash = false;
                // tableAccess decides, through hash, whether this path is hash-joined or
                // nested-looped.
                PlanStep access = tableAccess(*node, qblock, hash);
                if (!rows) rows = std::move(access);
                else rows = hash ? hashJoin(std::move(*rows), std::move(access)) : nestedLoops(std::move(*rows), std::move(access));
            } else if (startsWith(d, "USE TEMP B-TREE FOR ")) {
                // Only sets flags; the sorts are added after the loop, over the whole level.
                orderBy = orderBy || d.find("ORDER BY") != std::string::npos;
                groupBy = groupBy || d.find("GROUP BY") != std::string::npos;
                distinct = distinct || d.find("DISTINCT") != std::string::npos;
            } else if (startsWith(d, "CO-ROUTINE ") || startsWith(d, "MATERIALIZE ")) {
                // The key is the text after the first word, for example "v" from "MATERIALIZE v".
                // tableAccess finds it only if this row comes before the SCAN that names it. A
                // repeated name keeps the latest subplan.
                subplans_.insert_or_assign(d.substr(d.find(' ') + 1), subplan(*node));
            } else if (startsWith(d, "COMPOUND QUERY")) {
                // A compound query replaces whatever rows the level held before it.
                rows = compound(*node);
            } else if (d.find("SUBQUERY") != std::string::npos) {
                // Each subquery gets its own query block and later becomes an extra child of a
                // FILTER over the level's rows.
                subqueries.push_back(level(node->children, nextQueryBlock("SEL$"), nullptr));
            } else if (startsWith(d, "BLOOM FILTER ON ")) {
                continue;
            } else if (!node->children.empty()) {
                // Any other row with children is a nested level that shares this query block, and
                // it is hash-joined with the result.
                PlanStep inner = level(node->children, qblock, nullptr);
                rows = rows ? hashJoin(std::move(*rows), std::move(inner)) : std::move(inner);
            }
        }
        // A level without any access path reads DUAL.
        PlanStep result = rows ? std::move(*rows) : fastDual(style_);
        if (!subqueries.empty()) {
            std::vector<PlanStep> parts = single(std::move(result));
            for (PlanStep& subquery : subqueries) parts.push_back(std::move(subquery));
            result = combine("FILTER", "", std::move(parts));
        }
        // A tenth of the rows, with a floor of one: 250 rows give 25 groups.
        const double groups = std::max(1.0, result.cardinality / 10);
        // The steps are stacked bottom-up in this order: grouping or aggregation, distinct, COUNT,
        // then ORDER BY at the top.
        if (groupBy) result = sortStep(style_.hashAggregation ? "HASH" : "SORT", "GROUP BY", std::move(result), groups);
        else if (shape && shape->groupBy) result = sortStep("SORT", "GROUP BY NOSORT", std::move(result), groups);
        else if (shape && shape->aggregate) result = sortStep("SORT", "AGGREGATE", std::move(result), 1);
        if (distinct) result = sortStep(style_.hashAggregation ? "HASH" : "SORT", "UNIQUE", std::move(result), result.cardinality);
        if (shape && shape->rownumLimit) result = countStep("STOPKEY", std::move(result), *shape->rownumLimit);
        else if (shape && shape->rownum) result = countStep("", std::move(result), 0);
        if (orderBy) result = sortStep("SORT", "ORDER BY", std::move(result), result.cardinality);
        return result;
    }

    PlanStep subplan(const EqpNode& node) {
        // SQLite shows a recursive query as a first child named SETUP; anything else is a plain
        // subquery shown as a VIEW.
        const bool recursive = !node.children.empty() && node.children.front()->detail == "SETUP";
        if (!recursive) return combine("VIEW", "", single(level(node.children, nextQueryBlock("SEL$"), nullptr)));
        // CONNECT BY, which the translation runs as a recursive query: its start rows, then its steps
        std::vector<PlanStep> parts;
        // Every child, starting with SETUP, contributes one part, each with its own query block.
        for (const EqpNode* part : node.children) parts.push_back(level(part->children, nextQueryBlock("SEL$"), nullptr));
        return combine("CONNECT BY", "WITH FILTERING", std::move(parts));
    }

    PlanStep compound(const EqpNode& node) {
        std::vector<PlanStep> branches;
        std::string combination = "UNION ALL";
        for (const EqpNode* branch : node.children) {
            // The combination is taken from the last branch that is not LEFT-MOST; a single branch
            // keeps UNION ALL.
            if (!startsWith(branch->detail, "LEFT-MOST")) combination = branch->detail;
            branches.push_back(level(branch->children, nextQueryBlock("SEL$"), nullptr));
        }
        if (startsWith(combination, "UNION ALL")) return combine("UNION-ALL", "", std::move(branches));
        if (startsWith(combination, "UNION")) {
            PlanStep all = combine("UNION-ALL", "", std::move(branches));
            // UNION removes duplicates with a single SORT UNIQUE over the UNION-ALL of the
            // branches.
            return sortStep("SORT", "UNIQUE", std::move(all), all.cardinality);
        }
        // EXCEPT becomes MINUS and any other combination becomes INTERSECTION, each over branches
        // that are sorted unique one by one.
        for (PlanStep& branch : branches) branch = sortStep("SORT", "UNIQUE", std::move(branch), branch.cardinality);
        return combine(startsWith(combination, "EXCEPT") ? "MINUS" : "INTERSECTION", "", std::move(branches));
    }

    // The name is the detail's second word and rest is everything after it: "SEARCH t USING INDEX
    // i (A=?)" gives "t" and " USING INDEX i (A=?)".
    PlanStep tableAccess(const EqpNode& node, const std::string& qblock, bool& hash) {
        const std::string& d = node.detail;
        const std::size_t nameStart = d.find(' ') + 1;
        const std::size_t nameEnd = d.find(' ', nameStart);
        const std::string name = d.substr(nameStart, nameEnd == std::string::npos ? std::string::npos : nameEnd - nameStart);
        const std::string rest = nameEnd == std::string::npos ? "" : d.substr(nameEnd);
        // A subplan is looked up first by the name SQLite shows and then by the stored table's
        // name. Either way a copy of it is returned and hash-joined.
        if (const auto sub = subplans_.find(name); sub != subplans_.end()) {
            hash = true;
            return sub->second;
        }
        const auto storage = storage_.find(name);
        // An unknown name is used as it stands.
        const std::string table = storage != storage_.end() ? storage->second : name;
        if (const auto sub = subplans_.find(table); sub != subplans_.end()) {
            hash = true;
            return sub->second;
        }
        const bool virtualTable = rest.find("VIRTUAL TABLE") != std::string::npos;
        TableSource source = tableSource(table, name, qblock, virtualTable);
        if (const auto instance = instances_.find(name); instance != instances_.end()) source.instance = instance->second;
        // DUAL becomes FAST DUAL or the older DUAL access, depending on the style.
        if (table == "SYS.DUAL") return fastDual(style_);
        // Virtual tables become fixed tables, read in full and hash-joined.
        if (virtualTable) {
            hash = true;
            return fixedTableFull(source, style_);
        }
        if (startsWith(rest, " USING INTEGER PRIMARY KEY")) {
            // A rowid equality fetches one row by user rowid; any other integer key search becomes
            // a rowid range.
            const bool byRowid = rest.find("rowid=?") != std::string::npos;
            return tableAccessByRowid(source, byRowid ? "BY USER ROWID" : "BY ROWID RANGE", style_);
        }
        const bool covering = startsWith(rest, " USING COVERING INDEX ");
        if (!covering && !startsWith(rest, " USING INDEX ")) {
            // no index, or one SQLite builds for the statement alone: Oracle hashes the smaller input
            hash = true;
            return tableAccessFull(source, style_);
        }
        // The index name is the word following "INDEX ".
        const std::size_t indexStart = rest.find("INDEX ") + 6;
        const std::string indexName = rest.substr(indexStart, rest.find(' ', indexStart) - indexStart);
        const IndexSource index = indexSource(table, indexName);
        const std::vector<Term> terms = searchTerms(rest);
        bool allEqual = !terms.empty();
        for (const Term& term : terms) allEqual = allEqual && term.equality;
        // No terms means a full scan. A unique index whose search is all equalities over at least
        // as many terms as it has columns is a unique probe. Anything else is a range: on a
        // two-column unique index, A=? alone is a range.
        const IndexScan scan = terms.empty()                                                           ? IndexScan::Full
                               : index.unique && allEqual && static_cast<int>(terms.size()) >= index.columns ? IndexScan::Unique
                                                                                                         : IndexScan::Range;
        const double selected = scan == IndexScan::Range ? rangeRows(table, source.rows, terms, allEqual) : source.rows;
        PlanStep scanStep = indexScan(source, index, scan, static_cast<int>(terms.size()), selected, style_);
        // A covering index answers alone; any other index is followed by a table access by rowid.
        return covering ? scanStep : tableByIndex(source, std::move(scanStep), style_);
    }

    // The row width is 12 bytes per catalog column, counting at least four: 3 columns give 48 and
    // 10 give 120. A storage name without a dot has no owner.
    TableSource tableSource(const std::string& storage, const std::string& alias, const std::string& qblock, bool virtualTable = false) {
        TableSource source;
        const auto dot = storage.find('.');
        source.owner = dot == std::string::npos ? "" : storage.substr(0, dot);
        source.name = dot == std::string::npos ? storage : storage.substr(dot + 1);
        source.alias = alias;
        source.qblock = qblock;
        const auto columns = db_.queryInteger("SELECT COUNT(*) FROM orx$columns WHERE owner = ? AND table_name = ?", source.owner, source.name);
        source.rowBytes = 12.0 * static_cast<double>(std::max<std::int64_t>(columns.value_or(0), 4));
        // The v$ tables are made on demand for each read, and Oracle does not count fixed tables
        // either. A name SQLite shows that is no table is a table's alias inside a view's text.
        source.rows = virtualTable || !isTable(storage) ? 100 : rowCount(storage);
        return source;
    }

    // Looks in both the main and the temp schema, with both arms binding the same parameter.
    bool isTable(const std::string& storage) {
        return db_.queryInteger("SELECT COUNT(*) FROM (SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name = ?1 "
                                "UNION ALL SELECT name FROM temp.sqlite_schema WHERE type = 'table' AND name = ?1)",
                                storage)
                   .value_or(0) > 0;
    }

    double rowCount(const std::string& storage) {
        // Each table is counted once per reader and the count is cached for later accesses.
        if (const auto known = rowCounts_.find(storage); known != rowCounts_.end()) return known->second;
        const double rows = static_cast<double>(db_.queryInteger("SELECT COUNT(*) FROM " + quoteIdentifier(storage)).value_or(0));
        rowCounts_.emplace(storage, rows);
        return rows;
    }

    // Rows one probe of the index returns: the rows per distinct key for equality terms, a
    // twentieth of the table for a range.
    double rangeRows(const std::string& storage, double rows, const std::vector<Term>& terms, bool allEqual) {
        // A range always takes a twentieth. With equalities, 1000 rows over 250 distinct values of
        // the searched columns give 4 rows per probe.
        if (!allEqual) return rows / 20;
        std::string columns;
        for (const Term& term : terms) columns += (columns.empty() ? "" : ", ") + quoteIdentifier(term.column);
        const auto distinct = db_.queryInteger("SELECT COUNT(*) FROM (SELECT DISTINCT " + columns + " FROM " + quoteIdentifier(storage) + ")");
        // A count of zero or none is treated as 1, so the division never fails.
        return rows / static_cast<double>(std::max<std::int64_t>(1, distinct.value_or(1)));
    }

    // SQLite names the index of a PRIMARY KEY or UNIQUE constraint sqlite_autoindex_<table>_<n>,
    // numbering them in the order the table's definition lists them: the primary key first.
    IndexSource indexSource(const std::string& storage, const std::string& sqliteName) {
        IndexSource index;
        const std::string automatic = "sqlite_autoindex_" + storage + "_";
        const auto dot = storage.find('.');
        const std::string owner = storage.substr(0, dot);
        const std::string table = storage.substr(dot + 1);
        if (startsWith(sqliteName, automatic)) {
            // The number after the prefix picks the nth row of the key constraints, with the
            // primary key first and then unique keys by name: _2 picks the second row.
            const int wanted = std::stoi(sqliteName.substr(automatic.size()));
            auto keys = db_.prepare("SELECT k.constraint_name, (SELECT COUNT(*) FROM orx$cons_columns c WHERE c.owner = k.owner AND "
                                    "c.constraint_name = k.constraint_name) FROM orx$constraints k WHERE k.owner = ? AND k.table_name = ? "
                                    "AND k.constraint_type IN ('P', 'U') ORDER BY CASE k.constraint_type WHEN 'P' THEN 0 ELSE 1 END, "
                                    "k.constraint_name",
                                    owner, table);
            for (int n = 1; keys.step(); ++n) {
                if (n != wanted) continue;
                return {owner, keys.text(0), true, static_cast<int>(keys.integer(1))};
            }
            // If no constraint matches, SQLite's own name is kept for a unique index of one
            // column.
            return {owner, sqliteName, true, 1};
        }
        const auto indexDot = sqliteName.find('.');
        index.owner = sqliteName.substr(0, indexDot);
        index.name = indexDot == std::string::npos ? sqliteName : sqliteName.substr(indexDot + 1);
        auto found = db_.prepare("SELECT i.uniqueness, (SELECT COUNT(*) FROM orx$ind_columns c WHERE c.index_owner = i.owner AND "
                                 "c.index_name = i.index_name) FROM orx$indexes i WHERE i.owner = ? AND i.index_name = ?",
                                 index.owner, index.name);
        // An index missing from orx$indexes keeps its defaults, non-unique with one column.
        if (found.step()) {
            index.unique = found.text(0) == "UNIQUE";
            index.columns = static_cast<int>(found.integer(1));
        }
        return index;
    }

    // The first three members are references, so the reader must not outlive the connection,
    // translation or style; planFromSqlite uses it as a temporary.
    Connection& db_;
    const translate::Translation& translation_;
    const PlanStyle& style_;
    // Owns every node; roots_ and each node's children point into it.
    std::vector<std::unique_ptr<EqpNode>> nodes_;
    std::vector<const EqpNode*> roots_;
    // Maps an alias as SQLite shows it to its unquoted stored table name.
    std::map<std::string, std::string> storage_;
    // Maps an alias to its instance number, counted from 1 in the order the SQL text uses.
    std::map<std::string, int> instances_;
    // Maps a co-routine or materialized name to its plan, which is copied out each time it is
    // scanned.
    std::map<std::string, PlanStep> subplans_;
    std::map<std::string, double> rowCounts_;
    // The counter behind nextQueryBlock.
    int queryBlocks_ = 0;
};

}  // namespace

// The constructor runs EXPLAIN QUERY PLAN and reads the SQL, so one call both reads and converts
// the plan.
PlanStep planFromSqlite(Connection& db, const sql::Statement& statement, const translate::Translation& translation, const PlanStyle& style) {
    return SqlitePlanReader(db, translation, style).statement(statement);
}

}  // namespace orx::engine::explain
