/*
 * Presents a DbRegistryModel as a page: the registered databases with New and Remove, a table of
 * new-alert counts per database, and a registration group whose fields mirror model_.form. Most
 * commands go through run, which copies the editable fields into the model, performs the action
 * through guard_, then redraws the list, form and alerts from the model. While the page writes
 * into its own widgets, showing_ is raised so the change signals those writes emit are not treated
 * as user input. showForm then calls typeChanged once at its end to show or hide the user rows for
 * the kind.
 */
#include "viewer/db_registry_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orx {

namespace {

QLineEdit* readOnlyEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

QLineEdit* passwordEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// The combo index is cast straight to DatabaseKind in takeForm and typeChanged, and back again in
// showForm, so this order must match that enum's values.
const QStringList kTypes = {QStringLiteral("STATSPACK"), QStringLiteral("AWR"), QStringLiteral("STATSPACK and AWR")};

}  // namespace

DbRegistryPage::DbRegistryPage(DbRegistryModel& model, Guard guard, QWidget* parent)
    : QWidget(parent),
      model_(model),
      guard_(std::move(guard)),
      list_(new QListWidget(this)),
      registration_(new QGroupBox(QStringLiteral("Register Databases in Orrery Enterprise Repository"), this)),
      dbid_(readOnlyEdit(this)),
      dbName_(readOnlyEdit(this)),
      instNum_(readOnlyEdit(this)),
      host_(readOnlyEdit(this)),
      type_(new QComboBox(this)),
      version_(new QComboBox(this)),
      spUser_(new QLineEdit(this)),
      spPassword_(passwordEdit(this)),
      awrUser_(new QLineEdit(this)),
      awrPassword_(passwordEdit(this)),
      connStr_(new QLineEdit(this)),
      test_(new QPushButton(QStringLiteral("Test Connection/Check STATSPACK"), this)),
      apply_(new QPushButton(QStringLiteral("Apply"), this)),
      revert_(new QPushButton(QStringLiteral("Revert"), this)),
      alerts_(new QTableWidget(0, 2, this)) {
    setObjectName(QStringLiteral("DbRegistryPage"));
    type_->addItems(kTypes);
    // Editable, so a version missing from the list can be typed in; takeForm reads currentText,
    // which includes typed text.
    version_->setEditable(true);
    version_->addItems({QStringLiteral("8.1.7"), QStringLiteral("9.0.1"), QStringLiteral("9.2.0"),
                        QStringLiteral("10.1."), QStringLiteral("10.2."), QStringLiteral("11.1.")});

    auto* listGroup = new QGroupBox(QStringLiteral("Database List"), this);
    auto* newButton = new QPushButton(QStringLiteral("New"), listGroup);
    auto* removeButton = new QPushButton(QStringLiteral("Remove"), listGroup);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(newButton);
    listButtons->addWidget(removeButton);
    listButtons->addStretch();
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(list_);
    listLayout->addLayout(listButtons);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("DBId"), dbid_);
    fields->addRow(QStringLiteral("Database Name"), dbName_);
    fields->addRow(QStringLiteral("Instance Number"), instNum_);
    fields->addRow(QStringLiteral("Host Name"), host_);
    fields->addRow(QStringLiteral("Database Type"), type_);
    fields->addRow(QStringLiteral("STATSPACK Version"), version_);
    fields->addRow(QStringLiteral("STATSPACK User"), spUser_);
    fields->addRow(QStringLiteral("STATSPACK User Password"), spPassword_);
    fields->addRow(QStringLiteral("AWR User"), awrUser_);
    fields->addRow(QStringLiteral("AWR User Password"), awrPassword_);
    fields->addRow(QStringLiteral("Connect String"), connStr_);
    auto* commands = new QHBoxLayout;
    commands->addWidget(test_);
    commands->addStretch();
    commands->addWidget(apply_);
    commands->addWidget(revert_);
    auto* registrationLayout = new QVBoxLayout(registration_);
    registrationLayout->addLayout(fields);
    registrationLayout->addLayout(commands);

    auto* alertsGroup = new QGroupBox(QStringLiteral("Database Alerts"), this);
    alerts_->setHorizontalHeaderLabels({QStringLiteral("Database"), QStringLiteral("New Alerts Count")});
    alerts_->horizontalHeader()->setStretchLastSection(true);
    alerts_->verticalHeader()->hide();
    alerts_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), alertsGroup);
    auto* alertsLayout = new QVBoxLayout(alertsGroup);
    alertsLayout->addWidget(alerts_);
    alertsLayout->addWidget(refresh, 0, Qt::AlignLeft);

    auto* left = new QVBoxLayout;
    left->addWidget(listGroup, 2);
    left->addWidget(alertsGroup, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(registration_, 1, Qt::AlignTop);

    // Whenever the model invokes this callback, the page redraws the list and the form from the
    // model's current state.
    model_.setFormFilled([this] {
        showList();
        showForm();
    });
    // Only the identity, type, version and connect-string fields get object names; the user and
    // password fields keep none.
    for (auto [field, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {dbid_, "DBId"}, {dbName_, "DatabaseName"}, {instNum_, "InstanceNumber"}, {host_, "HostName"},
             {type_, "DatabaseType"}, {version_, "STATSPACKVersion"}, {connStr_, "ConnectString"}})
        field->setObjectName(QString::fromLatin1(name));

    // currentRowChanged also fires while showList clears and refills the list; entryClicked
    // ignores those changes through showing_.
    connect(list_, &QListWidget::currentRowChanged, this, &DbRegistryPage::entryClicked);
    connect(type_, &QComboBox::currentIndexChanged, this, &DbRegistryPage::typeChanged);
    // New is connected directly rather than through run, so the field values on screen are not
    // copied into the model before the new entry replaces them.
    connect(newButton, &QPushButton::clicked, this, &DbRegistryPage::newDatabase);
    connect(removeButton, &QPushButton::clicked, this, [this] { run([this] { model_.remove(); }); });
    connect(test_, &QPushButton::clicked, this, [this] { run([this] { model_.testConnection(); }); });
    connect(apply_, &QPushButton::clicked, this, [this] { run([this] { model_.apply(); }); });
    connect(revert_, &QPushButton::clicked, this, [this] { run([this] { model_.revert(); }); });
    connect(refresh, &QPushButton::clicked, this, [this] { run([this] { model_.refreshAlerts(); }); });
}

// Every command: the fields go to the model, the model acts, and the page shows its new state.
void DbRegistryPage::run(const std::function<void()>& action) {
    // Taken first, so that whatever the action reads from model_.form reflects what the user has
    // typed rather than what showForm last wrote.
    takeForm();
    guard_(action);
    // Once guard_ returns, all three parts are redrawn, so the page follows whatever state the
    // action left in the model.
    showList();
    showForm();
    showAlerts();
}

void DbRegistryPage::refresh() {
    // Unlike run, no fields are taken first: the model's show() runs under the guard, and the page
    // then draws the list, form and alerts.
    guard_([this] { model_.show(); });
    showList();
    showForm();
    showAlerts();
}

void DbRegistryPage::newDatabase() {
    // Called without guard_ and without redrawing the alerts table; only the list and form change.
    model_.newDatabase();
    showList();
    showForm();
}

void DbRegistryPage::selectDatabase(qint64 dbid) {
    // The fields on screen are not copied to the model first, and showForm then overwrites them
    // with the form of the selected database.
    guard_([this, dbid] { model_.select(dbid); });
    showList();
    showForm();
}

void DbRegistryPage::entryClicked(int row) {
    // Skips rows reported while the page fills the list, and any row outside the model's entries,
    // such as -1 when the list is cleared.
    if (showing_ || row < 0 || row >= static_cast<int>(model_.entries().size())) return;
    selectDatabase(model_.entries()[row].dbid);
}

void DbRegistryPage::showList() {
    showing_ = true;
    list_->clear();
    int selectedRow = -1;
    for (const RegistryListEntry& entry : model_.entries()) {
        // count() before adding is the index this entry is about to get; for example, if the
        // selected dbid is the third entry, count is 2 when it is reached. If no entry matches, -1
        // leaves no current row.
        if (model_.selectedDbid() == entry.dbid) selectedRow = list_->count();
        list_->addItem(entry.text);
    }
    list_->setCurrentRow(selectedRow);
    showing_ = false;
}

void DbRegistryPage::showForm() {
    showing_ = true;
    const RegistrationForm& form = model_.form;
    registration_->setVisible(model_.registrationVisible());
    dbid_->setText(form.dbid);
    dbName_->setText(form.dbName);
    instNum_->setText(form.instNum);
    host_->setText(form.hostName);
    // This emits currentIndexChanged, but because showing_ is set, typeChanged returns at once
    // until the explicit call at the end.
    type_->setCurrentIndex(static_cast<int>(form.kind));
    version_->setEditText(form.version);
    spUser_->setText(form.statspackUser);
    spPassword_->setText(form.statspackPassword);
    awrUser_->setText(form.awrUser);
    awrPassword_->setText(form.awrPassword);
    connStr_->setText(form.connStr);
    // Version, connect string and type are locked once the form's identity is fixed; the four
    // identity edits are read-only from construction.
    for (QWidget* fixed : std::initializer_list<QWidget*>{version_, connStr_, type_})
        fixed->setEnabled(!form.identityFixed);
    for (QPushButton* command : {test_, apply_, revert_}) command->setEnabled(model_.registrationVisible());
    showing_ = false;
    // Called after showing_ is cleared so that it actually applies the row visibility and Test
    // button state for the kind just shown.
    typeChanged();
}

void DbRegistryPage::takeForm() {
    RegistrationForm& form = model_.form;
    // The identity fields are not read back because they are read-only; the kind comes from the
    // combo index, which relies on kTypes matching the enum.
    form.kind = static_cast<DatabaseKind>(type_->currentIndex());
    form.version = version_->currentText();
    form.statspackUser = spUser_->text();
    form.statspackPassword = spPassword_->text();
    form.awrUser = awrUser_->text();
    form.awrPassword = awrPassword_->text();
    form.connStr = connStr_->text();
}

void DbRegistryPage::typeChanged() {
    if (showing_) return;
    const auto kind = static_cast<DatabaseKind>(type_->currentIndex());
    model_.form.kind = kind;
    // For example, AWR hides the STATSPACK user rows and STATSPACK hides the AWR rows, while any
    // other kind, such as the combined third entry, shows both pairs.
    const bool statspack = kind != DatabaseKind::Awr;
    const bool awr = kind != DatabaseKind::Statspack;
    // Relies on the form layout being the first item of the registration group's layout, as the
    // constructor adds it; reordering that layout would make this cast yield null.
    auto* fields = qobject_cast<QFormLayout*>(registration_->layout()->itemAt(0)->layout());
    for (QWidget* field : {static_cast<QWidget*>(spUser_), static_cast<QWidget*>(spPassword_)})
        fields->setRowVisible(field, statspack);
    for (QWidget* field : {static_cast<QWidget*>(awrUser_), static_cast<QWidget*>(awrPassword_)})
        fields->setRowVisible(field, awr);
    test_->setVisible(model_.testVisible());
}

void DbRegistryPage::showAlerts() {
    // Rebuilt from scratch from model_.alerts() each time; setItem hands each new item to the
    // table.
    alerts_->setRowCount(0);
    for (const DatabaseAlertCount& alert : model_.alerts()) {
        const int row = alerts_->rowCount();
        alerts_->insertRow(row);
        alerts_->setItem(row, 0, new QTableWidgetItem(alert.database));
        alerts_->setItem(row, 1, new QTableWidgetItem(QString::number(alert.newAlerts)));
    }
}

}  // namespace orx
