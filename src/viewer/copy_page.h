#pragma once

#include "viewer/models/copy_page_model.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace orx {

class TransferSnapshotPicker;

// "Copy STATSPACK Data": the widgets over a CopyPageModel. "Proceed" hands the checked and
// confirmed plan to `run`, which shows the copy in progress, and then refreshes what moved.
class CopyPage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;
    using Run = std::function<void(const CopyPageModel::Plan&)>;

    CopyPage(std::unique_ptr<CopyPageModel> model, Guard guard, Run run, QWidget* parent = nullptr);
    ~CopyPage() override;

    CopyPageModel& model() const { return *model_; }
    QComboBox* sourcePicker() const { return source_; }
    QComboBox* targetPicker() const { return target_; }
    TransferSnapshotPicker* snapshotPicker() const { return picker_; }
    QCheckBox* overwriteBox() const { return overwrite_; }
    QCheckBox* removeSourceBox() const { return removeSource_; }
    QCheckBox* ignoreErrorsBox() const { return ignoreErrors_; }
    QPushButton* proceedButton() const { return proceed_; }

    void proceed();

private:
    std::unique_ptr<CopyPageModel> model_;
    Guard guard_;
    Run run_;
    QComboBox* source_ = nullptr;
    QComboBox* target_ = nullptr;
    TransferSnapshotPicker* picker_ = nullptr;
    QCheckBox* overwrite_ = nullptr;
    QCheckBox* removeSource_ = nullptr;
    QCheckBox* ignoreErrors_ = nullptr;
    QPushButton* proceed_ = nullptr;
};

}  // namespace orx
