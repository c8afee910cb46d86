/*
 * Keeps the SQL shell's bind variables in a map keyed by the upper-cased name without its leading
 * colon. Declaration parses a name and a type, lookups use the same key, and assigning to a name
 * never declared does nothing.
 */
#include "shell_variables.h"

#include "repository/db/db_error.h"

#include <QRegularExpression>

namespace orx::orxdb {
namespace {

std::optional<db::FieldType> typeOf(const QString& declared) {
    // Matches VARCHAR2, NVARCHAR2, CHAR and NCHAR with an optional length and BYTE or CHAR
    // qualifier, e.g. "VARCHAR2(30 CHAR)"; all of them become text.
    static const QRegularExpression sized(QStringLiteral(R"(^(N?VARCHAR2|N?CHAR)(\s*\(\s*\d+\s*(BYTE|CHAR)?\s*\))?$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString type = declared.trimmed().toUpper();
    if (type == QLatin1String("NUMBER")) return db::FieldType::Number;
    if (type == QLatin1String("DATE")) return db::FieldType::DateTime;
    if (type == QLatin1String("CLOB")) return db::FieldType::Clob;
    if (sized.match(type).hasMatch()) return db::FieldType::Text;
    return std::nullopt;
}

}  // namespace

void ShellVariables::declare(const QString& declaration) {
    const QString text = declaration.trimmed();
    // The name ends at the first blank; a lone "x" gives -1, so no type is looked up and the usage
    // error follows.
    const qsizetype blank = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
    const auto type = blank > 0 ? typeOf(text.mid(blank)) : std::nullopt;
    if (!type) throw db::DbError(0, QStringLiteral("Usage: VARIABLE name NUMBER|VARCHAR2(n)|DATE|CLOB"));
    // A new Variable replaces any earlier one of that name, so redeclaring changes the type and
    // empties the value.
    variables_[keyOf(text.left(blank))] = Variable{*type, {}};
}

const ShellVariables::Variable* ShellVariables::find(const QString& name) const {
    const auto found = variables_.find(keyOf(name));
    return found == variables_.end() ? nullptr : &found->second;
}

void ShellVariables::assign(const QString& name, const db::FieldValue& value) {
    const auto found = variables_.find(keyOf(name));
    if (found != variables_.end()) found->second.value = value;
}

QString ShellVariables::keyOf(const QString& name) {
    // Strips one leading colon and upper-cases, so ":total", "TOTAL" and "total" share one key.
    return (name.startsWith(QLatin1Char(':')) ? name.mid(1) : name).toUpper();
}

}  // namespace orx::orxdb
