/*
 * Declares the export page widget, the guard and run callbacks it is built with, and accessors to
 * its model and child widgets.
 */
#pragma once

#include "viewer/models/export_page_model.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orx {

class TransferSnapshotPicker;

// "Export STATSPACK Data To File": the widgets over an ExportPageModel; "Proceed" hands the
// confirmed plan to `run`.
class ExportPage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;
    using Run = std::function<void(const ExportPageModel::Plan&)>;

    // The page takes ownership of the model; guard wraps the model calls that may throw, and run
    // carries out a confirmed plan.
    ExportPage(std::unique_ptr<ExportPageModel> model, Guard guard, Run run, QWidget* parent = nullptr);
    ~ExportPage() override;

    // The accessors hand out the model and the child widgets, which stay owned by the page.
    ExportPageModel& model() const { return *model_; }
    QComboBox* sourcePicker() const { return source_; }
    TransferSnapshotPicker* snapshotPicker() const { return picker_; }
    QCheckBox* removeSourceBox() const { return removeSource_; }
    QLineEdit* fileEdit() const { return file_; }

    void browse();
    void proceed();

private:
    // Owned by the page and destroyed with it.
    std::unique_ptr<ExportPageModel> model_;
    Guard guard_;
    Run run_;
    // These are set in the constructor and parented to the page, so Qt deletes them with it.
    QComboBox* source_ = nullptr;
    TransferSnapshotPicker* picker_ = nullptr;
    QCheckBox* removeSource_ = nullptr;
    QLineEdit* file_ = nullptr;
};

}  // namespace orx
