#pragma once

#include "service/config/task_parameters.h"

#include <QString>

namespace orx::service {

// Which task a worker runs: its type and database, and for Run Procedure and Inkwell tasks, which
// of the database's tasks of that type.
struct TaskKey {
    TaskType type = TaskType::StatisticAlert;
    qint64 dbid = 0;
    int instanceNumber = 0;
    qint64 taskId = -1;

    // How log lines name the database: dbid ":" instance number.
    QString databaseText() const { return QStringLiteral("%1:%2").arg(dbid).arg(instanceNumber); }
};

}  // namespace orx::service
