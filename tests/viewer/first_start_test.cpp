/*
 * Checks the first start of the main window when a saved connection profile exists. The window
 * asks once whether to connect to that repository instead of offering the schema-creation form,
 * and it does so whether the user declines or accepts. On acceptance a connect dialog opens
 * prefilled with the profile's user; a timer reads that dialog and closes it. Each pass resets the
 * install flag and the prompts, then closes and destroys the window.
 */
#include "viewer/connect_dialog.h"

#include "repository/credential_cipher.h"
#include "repository/profile_file.h"

#include "main_window_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace orx::testing {
namespace {

using FirstStartTest = MainWindowFixture;

TEST_F(FirstStartTest, ASavedProfileIsOfferedInsteadOfANewRepositorySchema) {
    // Saved with the installation cipher, under the home path the window reads at start.
    ProfileFile::save(home_.filePath(QStringLiteral("spprofile.cfg")), {{"ORX", "orxpw", "ORXREPO", false}},
                      CredentialCipher::installation());
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "declined");
        settings_.setValue("showInstallWin", true);
        prompts_.clear();
        prompts_.answer(accepted);
        QString dialogUser;
        if (accepted)
            QTimer::singleShot(200, [&] {
                auto* dialog = qobject_cast<ConnectDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                dialogUser = dialog->findChildren<QLineEdit*>().front()->text();
                dialog->reject();
            });
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        QTest::qWait(400);  // the guide opens after the first show; a dialog it opens is closed at 200 ms
        EXPECT_EQ(prompts_.texts(), QStringList{"A saved connection profile, ORX@ORXREPO, was found. Connect to that "
                                                "Orrery repository now?"});
        EXPECT_EQ(window().findChild<QWidget*>(QStringLiteral("frmCreateSchema")), nullptr);
        // Either way the window ends on the Help page, with no schema-creation form.
        EXPECT_EQ(window().currentPage(), PageKind::Help);
        EXPECT_EQ(dialogUser, accepted ? "ORX" : "");
        // The guide clears the flag after it runs, so it does not run again at the next start.
        EXPECT_FALSE(settings_.value("showInstallWin").toBool());
        prompts_.answer(true);
        window().close();
        // Destroys this pass's window before the next pass begins.
        window_.reset();
    }
}

}  // namespace
}  // namespace orx::testing
