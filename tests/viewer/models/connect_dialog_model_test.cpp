/*
 * Tests ConnectDialogModel against a ConnectionProfiles file kept in a temporary directory. Each
 * test seeds accounts through recordConnect, sets the dialog's fields or loads a profile, then
 * presses Connect or Remove. It checks both the in-memory state and what a separate
 * ConnectionProfiles instance reads back from the same file. ScriptedPrompts supplies the yes/no
 * answer to confirmations and records the last message shown. pressConnect takes a callable whose
 * result tells the model whether the connection succeeded.
 */
#include "prompt/scripted_prompts.h"
#include "repository/connection/connection_profiles.h"
#include "viewer/models/connect_dialog_model.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx {
namespace {

// Members initialise in declaration order, and profiles_ is built from path() and cipher_, so dir_
// and cipher_ must stay declared above it.
class ProfilesTest : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath(QStringLiteral("spprofile.cfg")); }
    // What a fresh start reads from the file.
    QList<ConnectionProfile> reread() const {
        // Uses the same cipher as profiles_, so it reads the file the way a later run of the
        // application would.
        ConnectionProfiles fresh(path(), cipher_);
        fresh.load();
        return fresh.profiles();
    }
    // The fourth field of each seeded profile is not passed on. The save flag comes from the
    // password alone, so {"ADMIN", "", ...} is recorded without a saved password. lastUsed is
    // applied after all entries exist; -1 means none.
    void seed(const QList<ConnectionProfile>& list, int lastUsed) {
        for (const ConnectionProfile& p : list)
            profiles_.recordConnect(p.userName, p.password, p.server, !p.password.isEmpty());
        profiles_.setLastUsed(lastUsed);
    }

    QTemporaryDir dir_;
    CredentialCipher cipher_{QStringLiteral("profile test")};
    ConnectionProfiles profiles_{path(), cipher_};
    ScriptedPrompts prompts_;
};

TEST_F(ProfilesTest, NewAccountIsAppendedAndBecomesLastUsedAndTheNextDialogOpensWithIt) {
    // ORX is last used at index 0, so the new account must land at index 2 and take over.
    seed({{"ORX", "a", "REPO", false}, {"ADMIN", "", "TEST", false}}, 0);
    ConnectDialogModel dialog(profiles_, prompts_);
    dialog.userName = QStringLiteral("scott");
    dialog.password = QStringLiteral("tiger");
    dialog.server = QStringLiteral("PROD");
    dialog.savePassword = true;
    // The callable reports the connection's outcome; only a true result lets the profile be
    // recorded.
    ASSERT_TRUE(dialog.pressConnect([] { return true; }));

    const QList<ConnectionProfile> saved = reread();
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[2], (ConnectionProfile{"scott", "tiger", "PROD", false}));
    EXPECT_EQ(profiles_.lastUsed(), 2);

    ConnectDialogModel next(profiles_, prompts_);
    // open() with no connect string loads the last-used profile, and savePassword is checked
    // because that profile has a stored password.
    next.open();
    EXPECT_EQ(next.userName, "scott");
    EXPECT_EQ(next.password, "tiger");
    EXPECT_TRUE(next.savePassword);
}

TEST_F(ProfilesTest, ConnectingWithoutSavePasswordRemovesTheSavedPasswordOfThatAccount) {
    // With no last-used entry before the connect, the matched entry 0 becomes last used
    // afterwards.
    seed({{"ORX", "secret", "REPO", false}, {"ADMIN", "x", "TEST", false}}, -1);
    ConnectDialogModel dialog(profiles_, prompts_);
    dialog.userName = QStringLiteral("orx");  // another letter case, same account
    dialog.password = QStringLiteral("secret");
    // The server is matched without regard to case as well, while the stored entry keeps its
    // original upper case (see saved[0]).
    dialog.server = QStringLiteral("repo");
    dialog.savePassword = false;
    ASSERT_TRUE(dialog.pressConnect([] { return true; }));

    const QList<ConnectionProfile> saved = reread();
    ASSERT_EQ(saved.size(), 2);
    // The entry stays with its password emptied, and the other account's password "x" is
    // untouched.
    EXPECT_EQ(saved[0], (ConnectionProfile{"ORX", "", "REPO", false}));
    EXPECT_EQ(saved[1].password, "x");
    EXPECT_EQ(profiles_.lastUsed(), 0);
}

TEST_F(ProfilesTest, AFailedConnectSavesNeitherTheProfileNorItsPassword) {
    seed({{"ORX", "secret", "REPO", false}}, 0);
    ConnectDialogModel dialog(profiles_, prompts_);
    dialog.loadProfile(0);
    dialog.password = QStringLiteral("mistyped");
    // Neither a failed connect with a loaded profile and a changed password, nor one with a new
    // user name, may change the file.
    EXPECT_FALSE(dialog.pressConnect([] { return false; }));
    dialog.userName = QStringLiteral("NEW");
    EXPECT_FALSE(dialog.pressConnect([] { return false; }));
    EXPECT_EQ(reread(), (QList<ConnectionProfile>{{"ORX", "secret", "REPO", false}}));
}

TEST_F(ProfilesTest, RemoveKeepsTheLastUsedIndexOnTheSameProfile) {
    struct Case {
        int lastUsed;
        const char* removedUser;
        int expectedLastUsed;
    };
    // Removing an entry before the last-used one shifts the index down (2 to 1). Removing the
    // last-used entry clears it (-1). Removing one after it leaves the index alone (0).
    for (const Case& c : {Case{2, "A", 1}, Case{1, "B", -1}, Case{0, "C", 0}}) {
        SCOPED_TRACE(c.removedUser);
        // Deleting the file and reloading starts each case from an empty list, so seeding yields
        // exactly A, B, C.
        QFile::remove(path());
        profiles_.load();
        seed({{"A", "", "S", false}, {"B", "", "S", false}, {"C", "", "S", false}}, c.lastUsed);
        ConnectDialogModel dialog(profiles_, prompts_);
        // A lower-case user and server still find the upper-case entry.
        dialog.userName = QString::fromLatin1(c.removedUser).toLower();
        dialog.server = QStringLiteral("s");
        dialog.savePassword = true;
        // Queues a yes for the removal confirmation.
        prompts_.answer(true);
        ASSERT_TRUE(dialog.removeProfile());
        EXPECT_EQ(profiles_.lastUsed(), c.expectedLastUsed);
        EXPECT_EQ(reread().size(), 2);
        // After a removal the dialog's fields are cleared and savePassword is unchecked.
        EXPECT_TRUE(dialog.userName.isEmpty());
        EXPECT_FALSE(dialog.savePassword);
    }
    EXPECT_EQ(prompts_.lastText(), "Are you sure to remove the selected connection profile?");
}

TEST_F(ProfilesTest, RemoveAnsweredNoChangesNothing) {
    seed({{"A", "", "S", false}}, 0);
    ConnectDialogModel dialog(profiles_, prompts_);
    dialog.loadProfile(0);
    // A no to the confirmation leaves both the file and the loaded fields unchanged.
    prompts_.answer(false);
    EXPECT_FALSE(dialog.removeProfile());
    EXPECT_EQ(reread().size(), 1);
    EXPECT_EQ(dialog.userName, "A");
}

TEST_F(ProfilesTest, PendingConnectStringSplitsAtEverySeparatorAndConnectsAutomatically) {
    ConnectDialogModel dialog(profiles_, prompts_);
    // The string is user/password@server. User and server come out upper-cased and the password
    // keeps its case, e.g. "newrepo/pw@orcl" gives NEWREPO, pw, ORCL.
    dialog.open(QStringLiteral("newrepo/pw@orcl"));
    EXPECT_EQ(dialog.userName, "NEWREPO");
    EXPECT_EQ(dialog.password, "pw");
    EXPECT_EQ(dialog.server, "ORCL");
    EXPECT_TRUE(dialog.connectsAutomatically());
}

TEST_F(ProfilesTest, OpeningFromAMenuProfileUpperCasesAndChecksSaveOnlyWithAPassword) {
    ConnectDialogModel dialog(profiles_, prompts_);
    // Menu profiles are upper-cased too, and savePassword is checked only when the profile carries
    // a password.
    dialog.openFromProfile({"orx", "", "repo", false});
    EXPECT_EQ(dialog.userName, "ORX");
    EXPECT_EQ(dialog.server, "REPO");
    EXPECT_FALSE(dialog.savePassword);
    dialog.openFromProfile({"orx", "pw", "repo", false});
    EXPECT_TRUE(dialog.savePassword);
}

}  // namespace
}  // namespace orx
