#pragma once

#include <QString>

namespace orx {

// The folder that holds the programs and the files shipped beside them (SQL, mon, Help,
// orxcipher.ini, ...): $ORX_HOME when set, else the folder of the running executable.
class ProgramFolder {
public:
    static QString path();
    static QString filePath(const QString& name);

    // Where the programs write their per-user files (spprofile.cfg, orxerr.log): the program
    // folder when it can be written, else the user's own data folder (orrery under the user's
    // data location), made when missing. An installation shared read-only keeps working, each
    // user with their own profiles and error log.
    static QString userFilesPath();
    static QString userFilePath(const QString& name);
};

}  // namespace orx
