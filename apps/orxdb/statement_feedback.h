#pragma once

#include <QString>

namespace orx::orxdb {

// What SQL*Plus says after a statement that returns no rows: "3 rows updated.", "Table created.",
// "PL/SQL procedure successfully completed.".
QString statementFeedback(const QString& statement, qint64 rowsAffected);

}  // namespace orx::orxdb
