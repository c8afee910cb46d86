/*
 * Flags grid rows holding blocks, calls, ALTER statements or several statements by inspecting each
 * cell's trimmed, upper-cased text.
 */
#include "reports/grid/dml_rows.h"

#include <algorithm>

namespace orx::reports {
namespace {

bool isNonDmlText(const QString& cell) {
    static const QStringList starts{QStringLiteral("BEGIN"), QStringLiteral("DECLARE"), QStringLiteral("CALL"),
                                    QStringLiteral("ALTER")};
    const QString text = cell.trimmed().toUpper();
    // A prefix test on the whole cell, so "ALTERNATE" starts with "ALTER" and counts too.
    return text.contains(QLatin1Char(';')) ||
           std::any_of(starts.begin(), starts.end(), [&](const QString& start) { return text.startsWith(start); });
}

}  // namespace

bool holdsNonDmlText(const QStringList& row) { return std::any_of(row.begin(), row.end(), isNonDmlText); }

}  // namespace orx::reports
