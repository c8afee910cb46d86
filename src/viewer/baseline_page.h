#pragma once

#include "alerting/baseline_editor.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace orx {

// "Baseline Properties for STATSPACK Repository Database ...": a view of BaselineEditor.
class BaselinePage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>& action)>;

    BaselinePage(db::DbSession& repository, PromptService& prompts, Guard guard, QWidget* parent = nullptr);

    // "Add Baseline " of the properties page: a new baseline of the statistic, its snapshots read
    // from `database`, the monitored database's session of the statistic's kind. False when the
    // statistic is refused.
    bool newForStatistic(const alerting::StatisticProperty& statistic, const QString& databaseName,
                         db::DbSession& database);
    // A baseline of the tree.
    void openBaseline(const alerting::StoredBaseline& stored, const QString& databaseName, db::DbSession& database);

    const alerting::BaselineEditor& editor() const { return editor_; }
    // The form as the user left it.
    alerting::BaselineForm editedForm() const;
    void save();
    void revert();
    void remove();

signals:
    // Saved or deleted: the tree's baseline branches are out of date.
    void baselinesChanged();
    void closeRequested();

private:
    void showBaseline(const QString& databaseName);
    void showForm(const alerting::BaselineForm& form);

    alerting::BaselineEditor editor_;
    Guard guard_;
    QLabel* caption_;
    QLineEdit* name_;
    QComboBox* start_;
    QComboBox* finish_;
    QPlainTextEdit* comments_;
};

}  // namespace orx
