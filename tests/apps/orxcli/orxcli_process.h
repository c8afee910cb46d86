#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace orx::testing {

// What one run of orxcli gave: its exit status (-1 when it crashed) and its two outputs.
struct OrxcliOutcome {
    int status = -1;
    QString out;
    QString err;
};

// Runs the orxcli built beside the tests on the instances under `instances`, logging on to
// `repository` when one is given, as a script would.
inline OrxcliOutcome runOrxcli(const std::filesystem::path& instances, const QStringList& arguments,
                               const QString& repository = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORX_INSTANCES"), QString::fromStdString(instances.string()));
    environment.insert(QStringLiteral("ORX_HOME"), qEnvironmentVariable("ORX_SHARE"));
    if (!repository.isEmpty()) environment.insert(QStringLiteral("ORX_REPOSITORY"), repository);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORXCLI_PROGRAM), arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace orx::testing
