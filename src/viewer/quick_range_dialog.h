#pragma once

#include "reports/snapshots/quick_range_generator.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QSpinBox;
class QTimeEdit;

namespace orx {

class PromptService;

// "Quick Snapshot Ranges Select": the request of the quick range generator. Submit closes the
// dialog only for a request the generator accepts; otherwise its refusal is shown.
class QuickRangeDialog : public QDialog {
    Q_OBJECT
public:
    QuickRangeDialog(PromptService& prompts, QWidget* parent = nullptr);

    reports::QuickRangeGenerator::Request request() const;
    void setRequest(const reports::QuickRangeGenerator::Request& request);

    void accept() override;

private:
    void intervalTypeChanged();

    PromptService& prompts_;
    QDateEdit* startDate_;
    QComboBox* intervalType_;
    QTimeEdit* startTime_;
    QTimeEdit* finishTime_;
    std::array<QCheckBox*, 7> weekDays_{};
    QSpinBox* count_;
};

}  // namespace orx
