#pragma once

#include "service/config/services_model.h"

#include <QWidget>

#include <functional>
#include <optional>

class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace orx {

class PromptService;

// "Configure Services": the services, their databases and tasks on the left, the property rows of
// the current service or task on the right, and the page's commands above. The state lives in the
// model; the widgets are made again from it after every command.
class ServicesPage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;

    ServicesPage(db::DbSession& repository, PromptService& prompts, Guard guard, QWidget* parent = nullptr);

    service::ServicesModel& model() { return model_; }
    // Reads the services again and focuses `serviceId`, else the first service.
    void open(std::optional<qint64> serviceId = std::nullopt);
    // Shows the model's tree and rows again.
    void showModel();
    QTreeWidget* servicesTree() const { return tree_; }
    QTreeWidget* inspector() const { return inspector_; }
    QToolBar* commands() const { return commands_; }

private:
    void run(const std::function<void()>& command);
    void fillTree();
    void fillInspector();
    void addServiceRows();
    void addTaskRows();
    QTreeWidgetItem* addGroup(const QString& caption);
    QTreeWidgetItem* addRow(QTreeWidgetItem* group, const QString& caption, QWidget* editor);
    QWidget* editorFor(const service::EditorRow& row);
    QWidget* browseEditor(const service::EditorRow& row);
    void treeItemChosen(QTreeWidgetItem* item);

    PromptService& prompts_;
    Guard guard_;
    service::ServicesModel model_;
    QToolBar* commands_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QTreeWidget* inspector_ = nullptr;
    bool filling_ = false;
};

}  // namespace orx
