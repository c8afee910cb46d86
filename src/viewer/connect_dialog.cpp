/*
 * Edits a ConnectDialogModel through a form: showModel copies the model into the fields, and
 * takeFields copies the fields back before any model call that reads them. Connect hands the
 * attempt callback to the model and accepts only on success; otherwise the fields are selected
 * again for retyping. Profiles the profileEnabled callback rejects appear disabled in the list.
 */
#include "viewer/connect_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace orx {

ConnectDialog::ConnectDialog(ConnectDialogModel& model, std::function<bool(const ConnectionProfile&)> profileEnabled,
                             std::function<bool()> attempt, QWidget* parent)
    : QDialog(parent),
      model_(model),
      profileEnabled_(std::move(profileEnabled)),
      attempt_(std::move(attempt)),
      user_(new QLineEdit(this)),
      password_(new QLineEdit(this)),
      server_(new QLineEdit(this)),
      savePassword_(new QCheckBox(QStringLiteral("Save Password?"), this)),
      profiles_(new QComboBox(this)) {
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Connect Dialog"));
    password_->setEchoMode(QLineEdit::Password);

    auto* group = new QGroupBox(QStringLiteral("Connect To Orrery Repository"), this);
    auto* fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("Repository Owner User Name"), user_);
    fields->addRow(QStringLiteral("Password"), password_);
    fields->addRow(QStringLiteral("Database Connect String"), server_);
    fields->addRow(QString(), savePassword_);

    auto* load = new QPushButton(QStringLiteral("Load Connection Profile"), this);
    auto* remove = new QPushButton(QStringLiteral("Remove"), this);
    auto* profileButtons = new QHBoxLayout;
    profileButtons->addWidget(load);
    profileButtons->addWidget(remove);
    profileButtons->addStretch();
    fields->addRow(QStringLiteral("Connection Profiles"), profiles_);
    fields->addRow(QString(), profileButtons);

    auto* buttons = new QDialogButtonBox(this);
    auto* connectButton = buttons->addButton(QStringLiteral("Connect"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connectButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &ConnectDialog::pressConnect);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(load, &QPushButton::clicked, this, &ConnectDialog::loadSelectedProfile);
    connect(remove, &QPushButton::clicked, this, &ConnectDialog::removeProfile);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());

    fillProfileList();
    showModel();
}

void ConnectDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    selectFields();
    // The delay lets the dialog appear before the automatic connect; with this as the context, the
    // timer does not fire once the dialog is destroyed.
    if (model_.connectsAutomatically()) QTimer::singleShot(100, this, &ConnectDialog::pressConnect);
}

void ConnectDialog::fillProfileList() {
    profiles_->clear();
    // If the combo box's model is not a QStandardItemModel, every profile stays enabled.
    auto* items = qobject_cast<QStandardItemModel*>(profiles_->model());
    for (const ConnectionProfile& profile : model_.profiles()) {
        profiles_->addItem(profile.caption());
        // The item just added is the last row.
        if (items) items->item(profiles_->count() - 1)->setEnabled(profileEnabled_(profile));
    }
    profiles_->setCurrentIndex(model_.selectedProfile());
}

void ConnectDialog::showModel() {
    user_->setText(model_.userName);
    password_->setText(model_.password);
    server_->setText(model_.server);
    savePassword_->setChecked(model_.savePassword);
}

// Typing replaces what a field holds, on opening and after a failed connect alike.
void ConnectDialog::selectFields() {
    for (QLineEdit* field : {user_, password_, server_}) field->selectAll();
    user_->setFocus();
}

void ConnectDialog::takeFields() {
    model_.userName = user_->text();
    model_.password = password_->text();
    model_.server = server_->text();
    model_.savePassword = savePassword_->isChecked();
}

void ConnectDialog::pressConnect() {
    takeFields();
    // The model runs attempt_ and reports whether the connection succeeded.
    if (model_.pressConnect(attempt_))
        accept();
    else
        selectFields();
}

void ConnectDialog::loadSelectedProfile() {
    model_.loadProfile(profiles_->currentIndex());
    showModel();
}

void ConnectDialog::removeProfile() {
    // The typed fields are handed to the model first; the list and fields are refreshed only when
    // the model reports a removal.
    takeFields();
    if (!model_.removeProfile()) return;
    fillProfileList();
    showModel();
}

}  // namespace orx
