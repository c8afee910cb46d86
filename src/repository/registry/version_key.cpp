/*
 * Maps Oracle version text to five-character keys and checks keys against fixed lists of supported
 * and AWR-capable releases. statspackPackageName derives a report package name from a key.
 */
#include "repository/registry/version_key.h"

#include <QStringList>

namespace orx {

QString versionKey(const QString& version) {
    // Text shorter than five characters is kept whole, e.g. "9.2" stays "9.2" and matches no list.
    const QString key = version.left(5);
    if (key == QLatin1String("0.1.0")) return QStringLiteral("10.1.");
    if (key == QLatin1String("0.2.0")) return QStringLiteral("10.2.");
    return key;
}

bool isSupportedVersionKey(const QString& key) {
    static const QStringList supported = {QStringLiteral("8.1.7"), QStringLiteral("9.0.1"), QStringLiteral("9.2.0"),
                                          QStringLiteral("10.1."), QStringLiteral("10.2."), QStringLiteral("11.1.")};
    return supported.contains(key);
}

bool isAwrVersionKey(const QString& key) {
    static const QStringList awr = {QStringLiteral("10.1."), QStringLiteral("10.2."), QStringLiteral("11.1.")};
    return awr.contains(key);
}

QString statspackPackageName(const QString& key) {
    // "8.1.6" gets a package name though isSupportedVersionKey rejects it. Dots are dropped, e.g.
    // "10.2." gives "SP102" and "8.1.6" gives "SP816".
    if (!isSupportedVersionKey(key) && key != QLatin1String("8.1.6")) return {};
    QString digits = key;
    digits.remove(u'.');
    return QStringLiteral("SP") + digits;
}

}  // namespace orx
