// Writes the seed inputs of the profile file and decipher targets into the corpus folder given as
// the only argument, made by the real writers so that the seeds stay valid when their format moves.
#include "repository/profile_file.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

using orx::ConnectionProfile;
using orx::CredentialCipher;

void writeCipherSeeds(const QDir& folder, const CredentialCipher& cipher) {
    const QString plains[] = {QString(), QStringLiteral("tiger"), QStringLiteral("exactly8"),
                              QStringLiteral("a longer password with spaces and ümlauts")};
    int index = 0;
    for (const QString& plain : plains) {
        QFile file(folder.filePath(QStringLiteral("cipher-%1").arg(++index)));
        if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("Cannot write " + file.fileName().toStdString());
        file.write(cipher.encipher(plain).toLatin1());
    }
}

void writeProfileSeeds(const QDir& folder, const CredentialCipher& cipher) {
    const QList<QList<ConnectionProfile>> files = {
        {},
        {{"orx", "secret", "ORXREPO", false}},
        {{"orx", "secret", "ORXREPO", false}, {"scott", "", "host:1521/svc", true}, {"sys", "pw%@x", "ORCL", false}},
    };
    int index = 0;
    for (const auto& profiles : files)
        orx::ProfileFile::save(folder.filePath(QStringLiteral("profiles-%1.cfg").arg(++index)), profiles, cipher);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_seed_writer CORPUS_FOLDER\n", stderr);
        return 2;
    }
    try {
        const QDir corpus(QString::fromLocal8Bit(argv[1]));
        const CredentialCipher cipher(CredentialCipher::builtInPassphrase());
        corpus.mkpath(QStringLiteral("decipher"));
        corpus.mkpath(QStringLiteral("profile_file"));
        writeCipherSeeds(QDir(corpus.filePath(QStringLiteral("decipher"))), cipher);
        writeProfileSeeds(QDir(corpus.filePath(QStringLiteral("profile_file"))), cipher);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fuzz_seed_writer: %s\n", error.what());
        return 1;
    }
    return 0;
}
