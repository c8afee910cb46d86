#pragma once

#include "alerting/property_duplication.h"
#include "alerting/statistic_properties_model.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace orx {

class AlertHistoryView;
class PromptService;

// The statistic properties page: the "Selected Statistics" list, the editor of the current
// statistic and the page's links. What it shows is the model's; the widgets pass the user's
// edits and commands on and show the result.
class StatisticPropertiesPage : public QWidget {
    Q_OBJECT
public:
    struct Services {
        PromptService& prompts;
        // The viewer's error handler: writes orxerr.log and shows the message.
        std::function<void(const QString& message)> reportError;
        // The target database's STATSPACK snapshot ids, for "Copy Baselines?".
        alerting::PropertyDuplication::TargetSnapshots targetSnapshots;
    };

    StatisticPropertiesPage(db::DbSession& repository, Services services, QWidget* parent = nullptr);
    ~StatisticPropertiesPage() override;

    alerting::StatisticPropertiesModel& model() { return *model_; }
    // The database the page works on (its version key offers the duplication targets); another
    // one reads its properties again.
    void setDatabase(qint64 dbid, int instanceNumber, const QString& versionKey, bool awr);
    // Shows the model's list and current entry again.
    void showModel();

    QListWidget* list() const { return list_; }
    // By caption ("Save", " Duplicate ", "Select All"...).
    QPushButton* link(const QString& caption) const;
    QLineEdit* thresholdEdit() const { return threshold_; }
    QComboBox* operationBox() const { return operation_; }
    QPlainTextEdit* messageEdit() const { return message_; }
    QLabel* statusLabel() const { return status_; }
    // Below the editor: the alert history of the current statistic once it is saved.
    AlertHistoryView* alertHistory() const { return alertHistory_; }

signals:
    // " Schedule " for the selected saved statistics.
    void scheduleRequested(const QList<qint64>& propertyIds);
    // "Add Baseline " for the single selected statistic.
    void baselineRequested(qint64 propertyId);
    // "Build Graph" for the selected saved statistics.
    void buildGraphRequested(const QList<qint64>& propertyIds);
    // Properties were saved, removed or copied: the views showing them read them again.
    void propertiesChanged();
    // A favourite was added: the report list's favourites branch is built again.
    void favouritesChanged();

private:
    QWidget* buildListGroup();
    QWidget* buildEditor();
    QWidget* buildLinks();
    QPushButton* addLink(QWidget* parent, const QString& caption, void (StatisticPropertiesPage::*command)());
    void guard(const std::function<void()>& action);
    void edited();
    void listSelectionChanged();
    void showEditor();
    void showAlerts(const alerting::StatisticProperty* current);
    void chooseColor();
    QList<qint64> selectedSavedIds() const;
    void selectAll();
    void clearAll();
    void save();
    void revert();
    void remove();
    void buildGraph();
    void schedule();
    void duplicate();
    void addBaseline();
    void addFavourite();

    db::DbSession& repository_;
    PromptService& prompts_;
    std::function<void(const QString&)> reportError_;
    alerting::PropertyDuplication::TargetSnapshots targetSnapshots_;
    std::unique_ptr<alerting::StatisticPropertiesModel> model_;
    QString versionKey_;
    bool awr_ = false;
    bool showing_ = false;  // the page fills the controls: not an edit

    QListWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QCheckBox* active_ = nullptr;
    QLineEdit* threshold_ = nullptr;
    QComboBox* operation_ = nullptr;
    QLineEdit* color_ = nullptr;
    QComboBox* seriesType_ = nullptr;
    QCheckBox* overview_ = nullptr;
    QPlainTextEdit* message_ = nullptr;
    QLabel* status_ = nullptr;
    AlertHistoryView* alertHistory_ = nullptr;
    std::optional<qint64> alertsShownFor_;  // the statistic whose alerts the history lists
    std::map<QString, QPushButton*> links_;
};

}  // namespace orx
