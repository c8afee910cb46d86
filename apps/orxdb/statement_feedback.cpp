/*
 * Picks the feedback line from the statement's first upper-cased word. BEGIN and DECLARE blocks
 * get the PL/SQL line, and the four DML verbs report the affected row count. The DDL verbs name
 * the object kind from the words that follow. A small set of commands get a fixed reply, and
 * anything else, including an empty statement, gets "Statement processed.".
 */
#include "statement_feedback.h"

#include <QRegularExpression>
#include <QStringList>

#include <map>

namespace orx::orxdb {
namespace {

// Only exactly 1 takes the singular, so 3 with "updated" gives "3 rows updated." and 0 gives "0
// rows updated.".
QString rowsFeedback(qint64 rows, const char* verb) {
    return QStringLiteral("%1 %2 %3.").arg(rows).arg(rows == 1 ? "row" : "rows", QLatin1String(verb));
}

// "CREATE OR REPLACE VIEW" -> "View created.".
QString ddlFeedback(const QStringList& words, const QString& pastTense) {
    // The words arrive already upper-cased, so these modifiers are matched in upper case and
    // skipped until the object kind is found.
    static const QStringList modifiers = {"OR", "REPLACE", "PUBLIC", "UNIQUE", "GLOBAL", "TEMPORARY", "BITMAP"};
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (modifiers.contains(words[i])) continue;
        QString kind = words[i].toLower();
        // words.value() returns an empty string past the end, so "CREATE PACKAGE BODY" gives
        // "Package body created." while a bare "CREATE PACKAGE" gives "Package created.".
        if (words.value(i + 1) == QLatin1String("BODY")) kind += QLatin1String(" body");
        return kind.left(1).toUpper() + kind.mid(1) + QLatin1Char(' ') + pastTense + QLatin1Char('.');
    }
    // Reached when the verb stands alone or is followed only by modifiers.
    return QStringLiteral("Statement processed.");
}

}  // namespace

QString statementFeedback(const QString& statement, qint64 rowsAffected) {
    // Splitting on '(' and ';' as well as blanks lets "COMMIT;" and "BEGIN(" still yield the bare
    // keyword.
    static const QRegularExpression separators(QStringLiteral("[\\s(;]+"));
    const QStringList words = statement.toUpper().split(separators, Qt::SkipEmptyParts);
    const QString first = words.value(0);
    if (first == QLatin1String("BEGIN") || first == QLatin1String("DECLARE"))
        return QStringLiteral("PL/SQL procedure successfully completed.");
    static const std::map<QString, const char*> dml = {
        {"INSERT", "created"}, {"UPDATE", "updated"}, {"DELETE", "deleted"}, {"MERGE", "merged"}};
    static const std::map<QString, QString> ddl = {
        {"CREATE", "created"}, {"DROP", "dropped"}, {"ALTER", "altered"}, {"TRUNCATE", "truncated"}};
    static const std::map<QString, QString> fixed = {
        {"COMMIT", "Commit complete."},  {"ROLLBACK", "Rollback complete."}, {"GRANT", "Grant succeeded."},
        {"REVOKE", "Revoke succeeded."}, {"COMMENT", "Comment created."},    {"SAVEPOINT", "Savepoint created."},
        {"EXPLAIN", "Explained."}};
    // Only the DML branch uses rowsAffected; the other branches ignore it.
    if (const auto found = dml.find(first); found != dml.end()) return rowsFeedback(rowsAffected, found->second);
    if (const auto found = ddl.find(first); found != ddl.end()) return ddlFeedback(words, found->second);
    if (const auto found = fixed.find(first); found != fixed.end()) return found->second;
    return QStringLiteral("Statement processed.");
}

}  // namespace orx::orxdb
