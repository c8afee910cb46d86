/*
 * Finds which of four fixed report parameters a report text uses as a colon-prefixed bind,
 * checking each parameter with its own case-insensitive pattern.
 */
#include "reports/execution/report_binds.h"

#include <QRegularExpression>

namespace orx::reports {

QStringList namedReportBinds(const QString& sql) {
    static const QStringList parameters{QStringLiteral("pDbID"), QStringLiteral("pInstNum"), QStringLiteral("pBgnSnap"),
                                        QStringLiteral("pEndSnap")};
    QStringList named;
    for (const QString& parameter : parameters) {
        // The lookahead rejects a longer identifier, so ":pDbIDx" does not count as a use of
        // ":pDbID".
        const QRegularExpression use(QStringLiteral(":%1(?![A-Za-z0-9_$#])").arg(parameter),
                                     QRegularExpression::CaseInsensitiveOption);
        if (use.match(sql).hasMatch()) named << parameter;
    }
    return named;
}

}  // namespace orx::reports
