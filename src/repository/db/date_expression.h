#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace orx::db {

class DbSession;

// What the schedule page and the service say of an interval or date expression they cannot use.
inline const QString kInvalidExpressionMessage = QStringLiteral("Invalid expression specification.");

// Whether `text` is exactly one scalar expression: literals, names (sysdate, pkg.value), function
// calls, parentheses and the arithmetic and concatenation operators. Statement separators,
// comments, binds, quoted names, sub-queries and clause keywords (SELECT, FROM, UNION, INTO, ...)
// are refused wherever they stand, so the text can be put into a query and run as nothing more.
bool isSingleExpression(const QString& text);

// The date `expression` yields when selected from dual in `session`; nothing when it is not a
// single expression, fails in the session or yields no date. A refused text is never sent.
std::optional<QDateTime> evaluateDateExpression(DbSession& session, const QString& expression);

}  // namespace orx::db
