/*
 * Builds the statistic properties page. On the left is a multi-select list of statistics; on the
 * right are a row of link commands, an editor for the current statistic and its alert history. All
 * state lives in an alerting::StatisticPropertiesModel. Widget signals write into the model, and
 * showModel and showEditor redraw the widgets from it, with showing_ silencing the signals that
 * those redraws raise. Link commands run through guard, which reports failures and then redraws
 * the page. Results that concern the rest of the viewer leave as signals: changed properties,
 * favourites, and graph, schedule and baseline requests.
 */
#include "viewer/statistic_properties_page.h"

#include "prompt/prompt_service.h"
#include "reports/grid/delphi_color.h"
#include "viewer/alert_history_view.h"
#include "viewer/duplicate_window.h"
#include "viewer/failure_text.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orx {

namespace {

const QStringList kSeriesTypes{QStringLiteral("Line"), QStringLiteral("Area"), QStringLiteral("Bar"),
                               QStringLiteral("Pie")};

}  // namespace

StatisticPropertiesPage::StatisticPropertiesPage(db::DbSession& repository, Services services, QWidget* parent)
    : QWidget(parent),
      repository_(repository),
      prompts_(services.prompts),
      reportError_(std::move(services.reportError)),
      targetSnapshots_(std::move(services.targetSnapshots)),
      model_(std::make_unique<alerting::StatisticPropertiesModel>(repository, prompts_)) {
    setObjectName(QStringLiteral("StatisticPropertiesPage"));
    auto* splitter = new QSplitter(this);
    splitter->addWidget(buildListGroup());
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(buildLinks());
    rightLayout->addWidget(buildEditor());
    // The history view gets this page's guard, so its failures are reported the same way and the
    // page is redrawn afterwards.
    alertHistory_ = new AlertHistoryView(
        repository, prompts_, [this](const std::function<void()>& action) { guard(action); }, right);
    rightLayout->addWidget(alertHistory_, 1);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 620});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    showModel();
}

StatisticPropertiesPage::~StatisticPropertiesPage() = default;

QWidget* StatisticPropertiesPage::buildListGroup() {
    auto* group = new QGroupBox(QStringLiteral("Selected Statistics"), this);
    list_ = new QListWidget(group);
    list_->setObjectName(QStringLiteral("lbStatistics"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(list_, &QListWidget::itemSelectionChanged, this, &StatisticPropertiesPage::listSelectionChanged);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row changes made by showModel are ignored, and clearing the list reports row -1, which
        // is skipped too.
        if (showing_ || row < 0) return;
        model_->setCurrent(row);
        showEditor();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addLink(group, QStringLiteral("Select All"), &StatisticPropertiesPage::selectAll));
    buttons->addWidget(addLink(group, QStringLiteral("Clear All"), &StatisticPropertiesPage::clearAll));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    return group;
}

QWidget* StatisticPropertiesPage::buildEditor() {
    auto* group = new QGroupBox(QStringLiteral("Statistic Properties"), this);
    name_ = new QLineEdit(group);
    name_->setReadOnly(true);
    active_ = new QCheckBox(group);
    threshold_ = new QLineEdit(group);
    threshold_->setObjectName(QStringLiteral("edThreshold"));
    operation_ = new QComboBox(group);
    // Only these two operations are offered. showEditor looks the model's operation up by text, so
    // any other text leaves no item chosen.
    operation_->addItems({QStringLiteral(">="), QStringLiteral("<=")});
    color_ = new QLineEdit(group);
    // The colour field is read-only; it changes only through chooseColor, which calls edited
    // itself.
    color_->setReadOnly(true);
    auto* colorButton = new QToolButton(group);
    colorButton->setText(QStringLiteral("..."));
    connect(colorButton, &QToolButton::clicked, this, &StatisticPropertiesPage::chooseColor);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(color_, 1);
    colorRow->addWidget(colorButton);
    seriesType_ = new QComboBox(group);
    seriesType_->addItems(kSeriesTypes);
    overview_ = new QCheckBox(group);
    message_ = new QPlainTextEdit(group);
    message_->setMaximumHeight(70);
    status_ = new QLabel(group);
    status_->setObjectName(QStringLiteral("lblStatus"));

    // clicked, textEdited and activated fire only on user actions, so the programmatic updates in
    // showEditor do not reach edited through these signals.
    connect(active_, &QCheckBox::clicked, this, &StatisticPropertiesPage::edited);
    connect(overview_, &QCheckBox::clicked, this, &StatisticPropertiesPage::edited);
    connect(threshold_, &QLineEdit::textEdited, this, &StatisticPropertiesPage::edited);
    connect(operation_, &QComboBox::activated, this, &StatisticPropertiesPage::edited);
    connect(seriesType_, &QComboBox::activated, this, &StatisticPropertiesPage::edited);
    // Unlike the others, textChanged also fires on setPlainText, so showEditor relies on showing_
    // to silence it.
    connect(message_, &QPlainTextEdit::textChanged, this, &StatisticPropertiesPage::edited);

    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Statistic Name"), name_);
    form->addRow(QStringLiteral("Active"), active_);
    form->addRow(QStringLiteral("Threshold"), threshold_);
    form->addRow(QStringLiteral("Operation"), operation_);
    form->addRow(QStringLiteral("Color"), colorRow);
    form->addRow(QStringLiteral("Series Type"), seriesType_);
    form->addRow(QStringLiteral("Overview"), overview_);
    form->addRow(QStringLiteral("Alert Message"), message_);
    form->addRow(QStringLiteral("Status"), status_);
    return group;
}

QWidget* StatisticPropertiesPage::buildLinks() {
    auto* links = new QWidget(this);
    auto* row = new QHBoxLayout(links);
    row->setContentsMargins(0, 0, 0, 0);
    // The captions also serve as keys in links_, spaces included; showEditor looks up " Duplicate
    // " and "Add Baseline " with exactly these spaces.
    const std::pair<const char*, void (StatisticPropertiesPage::*)()> commands[] = {
        {"Save", &StatisticPropertiesPage::save},
        {"Revert", &StatisticPropertiesPage::revert},
        {"Remove", &StatisticPropertiesPage::remove},
        {"Build Graph", &StatisticPropertiesPage::buildGraph},
        {" Schedule ", &StatisticPropertiesPage::schedule},
        {" Duplicate ", &StatisticPropertiesPage::duplicate},
        {"Add Baseline ", &StatisticPropertiesPage::addBaseline},
        {" Add To Favorite Statistics ", &StatisticPropertiesPage::addFavourite}};
    for (const auto& [caption, command] : commands) row->addWidget(addLink(links, QString::fromLatin1(caption), command));
    row->addStretch();
    return links;
}

QPushButton* StatisticPropertiesPage::addLink(QWidget* parent, const QString& caption,
                                              void (StatisticPropertiesPage::*command)()) {
    auto* link = new QPushButton(caption, parent);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { color: navy; text-decoration: underline; }"
                                       "QPushButton:disabled { color: gray; }"));
    // Every link runs its member through guard, so the page is redrawn after each command, whether
    // it succeeded or failed.
    connect(link, &QPushButton::clicked, this, [this, command] { guard([this, command] { (this->*command)(); }); });
    links_[caption] = link;
    return link;
}

QPushButton* StatisticPropertiesPage::link(const QString& caption) const {
    const auto found = links_.find(caption);
    return found == links_.end() ? nullptr : found->second;
}

void StatisticPropertiesPage::guard(const std::function<void()>& action) {
    // A failure from failureOf goes to reportError_; the redraw follows in either case.
    if (const auto failure = failureOf(action)) reportError_(*failure);
    showModel();
}

void StatisticPropertiesPage::setDatabase(qint64 dbid, int instanceNumber, const QString& versionKey, bool awr) {
    versionKey_ = versionKey;
    awr_ = awr;
    // The model reloads only when the dbid or instance number changes, so its loaded rows stay
    // when the same database is shown again. The version key and the AWR flag are updated every
    // time.
    if (model_->dbid() != dbid || model_->instanceNumber() != instanceNumber)
        model_->loadDatabase(dbid, instanceNumber);
}

void StatisticPropertiesPage::showModel() {
    showing_ = true;
    list_->clear();
    list_->addItems(model_->listTexts());
    // Selection and current row are set while showing_ blocks the list handlers, so the redraw is
    // not written back into the model. NoUpdate keeps the current row from changing the selection.
    for (const int row : model_->selected()) list_->item(row)->setSelected(true);
    if (model_->current() >= 0) list_->setCurrentRow(model_->current(), QItemSelectionModel::NoUpdate);
    showing_ = false;
    showEditor();
}

void StatisticPropertiesPage::showEditor() {
    showing_ = true;
    const alerting::StatisticPropertiesModel::Editor& editor = model_->editor();
    const alerting::StatisticProperty* current = model_->currentProperty();
    name_->setText(current ? current->statName : QString());
    active_->setChecked(editor.active);
    threshold_->setText(editor.threshold);
    operation_->setCurrentIndex(operation_->findText(editor.operation));
    color_->setText(editor.color);
    // The combo position is taken as the SeriesKind value, so kSeriesTypes must stay in the enum's
    // order; edited casts the same way back.
    seriesType_->setCurrentIndex(static_cast<int>(editor.seriesKind));
    overview_->setChecked(editor.overview);
    // The text is rewritten only when it differs. Rewriting it unchanged while the user types
    // would reset the cursor, since every edit comes back here through edited.
    if (message_->toPlainText() != editor.message) message_->setPlainText(editor.message);
    showing_ = false;

    const bool enabled = model_->listEnabled();
    // The list is disabled when the model says so, and also when nothing is listed.
    list_->setEnabled(enabled && !model_->listed().empty());
    for (QWidget* editorControl : std::initializer_list<QWidget*>{active_, threshold_, operation_, seriesType_, overview_, message_})
        editorControl->setEnabled(current != nullptr);
    status_->setText(model_->statusText());
    status_->setStyleSheet(model_->statusSaved() ? QStringLiteral("color: navy;") : QStringLiteral("color: red;"));
    const bool single = model_->singleSelected();
    links_.at(QStringLiteral("Add Baseline "))->setEnabled(single);
    links_.at(QStringLiteral(" Add To Favorite Statistics "))->setEnabled(single);
    // Duplicate is hidden for AWR statistics and shown otherwise.
    links_.at(QStringLiteral(" Duplicate "))->setVisible(!awr_);
    links_.at(QStringLiteral("Select All"))->setEnabled(enabled);
    links_.at(QStringLiteral("Clear All"))->setEnabled(enabled);
    showAlerts(current);
}

// Read again only when another statistic becomes current, not at every key press in the editor.
void StatisticPropertiesPage::showAlerts(const alerting::StatisticProperty* current) {
    // Only a saved property has an id and so an alert history. An unsaved or missing current
    // property clears the view.
    const std::optional<qint64> shown =
        current && current->isSaved() ? std::optional<qint64>(current->id) : std::nullopt;
    if (shown == alertsShownFor_) return;
    alertsShownFor_ = shown;
    if (shown)
        alertHistory_->setStatistic(*shown, current->awr);
    else
        alertHistory_->clear();
}

void StatisticPropertiesPage::edited() {
    if (showing_) return;
    alerting::StatisticPropertiesModel::Editor editor = model_->editor();
    editor.active = active_->isChecked();
    editor.threshold = threshold_->text();
    editor.operation = operation_->currentText();
    editor.color = color_->text();
    editor.seriesKind = static_cast<alerting::SeriesKind>(seriesType_->currentIndex());
    editor.overview = overview_->isChecked();
    editor.message = message_->toPlainText();
    // activated fires even when the same operation is picked again; in that case the editor is
    // unchanged and the model is left alone.
    if (editor == model_->editor()) return;
    model_->edit(editor);
    showEditor();
}

void StatisticPropertiesPage::listSelectionChanged() {
    if (showing_) return;
    // List rows are model rows, because showModel fills the list from listTexts in order.
    std::set<int> rows;
    for (const QListWidgetItem* item : list_->selectedItems()) rows.insert(list_->row(item));
    model_->setSelected(std::move(rows));
    showEditor();
}

void StatisticPropertiesPage::chooseColor() {
    if (!model_->currentProperty()) return;
    // The colour is kept as Delphi colour text: it is converted to QColor for the dialog and back
    // afterwards. A cancelled dialog returns an invalid colour, and nothing changes.
    const QColor chosen = QColorDialog::getColor(reports::colorFromDelphiText(color_->text()), this);
    if (!chosen.isValid()) return;
    color_->setText(reports::delphiTextFromColor(chosen));
    edited();
}

// Unsaved properties have no id yet and are left out. An empty result makes Build Graph and
// Schedule do nothing.
QList<qint64> StatisticPropertiesPage::selectedSavedIds() const {
    QList<qint64> ids;
    for (const alerting::StatisticProperty* property : model_->selectedProperties())
        if (property->isSaved()) ids.append(property->id);
    return ids;
}

void StatisticPropertiesPage::selectAll() { model_->selectAll(); }

void StatisticPropertiesPage::clearAll() { model_->clearAll(); }

void StatisticPropertiesPage::save() {
    // propertiesChanged is emitted only when the model reports that something was saved.
    if (model_->save()) emit propertiesChanged();
}

void StatisticPropertiesPage::revert() { model_->revert(); }

void StatisticPropertiesPage::remove() {
    if (model_->remove()) emit propertiesChanged();
}

void StatisticPropertiesPage::buildGraph() {
    const QList<qint64> ids = selectedSavedIds();
    if (!ids.isEmpty()) emit buildGraphRequested(ids);
}

void StatisticPropertiesPage::schedule() {
    const QList<qint64> ids = selectedSavedIds();
    if (!ids.isEmpty()) emit scheduleRequested(ids);
}

void StatisticPropertiesPage::addBaseline() {
    const QList<qint64> ids = selectedSavedIds();
    // A baseline is requested only when exactly one statistic is selected and that one is saved.
    if (model_->singleSelected() && ids.size() == 1) emit baselineRequested(ids.front());
}

void StatisticPropertiesPage::addFavourite() {
    if (model_->addFavourite()) emit favouritesChanged();
}

void StatisticPropertiesPage::duplicate() {
    if (model_->listed().empty()) return;
    std::vector<const alerting::StatisticProperty*> selected;
    for (const alerting::StatisticProperty* property : model_->selectedProperties()) selected.push_back(property);
    alerting::PropertyDuplication duplication(repository_, prompts_);
    // Without targets from open, nothing is copied.
    auto targets = duplication.open(selected, model_->dbid(), versionKey_);
    if (!targets) return;
    std::vector<alerting::StatisticProperty> properties;
    // The window receives copies of the selected properties, not pointers into the model.
    for (const alerting::StatisticProperty* property : selected) properties.push_back(*property);
    DuplicateWindow window(duplication, std::move(properties), std::move(*targets), targetSnapshots_, reportError_, this);
    // Each copy the window reports is passed on as propertiesChanged; exec keeps the window modal
    // until it closes.
    connect(&window, &DuplicateWindow::copied, this, &StatisticPropertiesPage::propertiesChanged);
    window.exec();
}

}  // namespace orx
