/*
 * Maps a version key to its report package and creation script. statspackPackage drops the first
 * two characters of the package name to get the script digits, and awrPackage strips the dots from
 * the key.
 */
#include "repository/packages/package_map.h"

#include "repository/registry/version_key.h"

namespace orx {

std::optional<PackageScript> statspackPackage(const QString& key, const QString& serverVersion) {
    const QString package = statspackPackageName(key);
    if (package.isEmpty()) return std::nullopt;
    QString digits = package.mid(2);
    // Only the script changes: the package name stays as given, and the script becomes
    // ORXPck10105.sql.
    if (key == QLatin1String("10.1.") && serverVersion.contains(QLatin1String("10.1.0.5"))) digits = QStringLiteral("10105");
    return PackageScript{package, QStringLiteral("ORXPck") + digits + QStringLiteral(".sql")};
}

std::optional<PackageScript> awrPackage(const QString& key) {
    if (key != QLatin1String("10.1.") && key != QLatin1String("10.2.") && key != QLatin1String("11.1.")) return std::nullopt;
    QString digits = key;
    // "11.1." becomes "111", giving AWR111 and AwrPck111.sql.
    digits.remove(u'.');
    return PackageScript{QStringLiteral("AWR") + digits, QStringLiteral("AwrPck") + digits + QStringLiteral(".sql")};
}

}  // namespace orx
