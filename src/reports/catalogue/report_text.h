#pragma once

#include <QString>
#include <QStringList>

namespace orx::reports {

// The releases the pre-built texts are written for, oldest first, as their variant files name
// them ("top_wait_events.9.2.0.sql").
const QStringList& textReleases();
// "10.2." -> "10.2"; a key that is already a release name is returned as it is.
QString releaseOfVersionKey(const QString& versionKey);

// A built-in SQL text: its leading "--|" lines are the description, the rest the statement.
struct ReportText {
    QString sql;
    QString description;
};

// Reads `<folder>/<name>.sql` from the built-in texts, or the variant `<name>.<release>.sql` of
// the latest release not after `release`: a variant holds from its release on. "{pkg}" in the
// statement becomes `package`. Throws std::runtime_error when the text is not built in.
ReportText readReportText(const QString& folder, const QString& name, const QString& release, const QString& package);

// Splits a text into description and statement, without the substitution.
ReportText splitReportText(const QString& text);

}  // namespace orx::reports
