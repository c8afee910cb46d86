#pragma once

#include "viewer/models/db_registry_model.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace orx {

// "Configure Databases in the Repository", the page of a repository node: a view of
// DbRegistryModel. Errors go to the application's error handler through `guard`.
class DbRegistryPage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>& action)>;

    DbRegistryPage(DbRegistryModel& model, Guard guard, QWidget* parent = nullptr);

    // Showing the page: the model's list, nothing selected.
    void refresh();
    void newDatabase();
    DbRegistryModel& model() { return model_; }
    // Selects the list entry of `dbid` as a click would.
    void selectDatabase(qint64 dbid);

private:
    void showForm();
    void takeForm();
    void showList();
    void showAlerts();
    void entryClicked(int row);
    void typeChanged();
    void run(const std::function<void()>& action);

    DbRegistryModel& model_;
    Guard guard_;
    bool showing_ = false;
    QListWidget* list_;
    QGroupBox* registration_;
    QLineEdit* dbid_;
    QLineEdit* dbName_;
    QLineEdit* instNum_;
    QLineEdit* host_;
    QComboBox* type_;
    QComboBox* version_;
    QLineEdit* spUser_;
    QLineEdit* spPassword_;
    QLineEdit* awrUser_;
    QLineEdit* awrPassword_;
    QLineEdit* connStr_;
    QPushButton* test_;
    QPushButton* apply_;
    QPushButton* revert_;
    QTableWidget* alerts_;
};

}  // namespace orx
