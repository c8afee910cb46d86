/*
 * Tests the database registry page by clicking its buttons and checking what the form fields and
 * the list show at the moment each success message appears. FieldRecordingPrompts takes a snapshot
 * through a readFields callback before passing each message on to the scripted prompts. SetUp
 * installs that callback, which reads five line edits and the version combo box by object name.
 * The page is built over a DbRegistryModel with an executor that runs each action at once, so
 * every click has finished before the next assertion runs.
 */
#include "viewer/db_registry_page.h"

#include "../support/repository_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace orx::testing {
namespace {

// Prompts that note what the registration fields read at the moment each message is shown.
class FieldRecordingPrompts : public ScriptedPrompts {
public:
    // Set by the fixture. message calls it without checking, so it must be assigned before any
    // message is shown.
    std::function<QStringList()> readFields;
    QList<QStringList> fieldsAtMessage;

    void message(const QString& text, PromptKind kind) override {
        // The snapshot is taken before the base class records the message, so entry i of
        // fieldsAtMessage belongs to message i.
        fieldsAtMessage.append(readFields());
        ScriptedPrompts::message(text, kind);
    }
};

class DbRegistryPageTest : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        repository_ = installedRepository();
        model_ = std::make_unique<DbRegistryModel>(*repository_, driver_, cipher_, prompts_);
        // The executor calls the action inline, so a button click completes within click() instead
        // of being queued.
        page_ = std::make_unique<DbRegistryPage>(*model_, [](const std::function<void()>& action) { action(); });
        page_->refresh();
        prompts_.readFields = [this] {
            QStringList values;
            // This order fixes the order of the expected QStringList in the test; a name the page
            // lacks makes findChild return null and the text() call crash.
            for (const char* name : {"DBId", "DatabaseName", "InstanceNumber", "HostName", "ConnectString"})
                values.append(page_->findChild<QLineEdit*>(QString::fromLatin1(name))->text());
            values.append(page_->findChild<QComboBox*>(QStringLiteral("STATSPACKVersion"))->currentText());
            return values;
        };
    }

    void click(const QString& caption) {
        for (QPushButton* button : page_->findChildren<QPushButton*>())
            if (button->text() == caption) return button->click();
        // FAIL records a fatal failure and leaves this helper, and the test goes on from the
        // caller.
        FAIL() << "no button " << caption.toStdString();
    }

    // Declared first so it is destroyed last, after the page and model that were built with it.
    FieldRecordingPrompts prompts_;
    std::unique_ptr<db::DbSession> repository_;
    std::unique_ptr<DbRegistryModel> model_;
    std::unique_ptr<DbRegistryPage> page_;
};

TEST_F(DbRegistryPageTest, TestAndApplyShowTheDatabaseBeforeTheirSuccessMessages) {
    click(QStringLiteral("New"));
    page_->findChild<QLineEdit*>(QStringLiteral("ConnectString"))->setText(QStringLiteral("PROD"));
    // Fills every field in password echo mode instead of naming each one.
    for (QLineEdit* edit : page_->findChildren<QLineEdit*>())
        if (edit->echoMode() == QLineEdit::Password) edit->setText(QStringLiteral("perfpw"));

    click(QStringLiteral("Test Connection/Check STATSPACK"));

    ASSERT_EQ(prompts_.fieldsAtMessage.size(), 1);
    EXPECT_TRUE(prompts_.lastText().startsWith("Connection test is successful. STATSPACK utility found."));
    // After the test, the form holds the fixture database's identity and the full version string
    // "10.2.0.4.0".
    EXPECT_EQ(prompts_.fieldsAtMessage.front(),
              (QStringList{"4242", "PROD", "1", "prodhost", "PROD", "10.2.0.4.0"}));

    // "Apply" of the new database: the list shows it and the form its stored version key when the
    // message says it is saved.
    prompts_.readFields = [this, readFields = prompts_.readFields] {
        // The old reader is captured by value, so the new lambda extends it instead of calling
        // itself; currentItem() must be non-null by the time the message appears.
        return readFields() << page_->findChild<QListWidget*>()->currentItem()->text();
    };
    click(QStringLiteral("Apply"));
    ASSERT_EQ(prompts_.fieldsAtMessage.size(), 2);
    EXPECT_EQ(prompts_.lastText(), "All changes saved to the repository.");
    EXPECT_EQ(prompts_.fieldsAtMessage.back(),
              (QStringList{"4242", "PROD", "1", "prodhost", "PROD", "10.2.", "PROD - 10.2. ,prodhost"}));
}

}  // namespace
}  // namespace orx::testing
