/*
 * Tests the connection dialog that File > Connect To ... Repository opens on the main window
 * fixture. connectWith schedules a zero-delay timer before triggering the menu item, and the timer
 * fires inside the dialog's modal loop. There it fills the three fields, presses Connect and
 * records whether the dialog stayed open and whether its fields are selected. Results are then
 * read from the profile file in the fixture's home folder, the tree and the connect submenu.
 */
#include "viewer/connect_dialog.h"

#include "repository/credential_cipher.h"
#include "repository/profile_file.h"

#include "main_window_fixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace orx::testing {
namespace {

class ConnectDialogTest : public MainWindowFixture {
protected:
    // Both fields start false, so a callback cut short by a failed ASSERT leaves a result that
    // fails the stayedOpen check.
    struct Outcome {
        bool stayedOpen = false;
        bool fieldsSelected = false;
    };

    // Opens File > Connect To Orrery Repository, types the fields and presses Connect. A dialog
    // still open afterwards is cancelled, so that the modal loop ends.
    Outcome connectWith(const QString& user, const QString& password, const QString& server) {
        QCoreApplication::processEvents();  // the connection menu is built queued
        Outcome outcome;
        // Capturing outcome by reference works because the callback runs inside the modal loop,
        // before trigger and this function return.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ConnectDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
            ASSERT_EQ(fields.size(), 3);
            // Fields are filled in findChildren order as user name, password and server.
            for (int i = 0; i < 3; ++i) fields[i]->setText(QStringList{user, password, server}[i]);
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("Connect")) button->click();
            outcome.stayedOpen = dialog->isVisible();
            outcome.fieldsSelected = std::ranges::all_of(
                fields, [](const QLineEdit* field) { return field->selectedText() == field->text(); });
            if (outcome.stayedOpen) dialog->reject();
        });
        trigger(QStringLiteral("Connect To Orrery Repository..."));
        return outcome;
    }
    // Profiles are read back from spprofile.cfg, decoded with the installation's credential
    // cipher.
    QList<ConnectionProfile> savedProfiles() const {
        return ProfileFile::load(home_.filePath(QStringLiteral("spprofile.cfg")), CredentialCipher::installation())
            .profiles;
    }
    QStringList connectMenuEntries() {
        QCoreApplication::processEvents();
        QStringList entries;
        for (QMenu* menu : window().findChildren<QMenu*>())
            if (menu->title() == QStringLiteral("Connect To Orrery Repository"))
                for (QAction* action : menu->actions())
                    if (action->text().contains(u'@')) entries.append(action->text());
        return entries;
    }
};

// Three refusals: a missing user name, a wrong password giving ORA-01017, and an unknown server
// giving ORA-12154. Each leaves the dialog open with its fields selected, writes no profile and
// adds no tree node beyond the one top-level item.
TEST_F(ConnectDialogTest, AFailedConnectKeepsTheDialogOpenWithItsFieldsSelectedAndWritesNoProfile) {
    registerProd();
    settings_.setValue("showInstallWin", false);
    window().show();
    struct Case {
        const char* user;
        const char* password;
        const char* server;
        const char* shown;
    };
    for (const Case& c : {Case{"", "orxpw", "REPO", "Please, specify user name."},
                          Case{"orx", "wrong", "REPO", "ORA-01017"},
                          Case{"orx", "orxpw", "NOSUCHDB", "ORA-12154"}}) {
        SCOPED_TRACE(c.shown);
        prompts_.clear();
        const Outcome outcome = connectWith(QString::fromLatin1(c.user), QString::fromLatin1(c.password),
                                            QString::fromLatin1(c.server));
        EXPECT_TRUE(outcome.stayedOpen);
        EXPECT_TRUE(outcome.fieldsSelected);
        EXPECT_TRUE(prompts_.lastText().contains(QString::fromLatin1(c.shown))) << prompts_.lastText().toStdString();
        EXPECT_TRUE(savedProfiles().isEmpty());
        EXPECT_EQ(window().tree()->topLevelItemCount(), 1);
    }
    // No failed attempt added an entry to the connect submenu.
    EXPECT_TRUE(connectMenuEntries().isEmpty());
}

// A success closes the dialog, adds a second top-level tree item and saves exactly one profile.
// The submenu, read after processEvents because it is rebuilt queued, lists that profile's
// caption.
TEST_F(ConnectDialogTest, ASuccessfulConnectClosesTheDialogSavesTheProfileAndListsItAtOnce) {
    registerProd();
    settings_.setValue("showInstallWin", false);
    window().show();
    const Outcome outcome = connectWith(QStringLiteral("ORX"), QStringLiteral("orxpw"), QStringLiteral("REPO"));
    EXPECT_FALSE(outcome.stayedOpen);
    EXPECT_EQ(window().tree()->topLevelItemCount(), 2);
    ASSERT_EQ(savedProfiles().size(), 1);
    EXPECT_EQ(savedProfiles()[0].userName, "ORX");
    EXPECT_EQ(connectMenuEntries(), QStringList{savedProfiles()[0].caption()});
}

}  // namespace
}  // namespace orx::testing
