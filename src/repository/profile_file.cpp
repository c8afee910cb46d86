#include "repository/profile_file.h"

#include "repository/program_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <stdexcept>

namespace orx {
namespace {

constexpr qsizetype kLengthSize = 4;
// A Base64 record of any real profile is far below this; a larger length means a damaged file.
constexpr qint32 kLongestRecord = 1 << 20;
// Far more than any list of profiles people keep; a larger file is not one to read.
constexpr qint64 kLargestFile = 1 << 20;

// Why the file at path is no profile list to read (a device, a folder, a huge file), or empty.
QString unreadableReason(const QString& path) {
    const QFileInfo info(path);  // follows links, so a link to /dev/zero shows as the device
    if (!info.isFile()) return QStringLiteral("%1 is not a regular file.").arg(path);
    if (info.size() > kLargestFile)
        return QStringLiteral("%1 is too large for a connection profile file (%2 bytes).").arg(path).arg(info.size());
    return {};
}

QByteArray record(const ConnectionProfile& profile, const CredentialCipher& cipher) {
    const QByteArray text = cipher.encipher(profile.serialise()).toLatin1();
    QByteArray length(kLengthSize, '\0');
    qToLittleEndian<qint32>(static_cast<qint32>(text.size()), length.data());
    return length + text;
}

}  // namespace

QString ProfileFile::defaultPath() { return ProgramFolder::userFilePath(QStringLiteral("spprofile.cfg")); }

ProfileFile::LoadResult ProfileFile::load(const QString& path, const CredentialCipher& cipher) {
    LoadResult result;
    QFile file(path);
    // Qt takes a link to a device for absent; such a link is refused below, never written through.
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink()) {
        if (!file.open(QIODevice::WriteOnly)) result.problem = QStringLiteral("Cannot create ") + path;
        return result;
    }
    result.problem = unreadableReason(path);
    if (!result.problem.isEmpty()) return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + file.errorString();
        return result;
    }
    for (int index = 1;; ++index) {
        const QByteArray length = file.read(kLengthSize);
        if (length.isEmpty()) break;
        const qint32 size = length.size() == kLengthSize ? qFromLittleEndian<qint32>(length.constData()) : -1;
        const QByteArray text = size >= 0 && size <= kLongestRecord ? file.read(size) : QByteArray();
        if (size < 0 || size > kLongestRecord || text.size() != size) {
            result.problem = QStringLiteral("Connection profile %1 in %2 is truncated.").arg(index).arg(path);
            break;
        }
        try {
            result.profiles.append(ConnectionProfile::parse(cipher.decipher(QString::fromLatin1(text))));
        } catch (const CipherError& error) {
            result.problem = QStringLiteral("Connection profile %1 in %2 cannot be read: %3")
                                 .arg(index)
                                 .arg(path, QString::fromUtf8(error.what()));
            break;
        }
    }
    return result;
}

void ProfileFile::save(const QString& path, const QList<ConnectionProfile>& profiles, const CredentialCipher& cipher) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(("Cannot write " + path + ": " + file.errorString()).toStdString());
    for (const ConnectionProfile& profile : profiles) file.write(record(profile, cipher));
    if (!file.commit())
        throw std::runtime_error(("Cannot write " + path + ": " + file.errorString()).toStdString());
    // The file holds enciphered passwords: keep it to its owner.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace orx
