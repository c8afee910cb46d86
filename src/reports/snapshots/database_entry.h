#pragma once

#include <QString>

namespace orx::reports {

// One monitored database instance as its STATSPACK or AWR history lists it: what a report, chart or
// overview needs to name it in its statements.
struct DatabaseEntry {
    qint64 dbid = 0;
    int instanceNumber = 0;
    QString key;           // upper-case database name, ":", instance number (PROD:1)
    QString instanceName;  // upper case
    QString hostName;      // upper case
    QString versionPrefix; // first five characters of the release

    bool operator==(const DatabaseEntry&) const = default;
};

// The key a database is shown and chosen by.
QString databaseKey(const QString& dbName, int instanceNumber);

}  // namespace orx::reports
