/*
 * Splits each release at dots, skipping empty parts, into integers compared lexicographically.
 * "10.2." gives 10,2, a prefix of 10,2,0,4,0, so it orders first.
 */
#include "repository/release_order.h"

#include <QList>

#include <algorithm>

namespace orx {

namespace {

QList<int> releaseParts(const QString& release) {
    QList<int> parts;
    for (const QString& part : release.split(u'.', Qt::SkipEmptyParts)) parts.append(part.toInt());
    return parts;
}

}  // namespace

bool releaseLess(const QString& left, const QString& right) {
    const QList<int> leftParts = releaseParts(left);
    const QList<int> rightParts = releaseParts(right);
    return std::lexicographical_compare(leftParts.begin(), leftParts.end(), rightParts.begin(), rightParts.end());
}

}  // namespace orx
