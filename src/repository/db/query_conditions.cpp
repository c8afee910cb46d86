/*
 * Adds filter conditions to a query's text. addConditions checks whether each condition starts
 * with one of the query's result column names. Those conditions are quoted and applied in an outer
 * "select * from (...) where" around the query; the rest are joined with "and" into the outermost
 * WHERE clause. Clause boundaries come from the top-level words of the masked text, whose
 * positions index straight into the original SQL.
 */
#include "repository/db/query_conditions.h"

#include "repository/db/sql_mask.h"

#include <algorithm>
#include <optional>

namespace orx::db {
namespace {

// A word of the outermost query level (outside parentheses), upper-cased, with its position.
struct TopWord {
    QString word;
    qsizetype position;
};

std::vector<TopWord> topLevelWords(const QString& mask) {
    std::vector<TopWord> words;
    // Parentheses are counted before the word test, so words inside subqueries and function calls
    // have a depth above zero and are skipped.
    int depth = 0;
    qsizetype i = 0;
    while (i < mask.size()) {
        const QChar c = mask[i];
        if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        if (!isWordCharacter(c)) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < mask.size() && isWordCharacter(mask[i])) ++i;
        if (depth == 0) words.push_back({mask.mid(start, i - start).toUpper(), start});
    }
    return words;
}

// Where the WHERE clause of the outermost query (of its first branch) ends: at its GROUP BY,
// HAVING, CONNECT BY, START WITH, ORDER BY, set operator or FOR UPDATE, else at the end.
qsizetype clauseEnd(const std::vector<TopWord>& words, qsizetype textEnd) {
    static const QStringList single = {QStringLiteral("HAVING"), QStringLiteral("UNION"),
                                       QStringLiteral("INTERSECT"), QStringLiteral("MINUS")};
    static const QStringList paired = {QStringLiteral("GROUP BY"), QStringLiteral("ORDER BY"),
                                       QStringLiteral("CONNECT BY"), QStringLiteral("START WITH"),
                                       QStringLiteral("FOR UPDATE")};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const QString& word = words[i].word;
        // Two consecutive top-level words form a pair, so "ORDER" followed by "BY" matches "ORDER
        // BY".
        const QString pair = i + 1 < words.size() ? word + QLatin1Char(' ') + words[i + 1].word : QString();
        if (single.contains(word) || paired.contains(pair)) return words[i].position;
    }
    return textEnd;
}

QString joinedConditions(const QStringList& conditions) {
    QStringList parts;
    // Each condition is parenthesised so that an "or" inside it cannot bind across the "and".
    for (const QString& condition : conditions) parts.append(QLatin1Char('(') + condition + QLatin1Char(')'));
    return parts.join(QStringLiteral(" and "));
}

QString addToWhereClause(const QString& sql, const QString& condition) {
    const QString mask = maskSqlText(sql);
    const auto words = topLevelWords(mask);
    qsizetype textEnd = mask.size();
    while (textEnd > 0 && (mask[textEnd - 1].isSpace() || mask[textEnd - 1] == QLatin1Char(';'))) --textEnd;
    const qsizetype end = clauseEnd(words, textEnd);
    const auto where = std::find_if(words.begin(), words.end(), [&](const TopWord& w) {
        // A WHERE past the clause end, such as one in a later UNION branch, is ignored.
        return w.word == QLatin1String("WHERE") && w.position < end;
    });
    const QString rest = sql.mid(end);
    const QString gap = rest.isEmpty() || rest[0].isSpace() ? QString() : QStringLiteral(" ");
    // Without a WHERE, one is inserted at the clause end: "select a from t order by a" gives
    // "select a from t where (c) order by a".
    if (where == words.end()) return sql.left(end).trimmed() + QStringLiteral(" where ") + condition + gap + rest;
    // Five is the length of "WHERE".
    const qsizetype bodyStart = where->position + 5;
    const QString body = sql.mid(bodyStart, end - bodyStart).trimmed();
    // The existing condition is bracketed: "where x=1 or y=2 order by a" gives "where (x=1 or y=2)
    // and (c) order by a".
    return sql.left(bodyStart) + QStringLiteral(" (") + body + QStringLiteral(") and ") + condition + gap + rest;
}

// The leading name of a condition: a quoted identifier or a dotted chain of words.
qsizetype leadingNameLength(const QString& condition) {
    if (condition.startsWith(QLatin1Char('"'))) {
        const qsizetype close = condition.indexOf(QLatin1Char('"'), 1);
        // An unclosed quote gives no name.
        return close < 0 ? 0 : close + 1;
    }
    // A condition that starts with anything other than a letter or a quote, such as "(a=1)", names
    // no column.
    if (condition.isEmpty() || !condition[0].isLetter()) return 0;
    qsizetype i = 0;
    while (i < condition.size() && (isWordCharacter(condition[i]) || condition[i] == QLatin1Char('.'))) ++i;
    return i;
}

// The condition with its leading name quoted as the result column it names, if it names one.
std::optional<QString> onResultColumn(const QString& condition, const QStringList& resultColumns) {
    const qsizetype length = leadingNameLength(condition);
    if (length == 0) return std::nullopt;
    QString name = condition.left(length);
    const bool quoted = name.startsWith(QLatin1Char('"'));
    if (quoted) name = name.mid(1, name.size() - 2);
    for (const QString& column : resultColumns) {
        // A quoted name must match exactly; an unquoted name matches without regard to case.
        const bool same = quoted ? column == name : column.toUpper() == name.toUpper();
        // For example, amount > 5 with column AMOUNT gives "AMOUNT" > 5; a dotted name matches
        // only a column whose name contains the dot.
        if (same) return QLatin1Char('"') + column + QLatin1Char('"') + condition.mid(length);
    }
    return std::nullopt;
}

}  // namespace

QString addConditions(const QString& sql, const QStringList& conditions, const QStringList& resultColumns) {
    QStringList onRows;
    QStringList onTables;
    for (const QString& raw : conditions) {
        const QString condition = raw.trimmed();
        if (condition.isEmpty()) continue;
        if (const auto rewritten = onResultColumn(condition, resultColumns)) onRows.append(*rewritten);
        else onTables.append(condition);
    }
    QString text = onTables.isEmpty() ? sql : addToWhereClause(sql, joinedConditions(onTables));
    if (onRows.isEmpty()) return text;
    return QStringLiteral("select * from (\n") + text + QStringLiteral("\n) where ") + joinedConditions(onRows);
}

}  // namespace orx::db
