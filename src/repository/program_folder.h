#pragma once

#include <QString>

namespace orx {

// The folder that holds the programs and the files shipped and kept beside them (SQL, mon, Help,
// spprofile.cfg, orxerr.log, ...): $ORX_HOME when set, else the folder of the running executable.
class ProgramFolder {
public:
    static QString path();
    static QString filePath(const QString& name);
};

}  // namespace orx
