/*
 * Shows one saved chart picture under the shared name and description fields, with commands that
 * save it to a bitmap, load it from one, print it and redraw it. The page owns its
 * SavedChartModel. showChart hands one in, and the base class's showModel fills the fields and
 * then calls showContent, which sets the fit box from the model and draws the picture. The fit box
 * writes its state into the model before redrawing, so refreshPicture always takes the size mode
 * from the model.
 */
#include "viewer/saved_chart_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orx {

SavedChartPage::SavedChartPage(PromptService& prompts, Guard guard, QWidget* parent)
    : SavedItemPage(QStringLiteral("Saved Chart Name"), std::move(guard), parent),
      prompts_(prompts),
      fit_(new QCheckBox(QStringLiteral("Fit Picture"), this)),
      scroll_(new QScrollArea(this)),
      picture_(new QLabel(scroll_)) {
    picture_->setObjectName(QStringLiteral("imgSavedChart"));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_->setWidget(picture_);
    scroll_->setBackgroundRole(QPalette::Base);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fit_);
    layout->addWidget(scroll_, 1);
    setContent(content);

    addCommand(QStringLiteral("Save Chart To BMP File"), [this] { saveToBmpFile(); });
    addCommand(QStringLiteral("Load Chart From BMP File"), [this] { loadFromBmpFile(); });
    addCommand(QStringLiteral("Print Chart Picture"), [this] { printPicture(); });
    addCommand(QStringLiteral("Refresh Chart Picture"), [this] { refreshPicture(); });
    addCommand(QStringLiteral("Revert Changes"), [this] { revert(); });
    // With no chart shown, toggling changes only the box itself, because refreshPicture reads the
    // fit flag from the model.
    connect(fit_, &QCheckBox::toggled, this, [this](bool fit) {
        if (!model_) return;
        model_->setFitPicture(fit);
        refreshPicture();
    });
}

SavedChartPage::~SavedChartPage() = default;

void SavedChartPage::showChart(std::unique_ptr<SavedChartModel> model) {
    model_ = std::move(model);
    showModel();
}

void SavedChartPage::forgetRepository(const db::DbSession& repository) {
    // The sessions are compared by address, so only a model holding this same session object is
    // dropped.
    if (model_ && &model_->repository() == &repository) model_.reset();
}

void SavedChartPage::showContent() {
    // Blocked so that setting the box from the model does not fire toggled, which would write the
    // flag back and draw the picture a second time.
    const QSignalBlocker quiet(fit_);
    fit_->setChecked(model_->fitPicture());
    refreshPicture();
}

void SavedChartPage::refreshPicture() {
    picture_->setPixmap(QPixmap::fromImage(model_->picture()));
    const bool fit = model_->fitPicture();
    picture_->setScaledContents(fit);
    // Stretched, the picture takes the page's size instead of asking for its own.
    picture_->setSizePolicy(fit ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                            fit ? QSizePolicy::Ignored : QSizePolicy::Preferred);
    scroll_->setWidgetResizable(fit);
    // When the picture is not fitted, the label takes the pixmap's own size, so the scroll area
    // scrolls when the picture is larger than the page.
    if (!fit) picture_->adjustSize();
}

void SavedChartPage::saveToBmpFile() {
    const QString path = prompts_.saveFileName(QStringLiteral("Save Chart Picture to File"), QStringLiteral("Bitmaps (*.bmp)"));
    if (!path.isEmpty()) model_->saveToBmp(path);
}

void SavedChartPage::loadFromBmpFile() {
    const QString path = prompts_.openFileName(QStringLiteral("Open Chart BMP"), QStringLiteral("Bitmaps (*.bmp)"));
    if (path.isEmpty()) return;
    model_->loadFromBmp(path);
    refreshPicture();
}

void SavedChartPage::printPicture() {
    QPrinter printer;
    if (prompts_.choosePrinter(printer)) model_->print(printer);
}

}  // namespace orx
