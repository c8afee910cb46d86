/*
 * Highlights SQL one line at a time by applying a list of regular-expression rules in order. Each
 * later rule overwrites the format of earlier rules on the same characters, and no state is
 * carried from one line to the next.
 */
#include "viewer/sql_highlighter.h"

namespace orx {

namespace {

// The keywords are joined into one alternation between word boundaries, so "order" is matched but
// "orders" is not.
const char* const kKeywords =
    "select|from|where|and|or|not|in|is|null|as|by|group|order|having|union|all|distinct|with|join|left|right|"
    "outer|inner|on|case|when|then|else|end|between|like|exists|asc|desc|nulls|first|last|insert|into|values|"
    "update|set|delete|begin|declare|minus|intersect|over|partition";

QTextCharFormat textFormat(const QColor& colour, bool bold = false, bool italic = false) {
    QTextCharFormat result;
    result.setForeground(colour);
    if (bold) result.setFontWeight(QFont::Bold);
    result.setFontItalic(italic);
    return result;
}

}  // namespace

SqlHighlighter::SqlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    const auto caseless = QRegularExpression::CaseInsensitiveOption;
    // Later rules win: a keyword inside a quoted text or a comment takes their colour.
    rules_.push_back({QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(QLatin1String(kKeywords)), caseless),
                      textFormat(Qt::darkBlue, true)});
    // Bind names such as :start_id are coloured from the colon through the word.
    rules_.push_back({QRegularExpression(QStringLiteral(":\\w+")), textFormat(Qt::darkMagenta)});
    // The closing quote is optional, so an unterminated quote is coloured to the end of the line.
    rules_.push_back({QRegularExpression(QStringLiteral("'[^']*'?")), textFormat(Qt::darkRed)});
    rules_.push_back({QRegularExpression(QStringLiteral("--.*$|/\\*.*?(\\*/|$)")), textFormat(Qt::darkGreen, false, true)});
}

void SqlHighlighter::highlightBlock(const QString& text) {
    for (const Rule& rule : rules_) {
        for (auto matches = rule.pattern.globalMatch(text); matches.hasNext();) {
            const QRegularExpressionMatch match = matches.next();
            setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), rule.format);
        }
    }
}

}  // namespace orx
