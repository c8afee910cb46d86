#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace orx {

// How the viewer starts the outside HTML report generator for a report page's monitored database.
struct InkwellLaunch {
    // The variable that hands the monitored database's password to the generator, so that it never
    // shows in the process list as an argument would.
    static inline const QString kPasswordVariable = QStringLiteral("ORX_INKWELL_PASSWORD");

    QString program;
    QStringList arguments;
    QString workingDirectory;
    QProcessEnvironment environment;
};

// The generator's executable in the program folder ("Inkwell", "Inkwell.exe" on Windows).
QString inkwellExecutable(const QString& programFolder);

// One argument, orxentSpStr="user@server" (orxentawrStr on an AWR page; no "@server" without a
// server), the program folder as working directory, and `base` with the password variable added
// when there is a password.
InkwellLaunch inkwellLaunch(const QString& programFolder, bool awr, const QString& user, const QString& password,
                            const QString& server,
                            const QProcessEnvironment& base = QProcessEnvironment::systemEnvironment());

}  // namespace orx
