/*
 * Builds a database key. For example, "prod" and instance 1 give "PROD:1".
 */
#include "reports/snapshots/database_entry.h"

namespace orx::reports {

QString databaseKey(const QString& dbName, int instanceNumber) {
    return dbName.toUpper() + u':' + QString::number(instanceNumber);
}

}  // namespace orx::reports
