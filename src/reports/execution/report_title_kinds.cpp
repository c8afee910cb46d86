/*
 * Classifies reports by title, comparing an upper-cased form without spaces against fixed lists,
 * so "Top Wait Events" and "TOPWAITEVENTS" match alike.
 */
#include "reports/execution/report_title_kinds.h"

#include <QStringList>

namespace orx::reports {
namespace {

// Only spaces are removed; tabs and other blanks stay and make a title miss the lists.
QString squeezed(const QString& title) {
    QString text = title.toUpper();
    text.remove(u' ');
    return text;
}

}  // namespace

bool isActivityStatisticReport(const QString& title) {
    static const QStringList titles{QStringLiteral("INSTANCEACTIVITYSTATISTICS"),
                                    QStringLiteral("SESSIONACTIVITYSTATISTICS")};
    return titles.contains(squeezed(title));
}

bool isWaitEventReport(const QString& title) {
    static const QStringList titles{QStringLiteral("TOPWAITEVENTS"),         QStringLiteral("SYSTEMWAITEVENTS"),
                                    QStringLiteral("BACKGROUNDPROCESSWAITEVENTS"), QStringLiteral("BACKGROUNDWAITEVENTS"),
                                    QStringLiteral("WAITEVENTHISTOGRAM"),    QStringLiteral("SESSIONWAITEVENTS"),
                                    QStringLiteral("FOREGROUNDWAITEVENTS")};
    return titles.contains(squeezed(title));
}

bool fitsRowHeights(const QString& title) {
    // Any title containing "SQL" in any case also fits row heights, for example "SQL ordered by
    // Gets".
    return isActivityStatisticReport(title) || isWaitEventReport(title) || title.toUpper().contains(QStringLiteral("SQL"));
}

}  // namespace orx::reports
