/*
 * Shows named chart panels as tabs, with a series list for the active panel and a set of chart
 * commands kept in actions_ under their captions. Each panel is a ChartPanelView listed in views_
 * under its tab name. Commands that change items only emit signals carrying the active panel's
 * name and the selected series' names; the page answers with setDocument, which refills the series
 * list. Visual commands copy the active view's document, change it and set it back on that view
 * without emitting anything. buildActions must run before buildLayout, because the layout finds
 * every action by caption with at().
 */
#include "viewer/charts/chart_panels.h"

#include "charts/building/chart_checks.h"
#include "charts/render/chart_html_page.h"
#include "charts/render/chart_painter.h"
#include "charts/render/chart_printing.h"
#include "charts/render/picture_formats.h"
#include "prompt/prompt_service.h"
#include "viewer/charts/chart_full_view.h"
#include "viewer/charts/chart_panel_view.h"

#include <QActionGroup>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orx {
namespace {

// The panel made in the constructor; closePanel refuses it and addPanel copies its look.
const QString kFirstPanel = QStringLiteral("Chart1");
// Room beyond the widest series title, so that its end is never hidden under the scroll bar.
constexpr int kSeriesListSlack = 70;
// A chart saved or copied before it was ever shown has no size of its own.
const QSize kDefaultPictureSize(800, 450);

// The caption-to-type table shared by seriesTypeMenu, options() and setOptions; each caption is
// also the action's key in actions_.
const std::vector<std::pair<QString, charts::SeriesType>>& seriesTypes() {
    static const std::vector<std::pair<QString, charts::SeriesType>> types = {
        {QStringLiteral("Line"), charts::SeriesType::Line},
        {QStringLiteral("Area"), charts::SeriesType::Area},
        {QStringLiteral("Bar"), charts::SeriesType::Bar},
        {QStringLiteral("Pie"), charts::SeriesType::Pie}};
    return types;
}

}  // namespace

// Builds actions and layout first, then the first panel, so that actions_ is filled before
// onActivePanelChanged reads it.
ChartPanels::ChartPanels(PromptService& prompts, QWidget* parent)
    : QWidget(parent), prompts_(prompts), tabs_(new QTabWidget(this)), seriesList_(new QListWidget(this)) {
    buildActions();
    buildLayout();
    tabs_->setTabsClosable(true);
    connect(tabs_, &QTabWidget::tabCloseRequested, this, [this](int index) { closePanel(panelAt(index)); });
    connect(tabs_, &QTabWidget::currentChanged, this, &ChartPanels::onActivePanelChanged);
    seriesList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    seriesList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(seriesList_, &QListWidget::itemChanged, this, &ChartPanels::onSeriesItemChanged);
    connect(seriesList_, &QListWidget::itemClicked, this, &ChartPanels::onSeriesSelectionClicked);

    auto* first = new ChartPanelView(tabs_);
    charts::ChartDocument document;
    document.title = kFirstPanel;
    first->setDocument(document);
    // The entry must exist before addTab: making the first tab current runs onActivePanelChanged,
    // which looks the view up by its tab name.
    views_[kFirstPanel] = first;
    connect(first, &ChartPanelView::doubleClicked, this, &ChartPanels::showFullView);
    tabs_->addTab(first, kFirstPanel);
    // Removing the tab's buttons on both sides leaves Chart1 with no close control; closePanel
    // also ignores it.
    tabs_->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
    tabs_->tabBar()->setTabButton(0, QTabBar::LeftSide, nullptr);
}

ChartPanels::~ChartPanels() = default;

// Every action is registered under its caption, which buildLayout, options(), setOptions and
// action() use as the lookup key.
QAction* ChartPanels::addAction(const QString& caption, bool checkable) {
    auto* action = new QAction(caption, this);
    action->setCheckable(checkable);
    actions_[caption] = action;
    return action;
}

void ChartPanels::buildActions() {
    using Signal = void (ChartPanels::*)(const QString&, const QStringList&);
    // Both commands act on the same input (active panel plus selection), so they share
    // requestForSelection through a pointer to the signal.
    const std::vector<std::pair<QString, Signal>> itemCommands = {
        {QStringLiteral("Remove Selected Series From Chart"), &ChartPanels::removeSeriesRequested},
        {QStringLiteral("Toggle Freeze Series"), &ChartPanels::freezeRequested}};
    for (const auto& [caption, signal] : itemCommands)
        connect(addAction(caption), &QAction::triggered, this, [this, signal = signal] { requestForSelection(signal); });
    connect(addAction(QStringLiteral("Remove All Series From Chart")), &QAction::triggered, this, &ChartPanels::clearChart);
    connect(addAction(QStringLiteral("New Chart Panel")), &QAction::triggered, this, &ChartPanels::addPanel);
    // Up sends offset -1 and Down sends +1 with the selection, for the page to move the series.
    for (const auto& [caption, offset] : {std::pair{QStringLiteral("Up"), -1}, std::pair{QStringLiteral("Down"), 1}})
        connect(addAction(caption), &QAction::triggered, this, [this, offset = offset] {
            // An empty selection emits nothing.
            if (!selectedSeries().isEmpty()) emit moveSeriesRequested(activePanel(), selectedSeries(), offset);
        });
    const std::vector<std::pair<QString, charts::SeriesFunction>> functions = {
        {QStringLiteral("Add Moving Average For Selected Series"), charts::SeriesFunction::MovingAverage},
        {QStringLiteral("Add Trend For Selected Series"), charts::SeriesFunction::Trend},
        {QStringLiteral("Add Smooth For Selected Series"), charts::SeriesFunction::Smooth}};
    for (const auto& [caption, function] : functions)
        connect(addAction(caption), &QAction::triggered, this, [this, function = function] { requestFunction(function); });

    // The checkable look commands change only the active panel's document.
    connect(addAction(QStringLiteral("Series Marks Visible"), true), &QAction::triggered, this, &ChartPanels::setSelectedMarks);
    connect(addAction(QStringLiteral("Chart 3D"), true), &QAction::triggered, this,
            [this](bool on) { changeActiveLook([on](charts::ChartLook& look) { look.view3D = on; }); });
    connect(addAction(QStringLiteral("Legend Visible"), true), &QAction::triggered, this,
            [this](bool on) { changeActiveLook([on](charts::ChartLook& look) { look.legendVisible = on; }); });
    // These four toggles and the series type choices all emit the whole Options through
    // emitOptions.
    for (const char* option : {"Show Time", "Show Snap IDs", "Only Current DB Series", "Add Overall Chart"})
        connect(addAction(QString::fromLatin1(option), true), &QAction::triggered, this, &ChartPanels::emitOptions);
    // Matches the default showSnapIds = true in Options, so options() starts out equal to
    // Options().
    actions_.at(QStringLiteral("Show Snap IDs"))->setChecked(true);

    connect(addAction(QStringLiteral("Reset Chart To Default Theme")), &QAction::triggered, this, &ChartPanels::resetToDefaultTheme);
    connect(addAction(QStringLiteral("Default Chart Settings")), &QAction::triggered, this, &ChartPanels::forgetSettings);
    connect(addAction(QStringLiteral("Full View")), &QAction::triggered, this, &ChartPanels::showFullView);
    connect(addAction(QStringLiteral("Undo Zoom")), &QAction::triggered, this, [this] { activeView()->chart()->zoomReset(); });
    connect(addAction(QStringLiteral("Print Preview")), &QAction::triggered, this, &ChartPanels::printPreview);
    connect(addAction(QStringLiteral("Copy Chart To Clipboard")), &QAction::triggered, this, &ChartPanels::copyToClipboard);
    connect(addAction(QStringLiteral("Save To HTML")), &QAction::triggered, this, &ChartPanels::saveToHtmlRequested);
    connect(addAction(QStringLiteral("Save Chart To Repository")), &QAction::triggered, this, &ChartPanels::saveToRepository);
    // One action per picture format, keyed by the format's caption; savePictureAs finds the format
    // again by that caption.
    for (const charts::PictureFormat& format : charts::pictureFormats())
        connect(addAction(format.caption), &QAction::triggered, this, [this, caption = format.caption] { savePictureAs(caption); });
    // Both menus are built here only so that their menu actions are registered as "Series Type"
    // and "Chart Themes" for buildLayout; the menus are owned by this widget.
    seriesTypeMenu();
    themeMenu();
}

// The actions join an exclusive QActionGroup, so at most one type is checked; the initial check
// follows the Options default.
QMenu* ChartPanels::seriesTypeMenu() {
    auto* menu = new QMenu(QStringLiteral("Series Type"), this);
    auto* group = new QActionGroup(menu);
    for (const auto& [caption, type] : seriesTypes()) {
        QAction* action = addAction(caption, true);
        group->addAction(action);
        menu->addAction(action);
        action->setChecked(type == Options().seriesType);
        connect(action, &QAction::triggered, this, &ChartPanels::emitOptions);
    }
    actions_[QStringLiteral("Series Type")] = menu->menuAction();
    return menu;
}

// Theme actions are not kept in actions_; each one applies its theme to the active panel at once.
QMenu* ChartPanels::themeMenu() {
    auto* menu = new QMenu(QStringLiteral("Chart Themes"), this);
    for (const QString& theme : charts::chartThemeNames())
        connect(menu->addAction(theme), &QAction::triggered, this, [this, theme] { applyThemeToActive(theme); });
    actions_[QStringLiteral("Chart Themes")] = menu->menuAction();
    return menu;
}

// Reuses the registered format and HTML actions, so it can only run after buildActions.
QMenu* ChartPanels::pictureMenu() {
    auto* menu = new QMenu(QStringLiteral("Save Picture"), this);
    for (const charts::PictureFormat& format : charts::pictureFormats()) menu->addAction(actions_.at(format.caption));
    menu->addSeparator();
    menu->addAction(actions_.at(QStringLiteral("Save To HTML")));
    return menu;
}

// Each caption looked up here must have been registered; std::map::at throws std::out_of_range for
// one that is missing.
void ChartPanels::buildLayout() {
    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char* caption : {"Remove Selected Series From Chart", "Remove All Series From Chart", "Toggle Freeze Series",
                                "New Chart Panel", "Up", "Down"})
        toolbar->addAction(actions_.at(QString::fromLatin1(caption)));
    auto* options = new QMenu(QStringLiteral("Chart Options"), this);
    options->addAction(actions_.at(QStringLiteral("Series Type")));
    for (const char* caption : {"Series Marks Visible", "Chart 3D", "Legend Visible", "Show Time", "Show Snap IDs",
                                "Only Current DB Series", "Add Overall Chart"})
        options->addAction(actions_.at(QString::fromLatin1(caption)));
    options->addSeparator();
    for (const char* caption : {"Add Moving Average For Selected Series", "Add Trend For Selected Series", "Add Smooth For Selected Series"})
        options->addAction(actions_.at(QString::fromLatin1(caption)));
    options->addSeparator();
    for (const char* caption : {"Chart Themes", "Reset Chart To Default Theme", "Default Chart Settings", "Full View", "Undo Zoom",
                                "Print Preview", "Copy Chart To Clipboard", "Save Chart To Repository"})
        options->addAction(actions_.at(QString::fromLatin1(caption)));
    options->addMenu(pictureMenu());
    auto* optionsButton = new QToolButton(toolbar);
    optionsButton->setText(options->title());
    optionsButton->setMenu(options);
    optionsButton->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(optionsButton);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(seriesList_);
    // When the splitter resizes, extra width goes to the charts and the list in the ratio 4 to 1.
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    // The series list's entries are as wide as its widest title; the chart still gets most room.
    splitter->setSizes({800, 240});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(splitter, 1);
}

QStringList ChartPanels::panelNames() const {
    QStringList names;
    for (int i = 0; i < tabs_->count(); ++i) names.append(panelAt(i));
    return names;
}

// Removes '&' from the tab text so the name matches its key in views_. With no current tab the
// index is -1 and the text is empty.
QString ChartPanels::panelAt(int index) const { return tabs_->tabText(index).remove(QLatin1Char('&')); }

QString ChartPanels::activePanel() const { return panelAt(tabs_->currentIndex()); }

void ChartPanels::setActivePanel(const QString& panel) { tabs_->setCurrentWidget(&view(panel)); }

// An unknown panel name makes at() throw.
ChartPanelView& ChartPanels::view(const QString& panel) const { return *views_.at(panel); }

ChartPanelView* ChartPanels::activeView() const { return views_.at(activePanel()); }

// Numbers start at 2 and are never reused: after Chart2 is closed, the next panel is Chart3. The
// look comes from Chart1, not from the active panel.
QString ChartPanels::addPanel() {
    const QString name = QStringLiteral("Chart") + QString::number(nextPanel_++);
    auto* panel = new ChartPanelView(tabs_);
    charts::ChartDocument document;
    document.title = name;
    document.look = views_.at(kFirstPanel)->document().look;
    panel->setDocument(document);
    views_[name] = panel;
    connect(panel, &ChartPanelView::doubleClicked, this, &ChartPanels::showFullView);
    // Making the new tab current emits activePanelChanged before panelAdded.
    tabs_->setCurrentIndex(tabs_->addTab(panel, name));
    emit panelAdded(name);
    return name;
}

// Chart1 and unknown names are ignored.
void ChartPanels::closePanel(const QString& panel) {
    if (panel == kFirstPanel || !views_.contains(panel)) return;
    // removeTab does not delete the page widget; the unique_ptr deletes the view when the function
    // returns, after panelClosed has been emitted.
    std::unique_ptr<ChartPanelView> closed(views_.at(panel));
    // The entry goes out before removeTab, which can change the current tab; the lookup that
    // follows then finds only remaining panels.
    views_.erase(panel);
    // Keeps printPreview from asking for a document that no longer exists.
    printList_.removeAll(panel);
    tabs_->removeTab(tabs_->indexOf(closed.get()));
    emit panelClosed(panel);
}

const charts::ChartDocument& ChartPanels::document(const QString& panel) const { return view(panel).document(); }

void ChartPanels::setDocument(const QString& panel, const charts::ChartDocument& document) {
    view(panel).setDocument(document);
    if (panel == activePanel()) fillSeriesList();
}

void ChartPanels::onActivePanelChanged() {
    // With no tabs there is no active view to read.
    if (tabs_->count() == 0) return;
    const charts::ChartLook& look = activeView()->document().look;
    // setChecked does not emit triggered, so this only shows the new panel's look and rewrites
    // nothing.
    actions_.at(QStringLiteral("Chart 3D"))->setChecked(look.view3D);
    actions_.at(QStringLiteral("Legend Visible"))->setChecked(look.legendVisible);
    fillSeriesList();
    emit activePanelChanged(activePanel());
}

// Rebuilds the list from the active document and keeps the selection by series name. Each row
// shows the title and holds the name under Qt::UserRole.
void ChartPanels::fillSeriesList() {
    const QStringList selected = selectedSeries();
    // Without the blocker, setting each row's check state would emit itemChanged and send a
    // visibility change for every row.
    const QSignalBlocker blocker(seriesList_);
    seriesList_->clear();
    int widest = 0;
    for (const charts::ChartSeries& series : activeView()->document().series)
        widest = std::max(widest, seriesList_->fontMetrics().horizontalAdvance(series.title));
    // All rows share one size: with a widest title of 130 px and a font height of 16, each row is
    // 200 by 20.
    const QSize extent(widest + kSeriesListSlack, seriesList_->fontMetrics().height() + 4);
    for (const charts::ChartSeries& series : activeView()->document().series) {
        auto* item = new QListWidgetItem(series.title, seriesList_);
        item->setData(Qt::UserRole, series.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(series.visible ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(extent);
        item->setSelected(selected.contains(series.name));
    }
}

// Reads the names stored under Qt::UserRole, not the titles shown.
QStringList ChartPanels::selectedSeries() const {
    QStringList names;
    for (int row = 0; row < seriesList_->count(); ++row)
        if (seriesList_->item(row)->isSelected()) names.append(seriesList_->item(row)->data(Qt::UserRole).toString());
    return names;
}

// Names missing from the list are ignored. Programmatic selection does not emit itemClicked, so no
// seriesClicked follows.
void ChartPanels::selectSeries(const QStringList& names) {
    for (int row = 0; row < seriesList_->count(); ++row) {
        QListWidgetItem* item = seriesList_->item(row);
        item->setSelected(names.contains(item->data(Qt::UserRole).toString()));
    }
}

// Outside fillSeriesList, a change to a row is taken as a check-box change: the view shows or
// hides the series at once and the page is told.
void ChartPanels::onSeriesItemChanged(QListWidgetItem* item) {
    const QString name = item->data(Qt::UserRole).toString();
    const bool visible = item->checkState() == Qt::Checked;
    activeView()->setSeriesVisible(name, visible);
    emit seriesVisibilityChanged(activePanel(), name, visible);
}

void ChartPanels::onSeriesSelectionClicked() {
    const QStringList names = selectedSeries();
    // "Series Marks Visible" shows the marks of the series clicked last.
    if (QListWidgetItem* clicked = seriesList_->currentItem())
        for (const charts::ChartSeries& series : activeView()->document().series)
            if (series.name == clicked->data(Qt::UserRole).toString())
                actions_.at(QStringLiteral("Series Marks Visible"))->setChecked(series.marksVisible);
    emit seriesClicked(activePanel(), names);
}

// Shared by the remove and freeze commands; an empty selection emits nothing.
void ChartPanels::requestForSelection(void (ChartPanels::*signal)(const QString&, const QStringList&)) {
    const QStringList names = selectedSeries();
    if (!names.isEmpty()) emit(this->*signal)(activePanel(), names);
}

void ChartPanels::requestFunction(charts::SeriesFunction function) {
    const QStringList names = selectedSeries();
    // ChartChecks decides, possibly by asking through prompts_, whether the function may be added
    // for this many selected series, including none.
    if (charts::ChartChecks(prompts_).canAddFunction(function, static_cast<int>(names.size())))
        emit seriesFunctionRequested(activePanel(), function, names);
}

void ChartPanels::clearChart() {
    // The second argument tells the check whether the list has any series.
    if (charts::ChartChecks(prompts_).confirmClear(true, seriesList_->count() > 0)) emit clearRequested(activePanel());
}

// With no selection nothing changes. Otherwise the marks flag is set on every selected series in a
// copy, which is set back on the view.
void ChartPanels::setSelectedMarks(bool visible) {
    const QStringList names = selectedSeries();
    if (names.isEmpty()) return;
    charts::ChartDocument document = activeView()->document();
    for (charts::ChartSeries& series : document.series)
        if (names.contains(series.name)) series.marksVisible = visible;
    activeView()->setDocument(document);
    emit seriesMarksChanged(activePanel(), names, visible);
}

// Copy, change, set back: the view only changes through setDocument. No signal is emitted.
void ChartPanels::changeActiveLook(const std::function<void(charts::ChartLook&)>& change) {
    charts::ChartDocument document = activeView()->document();
    change(document.look);
    activeView()->setDocument(document);
}

void ChartPanels::applyThemeToActive(const QString& theme) {
    // A theme changes colours and fonts; whether the chart shows its legend, 3D and grid stays the
    // page's choice.
    changeActiveLook([this, &theme](charts::ChartLook& look) {
        // Copies the flags that the page keeps before the theme replaces the whole look.
        const charts::ChartLook kept = look;
        // The program's background colour comes from setThemeOption.
        look = charts::applyTheme(theme, backColor_);
        look.view3D = kept.view3D;
        look.legendVisible = kept.legendVisible;
        look.gridLines = kept.gridLines;
    });
}

// Uses the program's theme option (kOrreryTheme until setThemeOption), and also undoes any zoom.
void ChartPanels::resetToDefaultTheme() {
    if (!prompts_.confirm(QStringLiteral("Are you sure to reset the current chart to the default theme?"))) return;
    applyThemeToActive(theme_);
    activeView()->chart()->zoomReset();
}

// An empty path or a missing file skips the removal; a failed removal is reported, and the theme
// is applied in every case.
void ChartPanels::forgetSettings() {
    if (!prompts_.confirm(QStringLiteral("Are you sure?"))) return;
    QFile settings(settingsPath_);
    if (!settingsPath_.isEmpty() && settings.exists() && !settings.remove())
        prompts_.message(QStringLiteral("Cannot delete ") + settingsPath_ + QStringLiteral(": ") + settings.errorString(),
                         PromptKind::Error);
    applyThemeToActive(theme_);
}

// Only one full view is kept open; WA_DeleteOnClose deletes it on closing, and the QPointer then
// reads null.
void ChartPanels::showFullView() {
    if (fullView_) fullView_->close();
    fullView_ = new ChartFullView(activeView()->document(), this);
    fullView_->setAttribute(Qt::WA_DeleteOnClose);
    fullView_->show();
}

ChartFullView* ChartPanels::fullView() const { return fullView_.data(); }

void ChartPanels::printPreview() {
    // printList_ collects every panel previewed and not closed since: preview Chart1 and then
    // Chart2, and the second preview prints both, in that order.
    if (!printList_.contains(activePanel())) printList_.append(activePanel());
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    // Runs on every repaint of the preview, reading the orientation from the printer so that a
    // change made in the dialog is used.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        std::vector<charts::ChartDocument> documents;
        for (const QString& panel : printList_) documents.push_back(document(panel));
        charts::printCharts(documents, *target, target->pageLayout().orientation(), QSizeF(pictureSize()));
    });
    preview.exec();
}

// Both sides must exceed 100 px: a view of 50 by 600 gives 800 by 450.
QSize ChartPanels::pictureSize() const {
    const QSize size = activeView()->size();
    return size.width() > 100 && size.height() > 100 ? size : kDefaultPictureSize;
}

void ChartPanels::copyToClipboard() {
    QGuiApplication::clipboard()->setImage(charts::renderImage(activeView()->document(), pictureSize()));
}

void ChartPanels::savePictureAs(const QString& caption) {
    // The caption always comes from pictureFormats() in buildActions.
    const charts::PictureFormat& format = *charts::pictureFormatNamed(caption);
    const QString chosen = prompts_.saveFileName(QStringLiteral("Save Chart Picture to File"), format.filter());
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty()) return;
    try {
        charts::savePicture(activeView()->document(), pictureSize(), format, chosen);
    } catch (const UserError& error) {
        prompts_.message(error.text(), PromptKind::Error);
    }
}

void ChartPanels::saveToRepository() {
    const auto& series = activeView()->document().series;
    // A series counts as having data only if at least one point holds a value; series whose points
    // are all empty count as none.
    const auto hasData = [](const charts::ChartSeries& one) {
        return std::ranges::any_of(one.points, [](const charts::ChartPoint& point) { return point.value.has_value(); });
    };
    if (std::ranges::none_of(series, hasData))
        return prompts_.message(QStringLiteral("The chart contains no data."));
    emit saveToRepositoryRequested(charts::renderImage(activeView()->document(), pictureSize()));
}

void ChartPanels::saveToHtml(const reports::ReportTable& table) {
    const QString path = prompts_.saveFileName(QStringLiteral("Save To HTML File"), QStringLiteral("HTML File (*.html *.htm)"));
    if (path.isEmpty()) return;
    try {
        // Shows the text that saveChartHtmlPage returns.
        prompts_.message(charts::saveChartHtmlPage(table, activeView()->document(), pictureSize(), path));
    } catch (const UserError& error) {
        prompts_.message(error.text(), PromptKind::Error);
    }
}

ChartPanels::Options ChartPanels::options() const {
    Options options;
    // If no type is checked, the type stays at the Options default.
    for (const auto& [caption, type] : seriesTypes())
        if (actions_.at(caption)->isChecked()) options.seriesType = type;
    options.showTime = actions_.at(QStringLiteral("Show Time"))->isChecked();
    options.showSnapIds = actions_.at(QStringLiteral("Show Snap IDs"))->isChecked();
    options.onlyCurrentDb = actions_.at(QStringLiteral("Only Current DB Series"))->isChecked();
    options.addOverall = actions_.at(QStringLiteral("Add Overall Chart"))->isChecked();
    options.marksVisible = actions_.at(QStringLiteral("Series Marks Visible"))->isChecked();
    options.view3D = actions_.at(QStringLiteral("Chart 3D"))->isChecked();
    options.legendVisible = actions_.at(QStringLiteral("Legend Visible"))->isChecked();
    // Grid lines have no action and are read from the active panel's look.
    options.gridLines = activeView()->document().look.gridLines;
    return options;
}

// setChecked does not emit triggered, so setting the options does not echo back as optionsChanged.
// Only the active panel's look is updated.
void ChartPanels::setOptions(const Options& options) {
    for (const auto& [caption, type] : seriesTypes()) actions_.at(caption)->setChecked(type == options.seriesType);
    actions_.at(QStringLiteral("Show Time"))->setChecked(options.showTime);
    actions_.at(QStringLiteral("Show Snap IDs"))->setChecked(options.showSnapIds);
    actions_.at(QStringLiteral("Only Current DB Series"))->setChecked(options.onlyCurrentDb);
    actions_.at(QStringLiteral("Add Overall Chart"))->setChecked(options.addOverall);
    actions_.at(QStringLiteral("Series Marks Visible"))->setChecked(options.marksVisible);
    actions_.at(QStringLiteral("Chart 3D"))->setChecked(options.view3D);
    actions_.at(QStringLiteral("Legend Visible"))->setChecked(options.legendVisible);
    changeActiveLook([&options](charts::ChartLook& look) {
        look.view3D = options.view3D;
        look.legendVisible = options.legendVisible;
        look.gridLines = options.gridLines;
    });
}

// Takes effect at the next theme reset or "Default Chart Settings", not at once.
void ChartPanels::setThemeOption(const QString& theme, const QColor& backColor) {
    theme_ = theme;
    backColor_ = backColor;
}

void ChartPanels::setSettingsPath(const QString& path) { settingsPath_ = path; }

// Unlike the internal lookups, an unknown caption gives nullptr instead of throwing.
QAction* ChartPanels::action(const QString& caption) const {
    const auto found = actions_.find(caption);
    return found == actions_.end() ? nullptr : found->second;
}

void ChartPanels::emitOptions() { emit optionsChanged(options()); }

}  // namespace orx
