#pragma once

#include <QStringList>

namespace orx::reports {

// True when a cell of the row holds a text that is no single DML statement: after trimming and
// upper-casing it contains ";" or begins with "BEGIN", "DECLARE", "CALL" or "ALTER".
bool holdsNonDmlText(const QStringList& row);

}  // namespace orx::reports
