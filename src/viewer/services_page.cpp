/*
 * Edits services and their database tasks through a ServicesModel, with a tree of services,
 * databases and tasks on one side and an inspector of property rows for the chosen node on the
 * other. Commands and tree selections go through run, which calls the model inside the guard and
 * then rebuilds both the tree and the inspector from the model. Each tree item carries its node's
 * kind and indexes as item data, so a click can be turned back into a NodeRef. Plain field edits
 * write to the model at once, without a rebuild.
 */
#include "viewer/services_page.h"

#include "prompt/prompt_service.h"
#include "repository/program_folder.h"
#include "service/config/service_date_text.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace orx {
namespace {

using service::EditorRow;
using service::ParameterKind;
using Model = service::ServicesModel;
using Kind = Model::NodeKind;

// The column 0 data role that holds a node's four fields as a QVariantList.
constexpr int kNodeRole = Qt::UserRole;

// Example: the second task of the first database of the third service is stored as {Task, 2, 0,
// 1}, with the kind as an int.
QVariant nodeData(const Model::NodeRef& node) {
    return QVariantList{static_cast<int>(node.kind), node.service, node.database, node.task};
}

Model::NodeRef nodeOf(const QTreeWidgetItem* item) {
    const QVariantList data = item->data(0, kNodeRole).toList();
    // An item without four values gives a default NodeRef.
    if (data.size() != 4) return {};
    return {static_cast<Kind>(data[0].toInt()), data[1].toInt(), data[2].toInt(), data[3].toInt()};
}

// The dialog a file row opens: its caption, and whether the file is written or read.
struct FileDialog {
    QString caption;
    bool save;
};

// The log file row is written and the alert log and report configuration rows are read; any other
// file row is treated as written. Rows other than the first two use the parameter name as the
// caption.
FileDialog fileDialogOf(const service::ParameterDefinition& definition) {
    if (definition.name == service::parameter::kLogFile) return {QStringLiteral("Choose service log file"), true};
    if (definition.name == service::parameter::kAlertLogFile) return {QStringLiteral("Open Alert Log File"), false};
    if (definition.name == service::parameter::kReportConfigurationFile) return {definition.name, false};
    return {definition.name, true};
}

QComboBox* choiceBox(const QStringList& items, const QString& current, bool editable) {
    auto* box = new QComboBox;
    box->addItems(items);
    box->setEditable(editable);
    // A current value that is not in the list gives index -1, so nothing is selected; an editable
    // box then shows the text anyway.
    box->setCurrentIndex(items.indexOf(current));
    if (editable) box->setEditText(current);
    return box;
}

}  // namespace

ServicesPage::ServicesPage(db::DbSession& repository, PromptService& prompts, Guard guard, QWidget* parent)
    : QWidget(parent), prompts_(prompts), guard_(std::move(guard)), model_(repository, prompts, ProgramFolder::path()) {
    auto* layout = new QVBoxLayout(this);
    commands_ = new QToolBar(this);
    commands_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each tool bar command goes through run, so the tree and inspector are rebuilt from the model
    // after it.
    const auto addCommand = [this](const QString& text, const QString& tip, std::function<void()> command) {
        QAction* action = commands_->addAction(text);
        action->setToolTip(tip);
        connect(action, &QAction::triggered, this, [this, command = std::move(command)] { run(command); });
    };
    addCommand(QStringLiteral("New"), QStringLiteral("New Service"), [this] { model_.newItem(); });
    addCommand(QStringLiteral("New Database Task"), QStringLiteral("New Database Task"), [this] { model_.newTask(); });
    addCommand(QStringLiteral("Save"), QStringLiteral("Save Changes"), [this] { model_.save(); });
    addCommand(QStringLiteral("Revert"), QStringLiteral("Revert Changes"), [this] { model_.revert(); });
    addCommand(QStringLiteral("Remove"), QStringLiteral("Remove"), [this] { model_.remove(); });
    layout->addWidget(commands_);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    tree_ = new QTreeWidget(splitter);
    tree_->setHeaderHidden(true);
    inspector_ = new QTreeWidget(splitter);
    inspector_->setColumnCount(2);
    inspector_->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    inspector_->setRootIsDecorated(false);
    inspector_->setSelectionMode(QAbstractItemView::NoSelection);
    inspector_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    inspector_->header()->setStretchLastSection(true);
    // Task captions carry procedure and file names: the tree gets room for them.
    splitter->setSizes({340, 560});
    layout->addWidget(splitter, 1);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // filling_ is set while fillTree rebuilds, so the current-item changes caused by clear and
        // setCurrentItem are not fed back to the model as a selection.
        if (item && !filling_) treeItemChosen(item);
    });
}

void ServicesPage::open(std::optional<qint64> serviceId) {
    run([this, serviceId] { model_.load(serviceId); });
}

void ServicesPage::run(const std::function<void()>& command) {
    // showModel runs even when the guard stops the command, so the widgets show whatever state the
    // model was left in.
    guard_(command);
    showModel();
}

void ServicesPage::treeItemChosen(QTreeWidgetItem* item) {
    // The NodeRef is read now, before the rebuild in run deletes the item.
    run([this, node = nodeOf(item)] { model_.select(node); });
}

void ServicesPage::showModel() {
    fillTree();
    fillInspector();
}

void ServicesPage::fillTree() {
    filling_ = true;
    tree_->clear();
    auto* top = new QTreeWidgetItem(tree_, {Model::topCaption()});
    top->setData(0, kNodeRole, nodeData({}));
    // Stays the top item when no node matches the model's current node.
    QTreeWidgetItem* current = top;
    const auto add = [&](QTreeWidgetItem* parent, const Model::NodeRef& node) {
        auto* item = new QTreeWidgetItem(parent, {model_.caption(node)});
        item->setData(0, kNodeRole, nodeData(node));
        if (node == model_.current()) current = item;
        return item;
    };
    const auto& services = model_.services();
    // Services, databases and tasks are named by their positions in the model's vectors, with
    // unused indexes left out; for example, {Service, 1} is the second service.
    for (int s = 0; s < static_cast<int>(services.size()); ++s) {
        QTreeWidgetItem* service = add(top, {Kind::Service, s});
        for (int d = 0; d < static_cast<int>(services[s].databases.size()); ++d) {
            QTreeWidgetItem* database = add(service, {Kind::Database, s, d});
            for (int t = 0; t < static_cast<int>(services[s].databases[d].tasks.size()); ++t)
                add(database, {Kind::Task, s, d, t});
        }
        // A service's new task is listed after its databases, directly under the service.
        if (services[s].hasNewTask) add(service, {Kind::NewTask, s});
    }
    tree_->expandAll();
    tree_->setCurrentItem(current);
    // The model decides whether the tree can be used; a disabled tree sends no selection changes.
    tree_->setEnabled(model_.treeEnabled());
    filling_ = false;
}

void ServicesPage::fillInspector() {
    // Clearing deletes the row editors from the last fill along with their items.
    inspector_->clear();
    switch (model_.editor().kind) {
        case Model::EditorKind::Service:
            addServiceRows();
            break;
        case Model::EditorKind::Task:
            addTaskRows();
            break;
        case Model::EditorKind::None:
            break;
    }
    inspector_->expandAll();
}

QTreeWidgetItem* ServicesPage::addGroup(const QString& caption) {
    auto* group = new QTreeWidgetItem(inspector_, {caption});
    group->setFirstColumnSpanned(true);
    QFont bold = group->font(0);
    bold.setBold(true);
    group->setFont(0, bold);
    group->setBackground(0, palette().alternateBase());
    return group;
}

QTreeWidgetItem* ServicesPage::addRow(QTreeWidgetItem* group, const QString& caption, QWidget* editor) {
    // A null group puts the row at the top level, where the task rows go.
    auto* row = group ? new QTreeWidgetItem(group, {caption}) : new QTreeWidgetItem(inspector_, {caption});
    // The inspector takes ownership of the editor widget.
    inspector_->setItemWidget(row, 1, editor);
    return row;
}

void ServicesPage::addServiceRows() {
    const Model::Editor& editor = model_.editor();
    QTreeWidgetItem* serviceGroup = addGroup(QStringLiteral("Service Settings"));
    auto* name = new QLineEdit(editor.serviceName);
    // The name and comments go to the model on each keystroke without a rebuild; textEdited does
    // not fire for the initial text.
    connect(name, &QLineEdit::textEdited, this, [this](const QString& text) { model_.setServiceName(text); });
    addRow(serviceGroup, QStringLiteral("Service Name"), name);
    auto* comments = new QLineEdit(editor.comments);
    connect(comments, &QLineEdit::textEdited, this, [this](const QString& text) { model_.setComments(text); });
    addRow(serviceGroup, QStringLiteral("Comments"), comments);
    QTreeWidgetItem* general = addGroup(QStringLiteral("General Settings"));
    for (const EditorRow& row : editor.rows) addRow(general, row.definition.name, editorFor(row));
}

void ServicesPage::addTaskRows() {
    const Model::Editor& editor = model_.editor();
    const QStringList databases = model_.databaseChoices();
    // The database and task type can be changed only when the model marks the key as editable;
    // otherwise the boxes are disabled.
    QComboBox* database = choiceBox(databases, editor.databaseText, false);
    database->setEnabled(editor.keyEditable);
    connect(database, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (model_.editor().keyEditable) model_.setDatabase(text);
    });
    addRow(nullptr, QStringLiteral("Database/Instance"), database);
    QComboBox* type = choiceBox(service::taskTypeCaptions(), service::taskTypeCaption(editor.taskType), false);
    type->setEnabled(editor.keyEditable);
    // index + 1 maps the box's zero-based index to the model's task type; for example, the first
    // caption gives type 1.
    connect(type, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Queued: the combo box that sent this goes with the rows it makes again.
        QMetaObject::invokeMethod(this, [this, index] { run([this, index] { model_.setTaskType(index + 1); }); },
                                  Qt::QueuedConnection);
    });
    addRow(nullptr, QStringLiteral("Task Type"), type);
    for (const EditorRow& row : editor.rows) addRow(nullptr, row.definition.name, editorFor(row));
}

QWidget* ServicesPage::editorFor(const EditorRow& row) {
    const QString name = row.definition.name;
    // Every editor writes through model_.setValue, keyed by the parameter name, without rebuilding
    // the inspector.
    const auto store = [this, name](const QString& value) { model_.setValue(name, value); };
    switch (row.definition.kind) {
        case ParameterKind::Password: {
            auto* edit = new QLineEdit(row.value);
            edit->setEchoMode(QLineEdit::Password);
            connect(edit, &QLineEdit::textEdited, this, store);
            return edit;
        }
        case ParameterKind::Integer: {
            auto* spin = new QSpinBox;
            // A maximum of 0 or less means no upper limit; for example, minimum 1 and maximum 0
            // give a range of 1 to 2147483647.
            spin->setRange(row.definition.minimum,
                           row.definition.maximum > 0 ? row.definition.maximum : std::numeric_limits<int>::max());
            spin->setSingleStep(row.definition.step);
            // A non-numeric stored value reads as 0 through toInt and is then clamped to the
            // range; the connection comes after this, so the initial value is not stored.
            spin->setValue(row.value.toInt());
            connect(spin, &QSpinBox::valueChanged, this, [store](int value) { store(QString::number(value)); });
            return spin;
        }
        case ParameterKind::YesNo:
        case ParameterKind::Choice: {
            // Yes/no rows offer only Y and N; a stored value other than these leaves the box with
            // no current item.
            const QStringList items = row.definition.kind == ParameterKind::YesNo
                                          ? QStringList{QStringLiteral("Y"), QStringLiteral("N")}
                                          : row.definition.choices;
            QComboBox* box = choiceBox(items, row.value, false);
            connect(box, &QComboBox::currentTextChanged, this, store);
            return box;
        }
        case ParameterKind::Database: {
            QComboBox* box = choiceBox(model_.databaseChoices(), row.value, false);
            connect(box, &QComboBox::currentTextChanged, this, store);
            return box;
        }
        case ParameterKind::Memo: {
            auto* memo = new QPlainTextEdit(row.value);
            // Fixed at three text lines plus 12 pixels.
            memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
            // The memo stores its whole text on every change.
            connect(memo, &QPlainTextEdit::textChanged, this, [memo, store] { store(memo->toPlainText()); });
            return memo;
        }
        case ParameterKind::Date: {
            // A value that does not parse starts the editor at the current time; nothing is stored
            // until the user changes it.
            auto* edit = new QDateTimeEdit(service::parseServiceDate(row.value).value_or(QDateTime::currentDateTime()));
            edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            edit->setCalendarPopup(true);
            connect(edit, &QDateTimeEdit::dateTimeChanged, this,
                    [store](const QDateTime& when) { store(service::serviceDateText(when)); });
            return edit;
        }
        case ParameterKind::FileName:
        case ParameterKind::Folder:
            return browseEditor(row);
        default: {
            auto* edit = new QLineEdit(row.value);
            connect(edit, &QLineEdit::textEdited, this, store);
            return edit;
        }
    }
}

QWidget* ServicesPage::browseEditor(const EditorRow& row) {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* edit = new QLineEdit(row.value, holder);
    auto* browse = new QToolButton(holder);
    browse->setText(QStringLiteral("..."));
    layout->addWidget(edit, 1);
    layout->addWidget(browse);
    const QString name = row.definition.name;
    // Typed text is stored at once, as in the other editors.
    connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) { model_.setValue(name, text); });
    // Copied so that the button's handler keeps the definition after the row it came from is
    // rebuilt.
    const service::ParameterDefinition definition = row.definition;
    connect(browse, &QToolButton::clicked, this, [this, definition, edit] {
        QString chosen;
        if (definition.kind == ParameterKind::Folder) {
            chosen = prompts_.folderName(QStringLiteral("Choose Destination Folder"));
        } else {
            const FileDialog dialog = fileDialogOf(definition);
            const QString filter = QStringLiteral("All Files (*)");
            chosen = dialog.save ? prompts_.saveFileName(dialog.caption, filter) : prompts_.openFileName(dialog.caption, filter);
        }
        // A cancelled dialog returns an empty name and leaves the value as it was.
        if (chosen.isEmpty()) return;
        // setText does not emit textEdited, so the next line stores the value.
        edit->setText(chosen);
        model_.setValue(definition.name, chosen);
    });
    return holder;
}

}  // namespace orx
