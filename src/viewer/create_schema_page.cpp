/*
 * Builds the Create Repository Schema window and drives CreateSchemaModel through two steps.
 * Connect logs on with the DBA fields. Only when that succeeds does the Connect button give way to
 * Submit and the tablespace lists fill from the model. Submit passes the schema fields to the
 * model and closes the window once the schema exists, queuing the optional install to run after
 * the window is gone. Database and user errors from either step are caught and passed to the error
 * reporter instead of leaving the slot.
 */
#include "viewer/create_schema_page.h"

#include "repository/db/db_error.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orx {

namespace {

QLineEdit* passwordEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QComboBox* editableCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    return combo;
}

}  // namespace

// Qt::Window makes the page a separate top-level window even when it has a parent.
CreateSchemaPage::CreateSchemaPage(std::shared_ptr<const db::Driver> driver, PromptService& prompts,
                                   const QString& scriptPath, InstallNow installNow, ErrorReporter reportError,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(std::move(driver), prompts, scriptPath),
      installNow_(std::move(installNow)),
      reportError_(std::move(reportError)),
      dbaUser_(new QLineEdit(this)),
      dbaPassword_(passwordEdit(this)),
      database_(new QLineEdit(this)),
      mode_(new QComboBox(this)),
      connect_(new QPushButton(QStringLiteral("Connect"), this)),
      schema_(new QLineEdit(this)),
      password_(passwordEdit(this)),
      confirm_(passwordEdit(this)),
      defaultTablespace_(editableCombo(this)),
      temporaryTablespace_(editableCombo(this)),
      submit_(new QPushButton(QStringLiteral("Submit"), this)) {
    setObjectName(QStringLiteral("frmCreateSchema"));
    // The page and its model are deleted on close, so anything that must run after the window
    // closes cannot be bound to this object.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Create Repository Schema"));
    // The mode's text, not its index, is what connectDba passes to the model.
    mode_->addItems({QStringLiteral("Normal"), QStringLiteral("SysOper"), QStringLiteral("SysDBA")});

    auto* group = new QGroupBox(QStringLiteral("Create Orrery Repository Schema"), this);
    auto* explanation = new QPlainTextEdit(group);
    explanation->setReadOnly(true);
    explanation->setPlainText(QStringLiteral(
        "The repository schema holds the Orrery Enterprise objects only: no STATSPACK objects are stored in it. "
        "It must be a new schema, not an existing one. It is created by the script SQL\\ORXUser.sql, run under "
        "the DBA account given below."));
    explanation->setMaximumHeight(70);

    auto* dba = new QGroupBox(QStringLiteral("DBA Account Credentials"), group);
    auto* dbaFields = new QFormLayout(dba);
    dbaFields->addRow(QStringLiteral("DBA User Name"), dbaUser_);
    dbaFields->addRow(QStringLiteral("DBA Password"), dbaPassword_);
    dbaFields->addRow(QStringLiteral("Database"), database_);
    dbaFields->addRow(QStringLiteral("Mode"), mode_);
    dbaFields->addRow(QString(), connect_);

    auto* schema = new QGroupBox(QStringLiteral("A New Repository Schema Properties"), group);
    auto* schemaFields = new QFormLayout(schema);
    schemaFields->addRow(QStringLiteral("Schema Name"), schema_);
    schemaFields->addRow(QStringLiteral("Password"), password_);
    schemaFields->addRow(QStringLiteral("Confirm Password"), confirm_);
    schemaFields->addRow(QStringLiteral("Default Tablespace"), defaultTablespace_);
    schemaFields->addRow(QStringLiteral("Temporary Tablespace"), temporaryTablespace_);

    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(explanation);
    groupLayout->addWidget(dba);
    groupLayout->addWidget(schema);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(submit_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // Submit stays hidden until the model's connect has returned true, so submit cannot run before
    // that.
    submit_->hide();
    connect(connect_, &QPushButton::clicked, this, &CreateSchemaPage::connectDba);
    connect(submit_, &QPushButton::clicked, this, &CreateSchemaPage::submit);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    resize(520, 560);
}

// Runs an action and turns db::DbError and UserError into a message for reportError_; any other
// exception passes through.
template <typename F>
void CreateSchemaPage::guarded(F&& action) {
    try {
        action();
    } catch (const db::DbError& error) {
        reportError_(error.message());
    } catch (const UserError& error) {
        reportError_(error.text());
    }
}

void CreateSchemaPage::connectDba() {
    guarded([this] {
        // A false return leaves the window as it was, with Connect still shown and Submit still
        // hidden.
        if (!model_.connect(dbaUser_->text(), dbaPassword_->text(), database_->text(), mode_->currentText())) return;
        submit_->show();
        connect_->hide();
        for (QComboBox* list : {defaultTablespace_, temporaryTablespace_}) {
            list->clear();
            list->addItems(model_.tablespaces());
            // Index -1 leaves each editable combo with no entry chosen, so the user picks or types
            // a tablespace rather than getting the first one listed.
            list->setCurrentIndex(-1);
        }
    });
}

void CreateSchemaPage::submit() {
    guarded([this] {
        const std::optional<QString> pending =
            model_.submit({schema_->text(), password_->text(), confirm_->text(), defaultTablespace_->currentText(),
                           temporaryTablespace_->currentText()});
        // created(), not the returned value, decides whether to close, so a submit that does not
        // create the schema keeps the window open with its fields.
        if (!model_.created()) return;
        // The callback and the connect string are copied into the queued lambda because the page,
        // and the members they came from, are deleted on close before the lambda runs.
        if (pending && installNow_) {
            // The connect runs once this window has gone, as its session closes with it.
            QTimer::singleShot(0, qApp, [install = installNow_, logon = *pending] { install(logon); });
        }
        close();
    });
}

}  // namespace orx
