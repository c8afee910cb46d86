/*
 * Shows a ReportGridModel in a table, with a pattern filter bar and copy, cell-view and export
 * actions. The view holds no row data: sorting, filtering, the DML-only switch and clipboard text
 * all go through the model. Every model reset runs shown(), which brings the sort mark, the DML
 * check, the pattern history, the empty-state label and the column and row sizes back in line with
 * the model. Export failures raised as UserError go to the injected error reporter.
 */
#include "viewer/report_grid_view.h"

#include "prompt/prompt_service.h"
#include "reports/grid/report_export_formats.h"
#include "reports/grid/report_grid_model.h"
#include "viewer/field_viewer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace orx {

namespace {

// Row height used whenever rows are not fitted to their content.
constexpr int kDefaultRowHeight = 18;
// Pixels added below each row after it is fitted to its content.
constexpr int kFittedRowSpace = 2;
// A column of long SQL texts would push every other column out of sight.
constexpr int kWidestColumn = 420;
// The last text column is never narrowed below this, even when the view has less room.
constexpr int kNarrowestLastColumn = 160;

// Adds the suffix only when the chosen name has none: "report" with suffix csv becomes
// "report.csv", while "report.txt" stays as it is.
QString withSuffix(const QString& path, const QString& suffix) {
    return QFileInfo(path).suffix().isEmpty() ? path + u'.' + suffix : path;
}

}  // namespace

ReportGridView::ReportGridView(reports::ReportGridModel& model, PromptService& prompts, ErrorReporter reportError,
                               QWidget* parent)
    : QWidget(parent),
      model_(model),
      prompts_(prompts),
      reportError_(std::move(reportError)),
      table_(new QTableView(this)),
      filterTools_(new QWidget(this)),
      patternCaption_(new QLabel(this)),
      pattern_(new QComboBox(this)),
      emptyLabel_(new QLabel(QStringLiteral("(Select report in the Report List tree to retrieve statistic data)"), this)) {
    setObjectName(QStringLiteral("ReportGrid"));
    table_->setObjectName(QStringLiteral("grdReport"));
    table_->setModel(&model_);
    table_->setWordWrap(true);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    // Row heights can be dragged, but fitRows sets them again on each model reset.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setSortIndicatorShown(false);
    table_->horizontalHeader()->setSectionsClickable(true);
    emptyLabel_->setObjectName(QStringLiteral("lblSelectReport"));
    emptyLabel_->setAlignment(Qt::AlignCenter);

    buildTools(filterTools_);
    buildActions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(filterTools_);
    layout->addWidget(emptyLabel_);
    layout->addWidget(table_, 1);

    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ReportGridView::headerClicked);
    connect(table_, &QTableView::doubleClicked, this, &ReportGridView::cellDoubleClicked);
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, &ReportGridView::currentChanged);
    connect(&model_, &QAbstractItemModel::modelReset, this, &ReportGridView::shown);
    // Run once here so the labels, actions and sizes already match the model's state before its
    // first reset.
    shown();
}

void ReportGridView::buildTools(QWidget* tools) {
    pattern_->setObjectName(QStringLiteral("cbPattern"));
    pattern_->setEditable(true);
    pattern_->setInsertPolicy(QComboBox::NoInsert);
    pattern_->setMinimumContentsLength(8);
    pattern_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Return in the pattern box filters as the Perform Filter button does.
    connect(pattern_->lineEdit(), &QLineEdit::returnPressed, this, &ReportGridView::performFilter);
    auto* perform = new QPushButton(QStringLiteral("Perform Filter"), tools);
    auto* reset = new QPushButton(QStringLiteral("Reset Filter"), tools);
    connect(perform, &QPushButton::clicked, this, &ReportGridView::performFilter);
    connect(reset, &QPushButton::clicked, this, &ReportGridView::resetFilter);
    auto* layout = new QHBoxLayout(tools);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(patternCaption_);
    layout->addWidget(pattern_, 1);
    layout->addWidget(perform);
    layout->addWidget(reset);
}

void ReportGridView::buildActions() {
    copy_ = new QAction(QStringLiteral("Copy Grid Report Data To Clipboard"), this);
    copy_->setShortcut(QKeySequence::Copy);
    // The copy shortcut works only while focus is in this view or its children.
    copy_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy_, &QAction::triggered, this, &ReportGridView::copyToClipboard);
    viewData_ = new QAction(QStringLiteral("View Report Grid Data"), this);
    connect(viewData_, &QAction::triggered, this, &ReportGridView::viewCurrentCell);
    patternFilter_ = new QAction(QStringLiteral("Report Grid Pattern Filter"), this);
    patternFilter_->setCheckable(true);
    patternFilter_->setChecked(true);
    // The filter bar's visibility follows the checkable action, which starts checked.
    connect(patternFilter_, &QAction::toggled, filterTools_, &QWidget::setVisible);
    dmlOnly_ = new QAction(QStringLiteral("Show DML Only"), this);
    dmlOnly_->setCheckable(true);
    connect(dmlOnly_, &QAction::toggled, this, [this](bool on) { model_.setDmlOnly(on); });
    const auto& formats = reports::reportExportFormats();
    // Captions are matched to formats by position, so they must follow the order of
    // reportExportFormats and cover every format.
    const char* captions[] = {"HTML", "Text", "CSV", "MS Word File"};
    for (int i = 0; i < static_cast<int>(formats.size()); ++i) {
        auto* action = new QAction(QString::fromLatin1(captions[i]), this);
        connect(action, &QAction::triggered, this, [this, i] { exportTo(i); });
        exports_.append(action);
    }
    // Only copy and view are added to the widget, so only their shortcuts work inside it.
    addActions({copy_, viewData_});
}

void ReportGridView::setFitsRowHeights(bool fits) {
    fitsRowHeights_ = fits;
    fitRows();
}

void ReportGridView::headerClicked(int column) { model_.sortByHeaderClick(column); }

void ReportGridView::cellDoubleClicked(const QModelIndex& index) {
    // Text cells open in the field viewer; any other cell raises numericCellDoubleClicked.
    if (model_.isTextColumn(index.column())) viewCurrentCell();
    else emit numericCellDoubleClicked();
}

void ReportGridView::currentChanged() {
    const QModelIndex current = table_->currentIndex();
    patternCaption_->setText(model_.searchPatternCaption(current.isValid() ? std::optional<int>(current.column())
                                                                           : std::nullopt));
}

// Whatever changed the rows (a new result, sort, filter, DML only): the view follows the model.
void ReportGridView::shown() {
    QHeaderView* header = table_->horizontalHeader();
    header->setSortIndicatorShown(model_.sortColumn().has_value());
    if (model_.sortColumn()) header->setSortIndicator(*model_.sortColumn(), model_.sortOrder());
    {
        // Blocked so that matching the check mark to the model does not call setDmlOnly again and
        // reset the model once more.
        const QSignalBlocker blocker(dmlOnly_);
        dmlOnly_->setChecked(model_.isDmlOnly());
    }
    // Keeps the typed pattern across the history refill, since clearing and adding items would
    // replace the edit text.
    const QString current = pattern_->currentText();
    pattern_->clear();
    pattern_->addItems(model_.patternHistory());
    pattern_->setEditText(current);

    const bool rows = model_.hasDataRows();
    table_->setEnabled(rows);
    emptyLabel_->setVisible(!rows);
    fitColumns();
    fitRows();
    // After a reset with data but no current cell, the current cell goes to row 0 in the filter
    // column, or column 0, so the pattern caption has a column.
    if (rows && !table_->currentIndex().isValid())
        table_->setCurrentIndex(model_.index(0, model_.filterColumn().value_or(0)));
    currentChanged();
}

void ReportGridView::fitColumns() {
    table_->resizeColumnsToContents();
    const int columns = model_.columnCount();
    int used = 0;
    for (int column = 0; column < columns; ++column) {
        if (table_->columnWidth(column) > kWidestColumn) table_->setColumnWidth(column, kWidestColumn);
        // used adds up every column except the last after the cap; this is the width the last
        // column must share the view with.
        if (column < columns - 1) used += table_->columnWidth(column);
    }
    // A long last text column (the Description) wraps within the view rather than off its edge.
    const int last = columns - 1;
    // last > 0 needs two or more columns; a single column keeps its capped content width.
    if (last > 0 && model_.isTextColumn(last)) {
        // Fitted rows usually bring the vertical scroll bar: leave room for it from the start.
        const int room = table_->viewport()->width() - used - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The last column takes the room that is left, no wider than its content and no narrower
        // than kNarrowestLastColumn. For example, viewport 900, other columns 600 and a 17-pixel
        // scroll bar give room 283, so a 420-wide column becomes 283; with room 100 it becomes
        // 160.
        table_->setColumnWidth(last, std::clamp(room, kNarrowestLastColumn, table_->columnWidth(last)));
    }
}

void ReportGridView::fitRows() {
    QHeaderView* rows = table_->verticalHeader();
    if (!fitsRowHeights_) {
        // Unfitted rows return to the default height, which undoes fitted and dragged sizes.
        for (int row = 0; row < model_.rowCount(); ++row) rows->resizeSection(row, kDefaultRowHeight);
        return;
    }
    table_->resizeRowsToContents();
    // A row whose content needs 30 pixels ends up at 32.
    for (int row = 0; row < model_.rowCount(); ++row) rows->resizeSection(row, rows->sectionSize(row) + kFittedRowSpace);
}

void ReportGridView::performFilter() {
    const QString pattern = pattern_->currentText();
    const QModelIndex current = table_->currentIndex();
    // An empty pattern clears the filter. A pattern with no current cell does nothing, because the
    // filter needs a column.
    if (pattern.isEmpty()) return resetFilter();
    if (!current.isValid()) return;
    model_.applyFilter(current.column(), pattern);
}

void ReportGridView::resetFilter() { model_.resetFilter(); }

void ReportGridView::copyToClipboard() {
    QApplication::clipboard()->setText(model_.copyText(table_->selectionModel()->selectedIndexes()));
}

void ReportGridView::viewCurrentCell() {
    // Opens the current cell's display text, even when several cells are selected.
    FieldViewer::open(table_->currentIndex().data().toString(), prompts_, this);
}

void ReportGridView::exportTo(int format) {
    // With no data rows, nothing is exported and no file dialog opens.
    if (!model_.hasDataRows()) return;
    const reports::ReportExportFormat& chosen = reports::reportExportFormats().at(static_cast<std::size_t>(format));
    const QString path = prompts_.saveFileName(chosen.dialogTitle, chosen.filters);
    if (path.isEmpty()) return;
    try {
        chosen.write(model_.visibleTable(), withSuffix(path, chosen.defaultSuffix));
    } catch (const UserError& error) {
        reportError_(error.text());
    }
}

}  // namespace orx
