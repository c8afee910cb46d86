/*
 * Drives the services page through its toolbar commands and inspector editors, against a
 * repository fixture with one registered database, and then checks the repository rows that
 * result. SetUp builds the page with scripted prompts and an action runner that calls each action
 * at once, then shows and opens it. Three helpers do the driving: one fires a command by its text,
 * one finds the editor in an inspector row by that row's caption, and one types into a line edit.
 * The single test creates and saves a service, adds and saves a task under PROD:1, and then
 * removes that task.
 */
#include "viewer/services_page.h"

#include "../support/repository_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace orx {
namespace {

// The page on a repository with PROD:1 registered, driven through its widgets.
class ServicesPageTest : public orx::testing::RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        repository_ = installedRepository();
        registerDatabases(*repository_, {{4242, 1, "PROD"}});
        // The third argument receives the actions the page hands out. This lambda runs each one
        // immediately, so the effect of a command can be checked on the very next line without
        // spinning an event loop.
        page_ = std::make_unique<ServicesPage>(*repository_, prompts_, [](const std::function<void()>& action) { action(); });
        page_->resize(900, 600);
        page_->show();
        // open() comes after show(), so the page is laid out at its full size before it loads
        // anything.
        page_->open();
    }

    // Fires the first command whose text matches exactly.
    void trigger(const QString& text) {
        for (QAction* action : page_->commands()->actions())
            if (action->text() == text) return action->trigger();
        // FAIL() stops only this helper. The test goes on, so a missing command also shows up as
        // failures on the lines after it.
        FAIL() << "no command " << text.toStdString();
    }

    // The editor widget of the inspector row captioned `caption`.
    template <typename Editor>
    Editor* editor(const QString& caption) const {
        QTreeWidget* inspector = page_->inspector();
        for (QTreeWidgetItemIterator it(inspector); *it; ++it)
            if ((*it)->text(0) == caption) {
                // Every editor sits in column 1 of its row. A row with no widget gives nullptr,
                // and so does a caption that is not found.
                QWidget* widget = inspector->itemWidget(*it, 1);
                if (auto* exact = qobject_cast<Editor*>(widget)) return exact;
                // Some rows wrap their editor in a container widget. For example, the Log File row
                // holds a QToolButton, so a child of the requested type is searched for when the
                // row widget is not that type itself.
                return widget ? widget->findChild<Editor*>() : nullptr;
            }
        return nullptr;
    }

    void type(QLineEdit* edit, const QString& text) {
        // ASSERT_NE returns from this helper only. A null editor is reported here and no keys are
        // sent.
        ASSERT_NE(edit, nullptr);
        // Selecting everything first makes the typed keys replace the current text. "New Service"
        // becomes "Night Watch" rather than "New ServiceNight Watch".
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // page_ is declared after repository_, so it is destroyed first and never outlives the session
    // it holds.
    std::unique_ptr<db::DbSession> repository_;
    std::unique_ptr<ServicesPage> page_;
};

TEST_F(ServicesPageTest, ServiceAndTaskAreMadeAndSavedThroughTheWidgets) {
    EXPECT_EQ(page_->servicesTree()->topLevelItem(0)->text(0), QStringLiteral("Configure Services"));
    trigger(QStringLiteral("New"));
    // While a new service is unsaved, the tree is disabled so that no other node can be chosen.
    EXPECT_FALSE(page_->servicesTree()->isEnabled()) << "the tree waits for the new service";
    ASSERT_NE(editor<QLineEdit>(QStringLiteral("Service Name")), nullptr);
    EXPECT_EQ(editor<QLineEdit>(QStringLiteral("Service Name"))->text(), QStringLiteral("New Service"));
    EXPECT_EQ(editor<QSpinBox>(QStringLiteral("Timeout"))->value(), 10);
    EXPECT_EQ(editor<QLineEdit>(QStringLiteral("User Password"))->echoMode(), QLineEdit::Password);
    type(editor<QLineEdit>(QStringLiteral("Service Name")), QStringLiteral("Night Watch"));
    // The file answer must be queued before the button click, because the click opens the file
    // prompt straight away.
    prompts_.pickFile(QStringLiteral("/var/log/nightwatch.log"));
    QTest::mouseClick(editor<QToolButton>(QStringLiteral("Log File")), Qt::LeftButton);
    // The prompt's caption is recorded, which shows that the Log File button asked for a file.
    EXPECT_TRUE(prompts_.texts().contains(QStringLiteral("Choose service log file")));
    trigger(QStringLiteral("Save"));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("The service has been successfully saved to the repository."));
    // The picked path is stored as its own parameter row under the name "Log File".
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from orx_service_params where param_name = 'Log File' "
                                                 "and val = '/var/log/nightwatch.log'")),
              1);
    // Saving re-enables the tree and selects the service under its new name.
    ASSERT_TRUE(page_->servicesTree()->isEnabled());
    EXPECT_EQ(page_->servicesTree()->currentItem()->text(0), QStringLiteral("Night Watch"));

    trigger(QStringLiteral("New Database Task"));
    EXPECT_EQ(page_->servicesTree()->currentItem()->text(0), QStringLiteral("New Task"));
    editor<QComboBox>(QStringLiteral("Database/Instance"))->setCurrentText(QStringLiteral("PROD:1"));
    editor<QComboBox>(QStringLiteral("Task Type"))->setCurrentText(QStringLiteral("Run Procedure Task"));
    // Lets the events queued by the two combo changes run before the Procedure Name row is looked
    // up.
    QApplication::processEvents();
    type(editor<QLineEdit>(QStringLiteral("Procedure Name")), QStringLiteral("perfstat.statspack.snap"));
    trigger(QStringLiteral("Save"));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Parameters have been successfully saved to the repository."));
    // A saved task is named after its type and procedure, and it is filed under the chosen
    // database node.
    EXPECT_EQ(page_->servicesTree()->currentItem()->text(0), QStringLiteral("Run Procedure Task:perfstat.statspack.snap"));
    EXPECT_EQ(page_->servicesTree()->currentItem()->parent()->text(0), QStringLiteral("PROD:1"));
    EXPECT_FALSE(editor<QComboBox>(QStringLiteral("Task Type"))->isEnabled()) << "a saved task keeps its type";
    // There are three rows of this type after the save and none after the removal further down, so
    // these rows belong to the task.
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from orx_service_params where task_type = 5")), 3);

    // A yes is queued for any question Remove asks.
    prompts_.answer(true);
    trigger(QStringLiteral("Remove"));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("The task has been successfully removed from the repository."));
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from orx_service_params where task_type = 5")), 0);
    // After the removal, the selection returns to the parent service.
    EXPECT_EQ(page_->servicesTree()->currentItem()->text(0), QStringLiteral("Night Watch"));
}

}  // namespace
}  // namespace orx
