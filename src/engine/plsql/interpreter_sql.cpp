/*
 * Connects the interpreter to SQL: variable lookup, typed assignment with Oracle's implicit
 * conversions, and execution of expressions, queries, DML and dynamic SQL. Anything beyond
 * literals, binds and plain scalar variables is translated into SQL, compiled once per cacheKey
 * and bound through parameterValue. variable() reports a PL/SQL name's type to the translation,
 * and parameterValue supplies its value when the compiled statement is bound. Query results come
 * back as QueryRows read into memory; selectInto, runSql and executeImmediate set sql_, the state
 * behind SQL%ROWCOUNT and SQL%FOUND.
 */
#include "engine/plsql/interpreter.h"
#include "engine/plsql/names.h"

#include "engine/plsql/stored_units.h"

#include "engine/session/dml_runner.h"
#include "engine/session/engine_session_impl.h"
#include "engine/sql/lexer.h"
#include "engine/values/oracle_date.h"
#include "engine/values/oracle_number.h"
#include "engine/values/text_case.h"

#include <algorithm>

namespace orx::engine::plsql {
namespace {

// Oracle's implicit conversion of a value to a variable's type.
Value converted(const Value& value, ValueType type) {
    // Unchanged when null, already of the type, or when the target is untyped; pairs with no
    // conversion below also fall through unchanged, e.g. a Date assigned to a Number.
    if (value.isNull() || type == ValueType::Null || value.type() == type) return value;
    try {
        switch (type) {
        case ValueType::Number:
            if (value.type() == ValueType::Text || value.type() == ValueType::Clob) return parseNumber(value.asText());
            break;
        case ValueType::Text:
        case ValueType::Clob:
            // A Date becomes text in DD-MON-RR form.
            if (value.type() == ValueType::Date) return Value::text(formatDate(value.asDayNumber(), "DD-MON-RR"));
            return type == ValueType::Clob ? Value::clob(value.asText()) : Value::text(value.asText());
        case ValueType::Date:
            // nowDayNumber gives the parse today's date, which RR uses to choose the century.
            if (value.type() == ValueType::Text) return Value::date(parseDate(value.asText(), "DD-MON-RR", nowDayNumber()));
            break;
        default:
            return value;
        }
    } catch (const OraError& e) {
        // ORA-01722 from parsing is reported as PL/SQL error 6502, e.g. when assigning 'abc' to a
        // NUMBER.
        if (e.code() == 1722) throw OraError(6502, "PL/SQL: numeric or value error: character to number conversion error");
        throw;
    }
    return value;
}

}  // namespace

Variable Interpreter::makeVariable(const sql::DataType& type) {
    Variable v;
    // Anchored types: %ROWTYPE of a cursor or table, %TYPE of a variable, or %TYPE of a column.
    if (!type.anchor.empty()) {
        const auto& a = type.anchor;
        if (type.rowType) {
            v.record = std::make_shared<Record>();
            if (CursorState* c = a.size() == 1 ? findCursor(a[0]) : nullptr) {
                // A cursor's row shape comes from translating its query, with no bind types.
                const translate::Translation t = translate::translateQuery(*c->declaration->cursorQuery, session().lookup(), {}, this);
                for (const auto& col : t.columns) {
                    v.record->names.push_back(col.name);
                    v.record->types.push_back(col.type);
                }
            } else {
                for (const auto& col : session().lookup().table(a, translate::Access::Select).columns) {
                    v.record->names.push_back(col.name);
                    v.record->types.push_back(col.type);
                }
            }
            // Every field starts null.
            v.record->values.resize(v.record->names.size());
            return v;
        }
        if (a.size() == 1) {
            if (Variable* other = findVariable(a[0])) {
                // The new variable inherits everything from the anchored one except its value and
                // CONSTANT flag.
                Variable copy = *other;
                copy.value = Value();
                copy.constant = false;
                return copy;
            }
        }
        // All but the last name form the table path and the last is the column: EMP.SAL looks for
        // SAL in EMP. Only text columns carry a length limit.
        const std::vector<std::string> table(a.begin(), a.end() - 1);
        for (const auto& col : session().lookup().table(table, translate::Access::Select).columns) {
            if (col.name != a.back()) continue;
            v.type = col.type;
            v.maxLength = col.type == ValueType::Text ? col.length : -1;
            return v;
        }
        throw OraError::componentNotDeclared(a.back());
    }
    for (Scope* s = scope_; s; s = s->parent) {
        const auto found = s->types.find(type.name);
        if (found == s->types.end()) continue;
        const sql::Declaration& d = *found->second;
        if (d.kind != sql::Declaration::Kind::RecordType) throw OraError::unimplemented("collections");
        v.record = std::make_shared<Record>();
        for (const auto& f : d.fields) {
            v.record->names.push_back(f.name);
            // Only each field's scalar type is kept, so a field of record type loses its record
            // structure.
            v.record->types.push_back(makeVariable(f.type).type);
        }
        v.record->values.resize(d.fields.size());
        return v;
    }
    v.type = valueTypeOfName(type.name);
    v.boolean = type.name == "BOOLEAN";
    // A text type declared with length 10 gets maxLength 10; assignVariable enforces it only when
    // positive.
    if (v.type == ValueType::Text && type.length > 0) v.maxLength = type.length;
    return v;
}

Variable* Interpreter::findVariable(const std::string& name) {
    // Innermost scope first, so inner declarations shadow outer ones.
    for (Scope* s = scope_; s; s = s->parent) {
        const auto found = s->variables.find(name);
        if (found != s->variables.end()) return &found->second;
    }
    return nullptr;
}

CursorState* Interpreter::findCursor(const std::string& name) {
    for (Scope* s = scope_; s; s = s->parent) {
        const auto found = s->cursors.find(name);
        if (found != s->cursors.end()) return &found->second;
    }
    return nullptr;
}

// Cursor booleans are returned as 1 or 0. %FOUND and %NOTFOUND are null until a found state
// exists, as after OPEN before any FETCH; SQL%ISOPEN is always 0.
Value Interpreter::attribute(const std::string& owner, const std::string& name) {
    std::optional<bool> found;
    std::int64_t rowCount = 0;
    bool open = false;
    if (owner == "SQL") {
        found = sql_.found;
        rowCount = sql_.rowCount;
    } else if (CursorState* c = findCursor(owner)) {
        found = c->found;
        rowCount = c->rowCount;
        open = c->open;
    } else {
        throw OraError::notDeclared(owner);
    }
    if (name == "%ROWCOUNT") return Value::integer(rowCount);
    if (name == "%ISOPEN") return Value::integer(open ? 1 : 0);
    if (!found) return Value();
    if (name == "%FOUND") return Value::integer(*found ? 1 : 0);
    if (name == "%NOTFOUND") return Value::integer(*found ? 0 : 1);
    // name keeps its leading '%', which substr(1) drops for the message.
    throw OraError::plsql("PLS-00208: identifier '" + name.substr(1) + "' is not a legal cursor attribute");
}

// Gives the translation the type of a PL/SQL name, or nullopt when the name is not one; booleans
// and cursor attributes are typed Number, matching the 1/0 values parameterValue returns. Order:
// single name, cursor attribute, record field, label-qualified variable, then package variables
// for any path length.
std::optional<translate::VariableRef> Interpreter::variable(const std::vector<std::string>& path) {
    const std::string key = joinedName(path);
    if (path.size() == 1) {
        const std::string& n = path[0];
        if (n == "TRUE" || n == "FALSE") return translate::VariableRef{key, ValueType::Number};
        if (n == "SQLCODE") return translate::VariableRef{key, ValueType::Number};
        if (n == "SQLERRM") return translate::VariableRef{key, ValueType::Text};
        if (Variable* v = findVariable(n)) {
            // A whole record cannot appear inside an SQL expression; only its fields can.
            if (v->record) throw OraError::plsql("PLS-00382: expression is of wrong type");
            return translate::VariableRef{key, v->type};
        }
        return std::nullopt;
    }
    if (path.size() == 2) {
        if (!path[1].empty() && path[1][0] == '%') {
            if (path[0] == "SQL" || findCursor(path[0])) return translate::VariableRef{key, ValueType::Number};
            return std::nullopt;
        }
        if (Variable* v = findVariable(path[0]); v && v->record) {
            const int i = v->record->indexOf(path[1]);
            if (i < 0) throw OraError::componentNotDeclared(path[1]);
            return translate::VariableRef{key, v->record->types[static_cast<std::size_t>(i)]};
        }
        for (Scope* s = scope_; s; s = s->parent) {
            if (s->label != path[0]) continue;
            const auto found = s->variables.find(path[1]);
            if (found != s->variables.end()) return translate::VariableRef{key, found->second.type};
        }
    }
    if (Variable* v = runtime_.stored().packageVariable(path, *this); v && !v->record)
        return translate::VariableRef{key, v->type};
    return std::nullopt;
}

// Supplies values for the parameters of a compiled statement, following the same lookup order as
// variable().
Value Interpreter::parameterValue(const translate::Parameter& p) {
    if (p.isBind) {
        if (!binds_) throw OraError::notAllVariablesBound();
        const auto found = binds_->find(p.key);
        if (found == binds_->end()) throw OraError::notAllVariablesBound();
        return found->second.value;
    }
    const std::vector<std::string> path = splitName(p.key);
    if (path.size() == 1) {
        const std::string& n = path[0];
        if (n == "TRUE") return Value::integer(1);
        if (n == "FALSE") return Value::integer(0);
        if (n == "SQLCODE") {
            if (handling_.empty()) return Value::integer(0);
            const int code = handling_.back()->code();
            if (dynamic_cast<const PlsqlException*>(handling_.back())) return Value::integer(1);
            // Outside a handler SQLCODE is 0; a user exception gives 1; an engine error gives its
            // code negated, e.g. 942 gives -942, except 1403, which gives 100.
            return Value::integer(code == 1403 ? 100 : -code);
        }
        if (n == "SQLERRM") {
            if (handling_.empty()) return Value::text("ORA-0000: normal, successful completion");
            if (dynamic_cast<const PlsqlException*>(handling_.back())) return Value::text("User-Defined Exception");
            return Value::text(handling_.back()->what());
        }
        if (Variable* v = findVariable(n)) return v->value;
    } else if (path.size() == 2) {
        if (!path[1].empty() && path[1][0] == '%') return attribute(path[0], path[1]);
        if (Variable* v = findVariable(path[0]); v && v->record)
            return v->record->values[static_cast<std::size_t>(v->record->indexOf(path[1]))];
        for (Scope* s = scope_; s; s = s->parent) {
            if (s->label != path[0]) continue;
            const auto found = s->variables.find(path[1]);
            if (found != s->variables.end()) return found->second.value;
        }
    }
    if (Variable* v = runtime_.stored().packageVariable(path, *this)) return v->value;
    throw OraError::notDeclared(p.key);
}

// Keyed by node address, so the same node reached again, as in a loop, reuses its compiled
// statement.
std::string Interpreter::cacheKey(const void* id) const {
    return "P:" + std::to_string(reinterpret_cast<std::uintptr_t>(id)) + ":" + bindSignature_;
}

Value Interpreter::evaluate(const sql::Expr& e) {
    switch (e.kind) {
    case sql::ExprKind::Null:
        return {};
    case sql::ExprKind::String:
        return Value::text(e.text);
    case sql::ExprKind::Number:
        return parseNumber(e.text);
    case sql::ExprKind::Bind:
        return parameterValue({upperCase(e.text), true});
    case sql::ExprKind::Name:
        // Literals, binds and plain scalar variables are answered directly; everything else goes
        // through SQL.
        if (e.path.size() == 1)
            if (Variable* v = findVariable(e.path[0]); v && !v->record) return v->value;
        break;
    default:
        break;
    }
    const translate::BindTypes types = binds_ ? bindTypes(*binds_) : translate::BindTypes{};
    StatementLease lease = session().compile(cacheKey(&e), [&] {
        return translate::translateExpression(e, session().lookup(), types, this);
    });
    bindParameters(*lease, [this](const translate::Parameter& p) { return parameterValue(p); });
    // An expression that yields no row evaluates to null.
    if (!lease->stmt->step()) return {};
    return lease->stmt->column(0, lease->translation.columns[0].type);
}

bool Interpreter::condition(const sql::Expr& e) {
    const Value v = evaluate(e);
    // Null counts as false, so an unknown condition takes the ELSE path or ends a WHILE loop.
    return !v.isNull() && v.asNumber() != 0;
}

void Interpreter::assignVariable(Variable& v, const Value& value) {
    if (v.constant) throw OraError::notAssignable();
    Value stored = converted(value, v.type);
    // Length is checked on the converted text, e.g. 'ABCD' into a variable with maxLength 3 raises
    // 6502.
    if (v.maxLength > 0 && !stored.isNull() && stored.asText().size() > static_cast<std::size_t>(v.maxLength))
        throw OraError(6502, "PL/SQL: numeric or value error: character string buffer too small");
    if (v.notNull && stored.isNull()) throw OraError::numericOrValueError();
    v.value = std::move(stored);
}

void Interpreter::assign(const sql::Expr& target, const Value& value) {
    if (target.kind == sql::ExprKind::Bind) {
        BindSlot* slot = nullptr;
        if (binds_) {
            const auto found = binds_->find(upperCase(target.text));
            if (found != binds_->end()) slot = &found->second;
        }
        if (!slot) throw OraError::notAllVariablesBound();
        // An untyped slot, such as a USING bind of dynamic SQL, takes the value as it is.
        slot->value = slot->type == ValueType::Null ? value : converted(value, slot->type);
        return;
    }
    if (target.kind == sql::ExprKind::Name) {
        const auto& path = target.path;
        if (path.size() == 1)
            if (Variable* v = findVariable(path[0]); v && !v->record) return assignVariable(*v, value);
        if (path.size() == 2) {
            if (Variable* v = findVariable(path[0]); v && v->record) {
                const int i = v->record->indexOf(path[1]);
                if (i < 0) throw OraError::componentNotDeclared(path[1]);
                // Record fields are converted to their type but skip the constant, length and NOT
                // NULL checks of assignVariable.
                v->record->values[static_cast<std::size_t>(i)] = converted(value, v->record->types[static_cast<std::size_t>(i)]);
                return;
            }
            for (Scope* s = scope_; s; s = s->parent)
                if (s->label == path[0] && s->variables.count(path[1])) return assignVariable(s->variables[path[1]], value);
        }
        if (Variable* v = runtime_.stored().packageVariable(path, *this)) return assignVariable(*v, value);
        throw OraError::notDeclared(joinedName(path));
    }
    throw OraError::notAssignable();
}

void Interpreter::assignRow(const std::vector<sql::ExprPtr>& into, const std::vector<std::string>& columns,
                            const std::vector<ValueType>& types, const std::vector<Value>& row) {
    (void)columns;
    // A single record target takes the whole row field by field.
    if (into.size() == 1 && into[0]->kind == sql::ExprKind::Name && into[0]->path.size() == 1) {
        if (Variable* v = findVariable(into[0]->path[0]); v && v->record) {
            if (v->record->values.size() != row.size()) throw OraError(6504, "PL/SQL: Return types of Result Set variables or query do not match");
            for (std::size_t i = 0; i < row.size(); ++i) v->record->values[i] = converted(row[i], v->record->types[i]);
            return;
        }
    }
    if (into.size() != row.size())
        throw OraError(into.size() < row.size() ? 913 : 947, into.size() < row.size() ? "too many values" : "not enough values");
    // Values are converted first to the column type, then again to the target's type by assign.
    for (std::size_t i = 0; i < row.size(); ++i) assign(*into[i], row[i].isNull() ? row[i] : converted(row[i], types[i]));
}

Interpreter::QueryRows Interpreter::queryRows(const sql::Query& q, const void* cacheId, std::size_t limit) {
    const translate::BindTypes types = binds_ ? bindTypes(*binds_) : translate::BindTypes{};
    session().startStatement();
    StatementLease lease = session().compile(cacheKey(cacheId), [&] {
        return translate::translateQuery(q, session().lookup(), types, this);
    });
    bindParameters(*lease, [this](const translate::Parameter& p) { return parameterValue(p); });
    QueryRows result;
    for (const auto& c : lease->translation.columns) {
        result.columns.push_back(c.name);
        result.types.push_back(c.type);
    }
    // A limit of 0 reads every row; otherwise reading stops at limit rows.
    while ((limit == 0 || result.rows.size() < limit) && lease->stmt->step()) {
        std::vector<Value> row;
        for (std::size_t c = 0; c < result.types.size(); ++c) row.push_back(lease->stmt->column(static_cast<int>(c), result.types[c]));
        result.rows.push_back(std::move(row));
    }
    return result;
}

void Interpreter::selectInto(const sql::Query& q, const std::vector<sql::ExprPtr>& into, const void* cacheId) {
    // Two rows are enough to tell one row from many, so no more are read; that is why
    // TOO_MANY_ROWS leaves SQL%ROWCOUNT at 2.
    QueryRows rows = queryRows(q, cacheId, 2);
    if (rows.rows.empty()) {
        sql_ = {0, false};
        throw OraError::noDataFound();
    }
    if (rows.rows.size() > 1) {
        sql_ = {2, true};
        throw OraError::tooManyRows();
    }
    sql_ = {1, true};
    assignRow(into, rows.columns, rows.types, rows.rows[0]);
}

void Interpreter::runSql(const sql::Statement& st, const void* cacheId) {
    using K = sql::StatementKind;
    switch (st.kind) {
    case K::Select: {
        const std::vector<sql::ExprPtr>* into = nullptr;
        // A SELECT in PL/SQL must have INTO; the SELECT INTO of dynamic SQL is handled in
        // executeImmediate instead.
        if (st.query->block && !st.query->block->into.empty()) into = &st.query->block->into;
        if (!into) throw OraError::plsql("PLS-00428: an INTO clause is expected in this SELECT statement");
        return selectInto(*st.query, *into, cacheId);
    }
    case K::Insert:
    case K::Update:
    case K::Delete: {
        session().startStatement();
        const translate::BindTypes types = binds_ ? bindTypes(*binds_) : translate::BindTypes{};
        DmlResult result = runDml(session(), st, cacheKey(cacheId), types, this,
                                  [this](const translate::Parameter& p) { return parameterValue(p); });
        // SQL%FOUND is true when any row was affected.
        sql_ = {result.rows, result.rows > 0};
        const sql::Returning& returning = st.kind == K::Insert   ? st.insert->returning
                                          : st.kind == K::Update ? st.update->returning
                                                                 : st.remove->returning;
        if (returning.into.empty() || result.returned.empty()) return;
        // RETURNING INTO takes one row; with more, the error comes after the DML has already run.
        if (result.returned.size() > 1) throw OraError::tooManyRows();
        for (std::size_t i = 0; i < returning.into.size(); ++i) {
            const sql::Expr& target = *returning.into[i];
            if (target.kind == sql::ExprKind::Bind && binds_) {
                const auto slot = binds_->find(upperCase(target.text));
                const bool lob = slot != binds_->end() &&
                                 (slot->second.type == ValueType::Blob || slot->second.type == ValueType::Clob);
                // LOB binds are skipped here and written by writeReturnedLobs.
                if (lob) continue;
            }
            assign(target, result.returned[0][i]);
        }
        if (binds_) writeReturnedLobs(session(), result, *binds_);
        return;
    }
    case K::Other:
        return;
    // Every other statement kind runs directly on the session with the interpreter's binds, or
    // with none.
    default: {
        Binds none;
        session().executeNonQuery(st, binds_ ? *binds_ : none);
        return;
    }
    }
}

void Interpreter::executeImmediate(const sql::PlsqlStatement& s) {
    const Value text = evaluate(*s.expr);
    if (text.isNull()) throw OraError::invalidSqlStatement();
    const std::string sqlText = text.asText();
    const std::shared_ptr<const sql::Statement> st = session().parse(sqlText);
    Binds local;
    std::vector<std::string> names;
    // Bind names are collected once each in order of first use, so ':a + :b + :a' needs two USING
    // arguments, matched to A and B by position.
    for (const sql::Token& t : sql::tokenize(sqlText)) {
        if (t.kind != sql::TokenKind::Bind) continue;
        const std::string name = upperCase(t.text);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    if (names.size() < s.usingArgs.size()) throw OraError(1006, "bind variable does not exist");
    if (names.size() > s.usingArgs.size()) throw OraError::notAllVariablesBound();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool out = s.usingModes[i] == sql::ParamMode::Out;
        // OUT binds start null; all are untyped, so values pass through unconverted until assigned
        // back.
        local[names[i]] = {out ? Value() : evaluate(*s.usingArgs[i]), ValueType::Null,
                           s.usingModes[i] == sql::ParamMode::In ? BindDirection::In : BindDirection::InOut};
    }
    // Dynamic SQL sees no PL/SQL variables: it runs in an interpreter of its own, with the USING binds.
    Interpreter nested(runtime_, &local);
    if (st->kind == sql::StatementKind::Block || st->kind == sql::StatementKind::Call) {
        nested.runBlock(*st->block);
    } else if (st->kind == sql::StatementKind::Select && !s.into.empty()) {
        // The parsed statement's address serves as the cache id.
        QueryRows rows = nested.queryRows(*st->query, st.get(), 2);
        if (rows.rows.empty()) throw OraError::noDataFound();
        if (rows.rows.size() > 1) throw OraError::tooManyRows();
        sql_ = {1, true};
        assignRow(s.into, rows.columns, rows.types, rows.rows[0]);
    } else {
        nested.runSql(*st, st.get());
        sql_ = nested.sql_;
    }
    // IN OUT and OUT binds are copied back into the USING arguments after the statement has run.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (s.usingModes[i] != sql::ParamMode::In) assign(*s.usingArgs[i], local[names[i]].value);
}

// Exact, case-sensitive match; -1 when absent.
int Record::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace orx::engine::plsql
