#pragma once

#include "reports/grid/report_table.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QModelIndexList>
#include <QRegularExpression>

#include <optional>

namespace orx::reports {

// The report grid's rows as the user sees them: the last report result, sorted by a header click,
// narrowed by the pattern filter and, with "Show DML Only", without the rows of PL/SQL and other
// non-DML texts. Filtered and DML-hidden rows are left out of the model, not merely hidden, so
// what the view shows, what Copy takes and what the exports write are the same rows.
class ReportGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The program options "Background Color", "Group Header Color" and "Grid Secondary Color".
    struct Colors {
        QString background = QStringLiteral("$00FEEADE");
        QString groupHeader = QStringLiteral("$00F4B7AA");
        QString gridSecondary = QStringLiteral("$00FDDCC8");
    };

    explicit ReportGridModel(QObject* parent = nullptr);

    // An unreadable colour text keeps that colour's default.
    void setColors(const Colors& colors);

    // A new report result, in the order the query returned it: no sort, "Show DML Only" off, and
    // an active pattern filter applied again to the same column.
    void setTable(ReportTable table);
    const ReportTable& table() const { return table_; }
    bool isTextColumn(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A header click: descending first, then alternating; another column starts again descending.
    void sortByHeaderClick(int column);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The column of the header sort image, or nothing before the first sort of a result.
    std::optional<int> sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    // Keeps the rows whose cell in `column` matches the wildcard pattern (see wildcardPattern).
    // An empty pattern resets the filter; a result without rows is not filtered.
    void applyFilter(int column, const QString& pattern);
    void resetFilter();
    bool isFiltered() const { return filter_.has_value(); }
    std::optional<int> filterColumn() const;
    // The patterns used, newest first, each once.
    const QStringList& patternHistory() const { return patternHistory_; }
    // The pattern field's caption for the column of the current data cell, if there is one.
    QString searchPatternCaption(std::optional<int> currentColumn) const;

    void setDmlOnly(bool on);
    bool isDmlOnly() const { return dmlOnly_; }

    // False when the filter left only the header: the view is then disabled.
    bool hasDataRows() const { return !shown_.empty(); }
    // Where a shown row comes from in table(), and where a row of table() is shown (-1: it is not).
    int tableRowOf(int shownRow) const { return shown_.at(static_cast<std::size_t>(shownRow)); }
    int shownRowOf(int tableRow) const;
    // The result as the grid shows it now, header included.
    ReportTable visibleTable() const;
    // The selected cells: the rows and columns that hold a selected cell, tab between cells and a
    // line feed between rows.
    QString copyText(const QModelIndexList& selection) const;

private:
    struct Filter {
        int column = 0;
        QRegularExpression pattern;
    };

    const QStringList& shownRow(int row) const;
    QVariant cellBackground(int row) const;
    bool passesFilter(const QStringList& row) const;
    void rememberPattern(const QString& pattern);
    void refreshShownRows();

    ReportTable table_;
    std::vector<int> order_;   // all rows of table_, in sort order
    std::vector<int> shown_;   // the rows of order_ the grid shows
    std::optional<int> sortColumn_;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
    std::optional<Filter> filter_;
    QStringList patternHistory_;
    bool dmlOnly_ = false;
    QColor background_;
    QColor groupHeader_;
    QColor gridSecondary_;
};

}  // namespace orx::reports
