/*
 * Turns the user's wildcard pattern into an anchored, case-insensitive regular expression. "a?c*"
 * becomes \A(?:a.c.*)\z.
 */
#include "reports/grid/wildcard_pattern.h"

namespace orx::reports {

QRegularExpression wildcardPattern(const QString& pattern) {
    QString expression;
    for (const QChar character : pattern) {
        if (character == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (character == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(character));
    }
    // Cells may hold multi-line SQL texts: wildcards run across line breaks.
    return QRegularExpression(QStringLiteral("\\A(?:") + expression + QStringLiteral(")\\z"),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace orx::reports
