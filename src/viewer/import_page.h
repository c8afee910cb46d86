/*
 * Declares the import page widget, the run callback it is built with, and accessors to its model
 * and child widgets.
 */
#pragma once

#include "viewer/models/import_page_model.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orx {

// "Import STATSPACK Data From File": the widgets over an ImportPageModel; "Proceed" hands the
// confirmed plan to `run`.
class ImportPage : public QWidget {
    Q_OBJECT
public:
    using Run = std::function<void(const ImportPageModel::Plan&)>;

    // The page takes ownership of the model; run carries out a confirmed plan.
    ImportPage(std::unique_ptr<ImportPageModel> model, Run run, QWidget* parent = nullptr);
    ~ImportPage() override;

    ImportPageModel& model() const { return *model_; }
    QComboBox* targetPicker() const { return target_; }
    QLineEdit* fileEdit() const { return file_; }
    QCheckBox* overwriteBox() const { return overwrite_; }
    QCheckBox* ignoreErrorsBox() const { return ignoreErrors_; }

    void browse();
    void proceed();

private:
    std::unique_ptr<ImportPageModel> model_;
    Run run_;
    // These are set in the constructor and parented to the page, which deletes them with it.
    QComboBox* target_ = nullptr;
    QLineEdit* file_ = nullptr;
    QCheckBox* overwrite_ = nullptr;
    QCheckBox* ignoreErrors_ = nullptr;
};

}  // namespace orx
