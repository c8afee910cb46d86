#pragma once

#include "service/config/service_store.h"
#include "service/config/task_validation.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace orx {
class PromptService;
}

namespace orx::service {

// The "Configure Services" page without its widgets: the tree of services, their databases and
// tasks, the property rows of the current service or task, and the page's commands with their
// checks and messages (all through the prompt service).
class ServicesModel {
public:
    enum class NodeKind { Top, Service, Database, Task, NewTask };
    // A node of the tree by position: the service, database and task indexes that lead to it.
    struct NodeRef {
        NodeKind kind = NodeKind::Top;
        int service = -1;
        int database = -1;
        int task = -1;
        bool operator==(const NodeRef&) const = default;
    };
    struct TaskNode {
        TaskListing listing;
        QString caption;
    };
    struct DatabaseNode {
        ServiceDatabase database;
        std::vector<TaskNode> tasks;
    };
    struct ServiceNode {
        ServiceRow row;
        std::vector<DatabaseNode> databases;
        bool hasNewTask = false;  // an unsaved "New Task" node under the service
    };

    enum class EditorKind { None, Service, Task };
    // What the property inspector shows and edits.
    struct Editor {
        EditorKind kind = EditorKind::None;
        QString serviceName;  // a service
        QString comments;
        QString databaseText;  // a task
        int taskType = 0;      // 0 until a type is chosen
        bool keyEditable = false;  // a new task: its database and type can be chosen
        std::vector<EditorRow> rows;  // the settings, or the rows of the task's type
    };

    ServicesModel(db::DbSession& repository, PromptService& prompts, QString programFolder,
                  std::function<QDateTime()> now = &QDateTime::currentDateTime);

    static QString topCaption() { return QStringLiteral("Configure Services"); }
    // The caption of a task node: the type's, with the procedure or report file for the types
    // that may be configured several times.
    static QString taskCaption(const TaskListing& task);

    // Reads the tree again and focuses the service `focusServiceId`, else the first one.
    void load(std::optional<qint64> focusServiceId = std::nullopt);
    const std::vector<ServiceNode>& services() const { return services_; }
    QString caption(const NodeRef& node) const;
    const NodeRef& current() const { return current_; }
    // The tree waits while a new service or task has not been saved or reverted.
    bool treeEnabled() const { return !pendingNew(); }
    // Shows the node; false when the tree is waiting or the node's rows are gone.
    bool select(const NodeRef& node);

    const Editor& editor() const { return editor_; }
    void setServiceName(const QString& name) { editor_.serviceName = name; }
    void setComments(const QString& comments) { editor_.comments = comments; }
    // A new task's database, by its display text.
    void setDatabase(const QString& text);
    // A new task's type: its rows appear with their defaults.
    void setTaskType(int taskType);
    // The row captioned `name`, compared without regard to case; false when the editor has none.
    bool setValue(const QString& name, const QString& value);
    // The "Database/Instance" and "Target Database" pick list.
    QStringList databaseChoices() const;

    // "New": a new service, or on a database or task node a new task of that node's service.
    void newItem();
    void newService();
    void newTask();
    bool save();
    void revert();
    bool remove();

private:
    bool pendingNew() const;
    bool showService(int index);
    bool showTask(const NodeRef& node);
    void showNewTask();
    std::vector<EditorRow> defaultRows(TaskType type) const;
    TaskKey keyOf(const NodeRef& node) const;
    ValidationContext validationContext() const;
    bool saveService();
    bool saveTask();
    // The node of the saved task or service after the tree is read again.
    NodeRef find(qint64 serviceId, const std::optional<TaskKey>& task = std::nullopt) const;
    void reloadAndSelect(qint64 serviceId, const std::optional<TaskKey>& task = std::nullopt);
    void dropNew();

    ServiceStore store_;
    PromptService& prompts_;
    QString programFolder_;
    std::function<QDateTime()> now_;
    std::vector<ServiceNode> services_;
    NodeRef current_;
    Editor editor_;
};

}  // namespace orx::service
