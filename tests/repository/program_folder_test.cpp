/*
 * Checks where the program keeps per-user files. They stay in the folder named by ORX_HOME while
 * that folder is writable, and otherwise go to an orrery folder under XDG_DATA_HOME, made when
 * missing. Each check runs ProgramFolder::userFilesPath in a forked child with both variables set,
 * so the test process's environment stays untouched. The fixture sets permissions and, under root,
 * ownership so that the child's own rights decide the outcome.
 */
#include "repository/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace orx {
namespace {

constexpr uid_t kNobody = 65534;

// The per-user folder chosen with ORX_HOME at `programFolder` and the user's data under
// `dataHome`, decided in a child process that runs as an unprivileged user when the test runs as
// root (root may write anywhere, so a read-only folder would not stop it).
QString userFilesFolderFor(const QString& programFolder, const QString& dataHome) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // setgid must come before setuid, because once the process is no longer root it may not
        // change its group. _exit skips the exit handlers inherited from the test process.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        setenv("ORX_HOME", programFolder.toLocal8Bit().constData(), 1);
        setenv("XDG_DATA_HOME", dataHome.toLocal8Bit().constData(), 1);
        const QByteArray chosen = ProgramFolder::userFilesPath().toLocal8Bit();
        const bool written = write(channel[1], chosen.constData(), chosen.size()) == chosen.size();
        _exit(written ? 0 : 3);
    }
    // The parent closes its write end so that read returns 0 once the child exits; with it open,
    // the loop below would never end.
    close(channel[1]);
    QByteArray chosen;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) chosen.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Exit code 2 (could not become kNobody), exit code 3 (short write) or an abnormal end yields
    // an empty string, which fails the comparison in the test.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString::fromLocal8Bit(chosen) : QString();
}

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program_.isValid() && data_.isValid());
        // Both reachable by the unprivileged child; only the data folder is its own.
        for (const QTemporaryDir* dir : {&program_, &data_})
            ASSERT_TRUE(QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                               QFileDevice::ExeOther));
        if (geteuid() == 0) {
            // Under root the child runs as kNobody, which must own the data folder to make the
            // orrery folder inside it; the program folder stays root's.
            ASSERT_EQ(chown(data_.path().toLocal8Bit().constData(), kNobody, kNobody), 0);
        }
    }

    // Write permission for others is what lets the kNobody child write when the test runs as root.
    // When writable is false, even the owner loses write access.
    void makeProgramFolderWritable(bool writable) {
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther;
        if (writable) permissions |= QFileDevice::WriteOther | QFileDevice::WriteOwner;
        ASSERT_TRUE(QFile::setPermissions(program_.path(), permissions));
    }

    QTemporaryDir program_;
    QTemporaryDir data_;
};

TEST_F(ProgramFolderTest, PerUserFilesStayInAWritableProgramFolder) {
    makeProgramFolderWritable(true);
    EXPECT_EQ(userFilesFolderFor(program_.path(), data_.path()), QDir(program_.path()).absolutePath());
}

TEST_F(ProgramFolderTest, AReadOnlyProgramFolderSendsThemToTheUsersDataFolder) {
    makeProgramFolderWritable(false);
    const QString chosen = userFilesFolderFor(program_.path(), data_.path());
    EXPECT_EQ(chosen, QDir(data_.path()).filePath("orrery"));
    const QFileInfo folder(chosen);
    EXPECT_TRUE(folder.isDir()) << "made when missing";
    EXPECT_EQ(folder.ownerId(), geteuid() == 0 ? kNobody : geteuid());
}

}  // namespace
}  // namespace orx
