#include "fuzz_targets.h"

#include "repository/profile_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace orx::fuzz {
namespace {

// The reader takes a path only, so every input is written to one file of the process.
QString profilePath() {
    static const QTemporaryDir folder;
    if (!folder.isValid()) throw std::runtime_error("Cannot create a folder for the fuzzed profile file");
    return folder.filePath(QStringLiteral("spprofile.cfg"));
}

}  // namespace

int fuzzProfileFile(const std::uint8_t* data, std::size_t size) {
    static const CredentialCipher cipher{CredentialCipher::builtInPassphrase()};
    const QString path = profilePath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        throw std::runtime_error("Cannot write the fuzzed profile file");
    file.close();
    ProfileFile::load(path, cipher);
    return 0;
}

}  // namespace orx::fuzz
