/*
 * Builds the command for the outside report generator: the executable in the program folder, one
 * connection argument, and an environment that carries the password.
 */
#include "viewer/models/inkwell_launch.h"

#include <QDir>

namespace orx {

QString inkwellExecutable(const QString& programFolder) {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("Inkwell.exe");
#else
    const QString name = QStringLiteral("Inkwell");
#endif
    return QDir(programFolder).filePath(name);
}

InkwellLaunch inkwellLaunch(const QString& programFolder, bool awr, const QString& user, const QString& password,
                            const QString& server, const QProcessEnvironment& base) {
    QString account = user;
    // Without a server the account is the user alone, e.g. user u gives orxentSpStr="u", and with
    // server srv it gives orxentSpStr="u@srv".
    if (!server.isEmpty()) account += u'@' + server;
    const QString key = awr ? QStringLiteral("orxentawrStr") : QStringLiteral("orxentSpStr");
    InkwellLaunch launch{inkwellExecutable(programFolder), {key + QStringLiteral("=\"") + account + u'"'},
                         programFolder, base};
    if (!password.isEmpty()) launch.environment.insert(InkwellLaunch::kPasswordVariable, password);
    return launch;
}

}  // namespace orx
