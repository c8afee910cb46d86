#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "reports/grid/report_table.h"

namespace orx::reports {

// Replaces the file at `path` by `content` as a whole: a failure leaves an existing file as it
// was and throws UserError "Cannot create <path>: <reason>".
void writeExportFile(const QString& path, const QByteArray& content);

// The header row of an export: the column titles.
QStringList columnTitles(const ReportTable& table);

}  // namespace orx::reports
