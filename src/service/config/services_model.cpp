/*
 * Keeps an in-memory copy of the service tree read through ServiceStore and drives the property
 * editor from it. load builds services_ as service, database and task nodes, then select points
 * current_ at one node and fills editor_ from stored rows or from type defaults; the setters
 * change only editor_. save validates editor_, writes through the store, then reloadAndSelect
 * reads the tree again and finds the saved node by its ids, because positions can shift. A new
 * service or task exists only in memory until it is saved or reverted, and meanwhile select
 * refuses any other node.
 */
#include "service/config/services_model.h"

#include "prompt/prompt_service.h"

namespace orx::service {
namespace {

const QString kNotSavedService =
    QStringLiteral("Service configuration is not saved to the repository. Unable to add a new task.");
const QString kDuplicateTask =
    QStringLiteral("A task of this type is already configured for the selected database. You can configure only one "
                   "task of this type for every database.");

// True when the listing is the task `key` names: the same type, and for types that allow several
// tasks also the same task_id, so two Run Procedure tasks with task_id 3 and 4 differ while a
// single-task type matches on type alone.
bool sameTask(const TaskListing& listing, const TaskKey& key) {
    return listing.taskType == key.taskType &&
           (!allowsSeveralTasks(static_cast<TaskType>(key.taskType)) || listing.taskId == key.taskId);
}

}  // namespace

ServicesModel::ServicesModel(db::DbSession& repository, PromptService& prompts, QString programFolder,
                             std::function<QDateTime()> now)
    : store_(repository), prompts_(prompts), programFolder_(std::move(programFolder)), now_(std::move(now)) {}

// Run Procedure and Inkwell captions carry the stored detail after the type's caption; any type
// below 1, including the default 0, takes the caption taskTypeCaption gives for -1.
QString ServicesModel::taskCaption(const TaskListing& task) {
    if (task.taskType == static_cast<int>(TaskType::RunProcedure)) return QStringLiteral("Run Procedure Task:") + task.detail;
    if (task.taskType == static_cast<int>(TaskType::Inkwell)) return QStringLiteral("Inkwell Task:") + task.detail;
    if (task.taskType < 1) return taskTypeCaption(-1);
    return taskTypeCaption(task.taskType);
}

// services_ is rebuilt from the store, so an unsaved new service or New Task node is dropped here.
void ServicesModel::load(std::optional<qint64> focusServiceId) {
    services_.clear();
    for (ServiceRow& row : store_.services()) {
        ServiceNode service{std::move(row), {}, false};
        for (ServiceDatabase& database : store_.databasesOf(service.row.id)) {
            DatabaseNode node{std::move(database), {}};
            for (TaskListing& task : store_.tasksOf(service.row.id, node.database)) {
                const QString caption = taskCaption(task);
                node.tasks.push_back({std::move(task), caption});
            }
            service.databases.push_back(std::move(node));
        }
        services_.push_back(std::move(service));
    }
    // Resetting current_ and editor_ first lets select pass its shortcut and pending-new checks,
    // so the focused node is always shown.
    current_ = {};
    editor_ = {};
    if (services_.empty()) return;
    // An id that is not in the tree gives a Top reference, which falls back to the first service.
    const NodeRef focused = focusServiceId ? find(*focusServiceId) : NodeRef{};
    select(focused.kind == NodeKind::Service ? focused : NodeRef{NodeKind::Service, 0});
}

// Indexes go through at(), so a reference left over from an older tree throws std::out_of_range
// instead of reading past the end.
QString ServicesModel::caption(const NodeRef& node) const {
    switch (node.kind) {
        case NodeKind::Top:
            return topCaption();
        case NodeKind::Service:
            return services_.at(node.service).row.name;
        case NodeKind::Database:
            return services_.at(node.service).databases.at(node.database).database.displayText();
        case NodeKind::Task:
            return services_.at(node.service).databases.at(node.database).tasks.at(node.task).caption;
        case NodeKind::NewTask:
            return QStringLiteral("New Task");
    }
    return {};
}

// An unsaved service is recognised by its id, which stays -1 until saveService stores it.
bool ServicesModel::pendingNew() const {
    return current_.kind == NodeKind::NewTask ||
           (current_.kind == NodeKind::Service && services_.at(current_.service).row.id < 0);
}

bool ServicesModel::select(const NodeRef& node) {
    // Selecting the node already shown keeps its edited values; it is read again only when the
    // editor is empty.
    if (node == current_ && editor_.kind != EditorKind::None) return true;
    // While a new service or task is pending only its own node passes, which is what keeps the
    // tree waiting.
    if (pendingNew() && !(node == current_)) return false;
    current_ = node;
    editor_ = {};
    switch (node.kind) {
        case NodeKind::Service:
            return showService(node.service);
        case NodeKind::Task:
            return showTask(node);
        case NodeKind::NewTask:
            showNewTask();
            return true;
        default:
            return true;
    }
}

// An unsaved service shows the General defaults under its placeholder name; a saved one is read
// again, and a vanished row leaves the editor empty and returns false.
bool ServicesModel::showService(int index) {
    const ServiceNode& node = services_.at(index);
    editor_.rows = defaultRows(TaskType::General);
    if (node.row.id < 0) {
        editor_.kind = EditorKind::Service;
        editor_.serviceName = node.row.name;
        return true;
    }
    const std::optional<ServiceRow> row = store_.service(node.row.id);
    if (!row) {
        editor_ = {};
        prompts_.message(QStringLiteral("Unable to find information."), PromptKind::Warning);
        return false;
    }
    editor_.kind = EditorKind::Service;
    editor_.serviceName = row->name;
    editor_.comments = row->comments;
    // A setting older configurations never stored keeps its default.
    for (EditorRow& setting : editor_.rows)
        if (const auto stored = store_.setting(row->id, setting.definition.name)) setting.value = *stored;
    return true;
}

// The rows start from the type's defaults and stored values overwrite them by case-insensitive
// caption; stored names with no matching row are ignored. When the task has no rows, editor_ stays
// of kind None.
bool ServicesModel::showTask(const NodeRef& node) {
    const TaskKey key = keyOf(node);
    const ParameterValues stored = store_.readTask(key);
    if (stored.empty()) {
        prompts_.message(QStringLiteral("Unable to find task information."), PromptKind::Warning);
        return false;
    }
    editor_.kind = EditorKind::Task;
    editor_.databaseText = services_.at(node.service).databases.at(node.database).database.displayText();
    editor_.taskType = key.taskType;
    editor_.rows = defaultRows(static_cast<TaskType>(key.taskType));
    for (const auto& [name, value] : stored)
        for (EditorRow& row : editor_.rows)
            if (row.definition.name.compare(name, Qt::CaseInsensitive) == 0) row.value = value;
    return true;
}

// The database, type and rows stay empty until setDatabase and setTaskType fill them.
void ServicesModel::showNewTask() {
    editor_ = {};
    editor_.kind = EditorKind::Task;
    editor_.keyEditable = true;
}

std::vector<EditorRow> ServicesModel::defaultRows(TaskType type) const {
    std::vector<EditorRow> rows;
    // The clock is read once so every date default of the type shares the same instant.
    const QDateTime now = now_();
    for (const ParameterDefinition& definition : parametersOf(type))
        rows.push_back({definition, defaultValueOf(definition, now, programFolder_)});
    return rows;
}

void ServicesModel::setDatabase(const QString& text) {
    if (editor_.kind == EditorKind::Task && editor_.keyEditable) editor_.databaseText = text;
}

void ServicesModel::setTaskType(int taskType) {
    // Choosing the current type again is ignored, so edited values survive; a type outside 1 to 8
    // leaves no rows at all.
    if (editor_.kind != EditorKind::Task || !editor_.keyEditable || taskType == editor_.taskType) return;
    editor_.taskType = taskType;
    editor_.rows = taskType >= 1 && taskType <= 8 ? defaultRows(static_cast<TaskType>(taskType)) : std::vector<EditorRow>{};
}

// Only the first row with a matching caption changes.
bool ServicesModel::setValue(const QString& name, const QString& value) {
    for (EditorRow& row : editor_.rows) {
        if (row.definition.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        row.value = value;
        return true;
    }
    return false;
}

QStringList ServicesModel::databaseChoices() const {
    QStringList choices;
    for (const ServiceDatabase& database : store_.registeredDatabases()) choices.append(database.displayText());
    return choices;
}

void ServicesModel::newItem() {
    if (current_.kind == NodeKind::Database || current_.kind == NodeKind::Task || current_.kind == NodeKind::NewTask)
        newTask();
    else
        newService();
}

// The placeholder service takes id -1 and goes at the end of the tree, where it is selected.
void ServicesModel::newService() {
    if (pendingNew()) return;
    services_.push_back({ServiceRow{-1, QStringLiteral("New Service"), {}}, {}, false});
    select({NodeKind::Service, static_cast<int>(services_.size()) - 1});
}

// A task needs a saved service: from Top, while something is pending or under an unsaved service,
// it is refused with a warning.
void ServicesModel::newTask() {
    if (current_.kind == NodeKind::NewTask) return;
    if (current_.kind == NodeKind::Top || pendingNew() || services_.at(current_.service).row.id < 0) {
        prompts_.message(kNotSavedService, PromptKind::Warning);
        return;
    }
    const int service = current_.service;
    services_.at(service).hasNewTask = true;
    select({NodeKind::NewTask, service});
}

bool ServicesModel::save() {
    switch (editor_.kind) {
        case EditorKind::Service:
            return saveService();
        case EditorKind::Task:
            return saveTask();
        case EditorKind::None:
            break;
    }
    prompts_.message(QStringLiteral("Click New link before saving service properties."), PromptKind::Warning);
    return false;
}

// The row is copied, so a new service still has id -1 when passed; the store's insert fills in the
// id used for reloadAndSelect.
bool ServicesModel::saveService() {
    if (const auto problem = serviceProblem(editor_.serviceName, editor_.rows, validationContext())) {
        prompts_.message(*problem, PromptKind::Warning);
        return false;
    }
    ServiceRow row = services_.at(current_.service).row;
    row.name = editor_.serviceName.trimmed();
    row.comments = editor_.comments;
    ParameterValues settings;
    for (const EditorRow& setting : editor_.rows) settings.emplace_back(setting.definition.name, setting.value);
    store_.saveService(row, settings);
    reloadAndSelect(row.id);
    prompts_.message(QStringLiteral("The service has been successfully saved to the repository."));
    return true;
}

bool ServicesModel::saveTask() {
    const ValidationContext context = validationContext();
    if (const auto problem = taskProblem(editor_.databaseText, editor_.taskType, editor_.rows, context)) {
        prompts_.message(*problem, PromptKind::Warning);
        return false;
    }
    // For a New Task node keyOf gives only the service id; the database comes from the registered
    // database whose display text, such as "ORCL:1", matches the editor's.
    TaskKey key = keyOf(current_);
    if (current_.kind == NodeKind::NewTask) {
        for (const ServiceDatabase& database : store_.registeredDatabases()) {
            if (database.displayText() != editor_.databaseText) continue;
            key.dbid = database.dbid;
            key.instNum = database.instNum;
        }
        key.taskType = editor_.taskType;
        // Only a new task of a single-task type is checked for a duplicate; saving an existing
        // task replaces its rows.
        if (!allowsSeveralTasks(static_cast<TaskType>(key.taskType)) && store_.taskExists(key)) {
            prompts_.message(kDuplicateTask, PromptKind::Warning);
            return false;
        }
    }
    ParameterValues values;
    for (const EditorRow& row : editor_.rows) values.emplace_back(row.definition.name, row.value);
    store_.saveTask(key, values);
    // saveTask has written the new task_id into key, so find can locate a newly added Run
    // Procedure or Inkwell task.
    reloadAndSelect(key.serviceId, key);
    prompts_.message(QStringLiteral("Parameters have been successfully saved to the repository."));
    return true;
}

// A pending new item is discarded; otherwise the current service or task is read again from the
// store, dropping unsaved edits.
void ServicesModel::revert() {
    if (pendingNew()) {
        dropNew();
        return;
    }
    const NodeRef node = current_;
    if (node.kind == NodeKind::Top || services_.empty()) return load();
    const qint64 serviceId = services_.at(node.service).row.id;
    reloadAndSelect(serviceId, node.kind == NodeKind::Task ? std::optional(keyOf(node)) : std::nullopt);
}

// Only service, task and New Task nodes can be removed, and only after the prompt service
// confirms.
bool ServicesModel::remove() {
    if (current_.kind != NodeKind::Service && current_.kind != NodeKind::Task && current_.kind != NodeKind::NewTask)
        return false;
    if (!prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    if (pendingNew()) {
        dropNew();
        return true;
    }
    const qint64 serviceId = services_.at(current_.service).row.id;
    if (current_.kind == NodeKind::Task) {
        store_.removeTask(keyOf(current_));
        reloadAndSelect(serviceId);
        prompts_.message(QStringLiteral("The task has been successfully removed from the repository."));
    } else {
        // After a service is removed load focuses the first remaining service.
        store_.removeService(serviceId);
        load();
        prompts_.message(QStringLiteral("The service has been successfully removed from the repository."));
    }
    return true;
}

// current_ is cleared before select so pendingNew no longer blocks it: a discarded service is
// erased and the first service shown, a discarded New Task returns to its service.
void ServicesModel::dropNew() {
    const int service = current_.service;
    current_ = {};
    editor_ = {};
    if (services_.at(service).row.id < 0) {
        services_.erase(services_.begin() + service);
        if (!services_.empty()) select({NodeKind::Service, 0});
        return;
    }
    services_.at(service).hasNewTask = false;
    select({NodeKind::Service, service});
}

// Service and New Task nodes give only the service id; dbid 0, type 0 and task_id -1 stay at their
// defaults.
TaskKey ServicesModel::keyOf(const NodeRef& node) const {
    TaskKey key;
    if (node.service < 0) return key;
    const ServiceNode& service = services_.at(node.service);
    key.serviceId = service.row.id;
    if (node.kind != NodeKind::Task) return key;
    const DatabaseNode& database = service.databases.at(node.database);
    const TaskListing& task = database.tasks.at(node.task).listing;
    key.dbid = database.database.dbid;
    key.instNum = database.database.instNum;
    key.taskType = task.taskType;
    key.taskId = task.taskId;
    return key;
}

ValidationContext ServicesModel::validationContext() const {
    // The check captures this, so the context must not outlive the model.
    return {databaseChoices(), [this](const QString& expression) { return store_.isValidExpression(expression); }};
}

// The first service with the id is used; a task not found under it yields the service node, an
// unknown id a Top reference.
ServicesModel::NodeRef ServicesModel::find(qint64 serviceId, const std::optional<TaskKey>& task) const {
    for (int s = 0; s < static_cast<int>(services_.size()); ++s) {
        if (services_[s].row.id != serviceId) continue;
        if (!task) return {NodeKind::Service, s};
        const auto& databases = services_[s].databases;
        for (int d = 0; d < static_cast<int>(databases.size()); ++d) {
            if (databases[d].database.dbid != task->dbid || databases[d].database.instNum != task->instNum) continue;
            for (int t = 0; t < static_cast<int>(databases[d].tasks.size()); ++t)
                if (sameTask(databases[d].tasks[t].listing, *task)) return {NodeKind::Task, s, d, t};
        }
        return {NodeKind::Service, s};
    }
    return {};
}

// load has already shown the service, so only a found task node needs selecting after it.
void ServicesModel::reloadAndSelect(qint64 serviceId, const std::optional<TaskKey>& task) {
    load(serviceId);
    const NodeRef node = find(serviceId, task);
    if (node.kind == NodeKind::Task) select(node);
}

}  // namespace orx::service
