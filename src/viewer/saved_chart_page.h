#pragma once

#include "viewer/saved/saved_chart_model.h"
#include "viewer/saved_item_page.h"

#include <memory>

class QCheckBox;
class QLabel;
class QScrollArea;

namespace orx {

// "View Saved Chart": a saved or new chart picture with its name and description.
class SavedChartPage : public SavedItemPage {
    Q_OBJECT
public:
    SavedChartPage(PromptService& prompts, Guard guard, QWidget* parent = nullptr);
    ~SavedChartPage() override;

    // The page shows `model` from now on.
    void showChart(std::unique_ptr<SavedChartModel> model);
    SavedChartModel* model() const { return model_.get(); }
    // Forgets the chart when it works on `repository`, which is closing.
    void forgetRepository(const db::DbSession& repository);

    QLabel* picture() const { return picture_; }
    QCheckBox* fitPicture() const { return fit_; }

    void saveToBmpFile();
    void loadFromBmpFile();
    void printPicture();
    void refreshPicture();

private:
    SavedItemModel* itemModel() const override { return model_.get(); }
    void showContent() override;

    PromptService& prompts_;
    std::unique_ptr<SavedChartModel> model_;
    QCheckBox* fit_;
    QScrollArea* scroll_;
    QLabel* picture_;
};

}  // namespace orx
