#pragma once

#include <QString>

#include <optional>

namespace orx {

// A report package and the script in the program's SQL folder that creates it.
struct PackageScript {
    QString package;  // "SP102"
    QString script;   // "ORXPck102.sql"
};

// The STATSPACK report package of a version key; 10.1.0.5 servers have a script of their own.
std::optional<PackageScript> statspackPackage(const QString& key, const QString& serverVersion);
// The AWR report package of a version key.
std::optional<PackageScript> awrPackage(const QString& key);

}  // namespace orx
