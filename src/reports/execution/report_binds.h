#pragma once

#include <QString>
#include <QStringList>

namespace orx::reports {

// The report parameters a text names, of "pDbID", "pInstNum", "pBgnSnap" and "pEndSnap", in that
// order; names compare without regard to case and a name used twice counts once. Only these are
// bound, so a text that names fewer never sees the others.
QStringList namedReportBinds(const QString& sql);

}  // namespace orx::reports
