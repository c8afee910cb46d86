/*
 * Checks the text form of a connection profile and the profile file that stores a list of them.
 * Each profile serialises to one line of text. Save enciphers each line with the shared cipher and
 * writes it, in list order, as a record of four length bytes followed by the cipher text. Load
 * reads the records back in the same order. Load reports trouble in a problem string instead of
 * failing: a damaged record keeps the profiles read before it, and a path that is not a plain file
 * of modest size yields no profiles.
 */
#include "repository/profile_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace orx {
namespace {

// One cipher serves every test, so load undoes exactly what save enciphered.
const CredentialCipher cipher{CredentialCipher::builtInPassphrase()};

TEST(ConnectionProfile, ParsesTheSerialisedForm) {
    struct Case { const char* text; ConnectionProfile expected; };
    // A leading '!' sets the direct flag. '%' ends the user name and the first '@' after it starts
    // the connect string, so the later '@' in host:1521/svc@x stays part of it. Text with neither
    // mark is all user name.
    const Case cases[] = {
        {"orx%secret@ORXREPO", {"orx", "secret", "ORXREPO", false}},
        {"!orx%secret@ORXREPO", {"orx", "secret", "ORXREPO", true}},
        {"orx%@ORXREPO", {"orx", "", "ORXREPO", false}},
        {"orx%pw@host:1521/svc@x", {"orx", "pw", "host:1521/svc@x", false}},
        {"orx", {"orx", "", "", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConnectionProfile::parse(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(ConnectionProfile, SerialisesWithTheDirectMark) {
    EXPECT_EQ((ConnectionProfile{"orx", "secret", "ORXREPO", true}).serialise(), "!orx%secret@ORXREPO");
    EXPECT_EQ((ConnectionProfile{"orx", "", "ORXREPO", false}).serialise(), "orx%@ORXREPO");
}

class ProfileFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // gtest makes a fresh fixture, and so a fresh temporary folder, for each test, so no file is
    // left over from another test.
    QString path() const { return dir.filePath("spprofile.cfg"); }
    const QList<ConnectionProfile> profiles{{"orx", "secret", "ORXREPO", false},
                                   {"perfstat", "", "DB102", true},
                                   {"SYS", "change_on_install", "DB111", false}};
};

TEST_F(ProfileFileTest, RoundTripsSeveralProfilesInOrder) {
    ProfileFile::save(path(), profiles, cipher);
    const auto loaded = ProfileFile::load(path(), cipher);
    EXPECT_TRUE(loaded.problem.isEmpty()) << loaded.problem.toStdString();
    EXPECT_EQ(loaded.profiles, profiles);
    // The saved file holds passwords, so neither group nor others may read it.
    EXPECT_EQ(QFile::permissions(path()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST_F(ProfileFileTest, RecordsAreLengthPrefixedCipherTextWithoutPasswordsInClear) {
    ProfileFile::save(path(), profiles.mid(0, 1), cipher);
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray text = cipher.encipher(profiles[0].serialise()).toLatin1();
    // 18 characters of profile text: three DES blocks, 32 Base64 characters.
    EXPECT_EQ(text.size(), 32);
    // The four-byte prefix holds the cipher text length, 32, low byte first, and nothing follows
    // the single record.
    EXPECT_EQ(bytes, QByteArray::fromRawData("\x20\0\0\0", 4) + text);
    EXPECT_FALSE(bytes.contains("secret"));
}

TEST_F(ProfileFileTest, MissingFileIsCreatedEmpty) {
    const auto loaded = ProfileFile::load(path(), cipher);
    EXPECT_TRUE(loaded.profiles.isEmpty());
    EXPECT_TRUE(loaded.problem.isEmpty());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(QFile(path()).size(), 0);
}

TEST_F(ProfileFileTest, DamagedRecordKeepsTheProfilesBeforeIt) {
    struct Case { const char* why; QByteArray tail; };
    const Case cases[] = {
        {"length cut short", QByteArray("\x10\0", 2)},
        {"record shorter than its length", QByteArray("\x18\0\0\0YwuioCQ6", 12)},
        {"negative length", QByteArray("\xff\xff\xff\xff", 4)},
        {"not Base64", QByteArray("\x08\0\0\0#*#*#*#*", 12)},
        {"cipher text of 5 bytes", QByteArray("\x08\0\0\0AAAAAAA=", 12)},
    };
    // Each round saves two good profiles anew and appends a broken third record, so the problem
    // must name profile 3. The broken records are a two-byte length, a length of 24 with 8
    // characters behind it, a length of -1, text outside Base64, and cipher text that is not a
    // whole 8-byte DES block.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ProfileFile::save(path(), profiles.mid(0, 2), cipher);
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(c.tail);
        file.close();
        const auto loaded = ProfileFile::load(path(), cipher);
        EXPECT_EQ(loaded.profiles, profiles.mid(0, 2));
        EXPECT_TRUE(loaded.problem.contains("profile 3")) << loaded.problem.toStdString();
    }
}

// A file that never ends (a link to /dev/zero), a folder or a file of many megabytes is refused
// with a message instead of being read without end.
TEST_F(ProfileFileTest, RefusesWhatIsNoProfileList) {
    struct Case { const char* why; std::function<void(const QString&)> make; const char* problem; };
    const Case cases[] = {
        {"a link to the zero device", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); },
         "is not a regular file"},
        {"a folder", [](const QString& p) { QDir().mkdir(p); }, "is not a regular file"},
        {"a file of 2 MB",
         [](const QString& p) {
             QFile file(p);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // 2 << 20 is 2,097,152 bytes. A failed ASSERT inside the lambda leaves only the
             // lambda, not the test.
             file.write(QByteArray(2 << 20, '\0'));
         },
         "is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case uses its own path, named after the case, so no case finds another's leftovers.
        const QString file = dir.filePath(QString::fromLatin1(c.why));
        c.make(file);
        const auto loaded = ProfileFile::load(file, cipher);
        EXPECT_TRUE(loaded.profiles.isEmpty());
        EXPECT_TRUE(loaded.problem.contains(c.problem)) << loaded.problem.toStdString();
    }
}

}  // namespace
}  // namespace orx
