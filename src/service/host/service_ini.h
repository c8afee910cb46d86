#pragma once

#include <QString>
#include <QStringList>

namespace orx::service {

// The start-up file of one installation: which configuration of ORX_SERVICES it runs and the
// repository owner's logon ("user/password@server", the one credential kept in plain text, so the
// file must be readable by its owner only).
struct ServiceIni {
    QString path;
    QString name;
    QString repository;
};

inline const QString kServiceIniName = QStringLiteral("orxesvs.ini");

// Where the file is looked for, in order: beside the program, then the user's configuration
// folder (orrery under it).
QStringList serviceIniFolders();

// The file found or named and read, or the lines that say why the service cannot start.
struct ServiceIniLookup {
    ServiceIni ini;
    QStringList errors;
    bool ok() const { return errors.isEmpty(); }
};
ServiceIniLookup readServiceIni(const QString& explicitPath);

// Why a file holding a password must not be read: it can be read or written by other users.
// Empty when only its owner has access.
QString permissionProblem(const QString& path);

// Writes a start-up file to fill in, readable by its owner only. False when one exists already.
bool writeServiceIniTemplate(const QString& path);

}  // namespace orx::service
