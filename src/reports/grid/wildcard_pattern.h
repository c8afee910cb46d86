#pragma once

#include <QRegularExpression>

namespace orx::reports {

// The grid's filter pattern: "*" stands for any run of characters and "?" for one character,
// every other character for itself, case ignored. Like the grid filter users know, the pattern
// matches the whole cell: "*scattered*" finds "db file scattered read", "scattered" alone does not.
// Qt's wildcardToRegularExpression is not used: it reads "[...]" as a character class and stops
// "*" at "/", and SQL texts are full of both ("/*+ hint */", "a[1]").
QRegularExpression wildcardPattern(const QString& pattern);

}  // namespace orx::reports
