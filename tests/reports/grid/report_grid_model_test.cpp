/*
 * Tests the model behind a report grid by loading a five-row wait-event table in SetUp and
 * checking what a view would read through data and header roles. The tests cover header clicks
 * that sort, a whole-cell wildcard filter on one column with a pattern history, a DML-only row
 * filter, colour overrides, and copying selected cells as text. Sort, filter and DML-only state
 * all carry from one call to the next within a test. setTable clears the sort and DML-only state,
 * but it keeps the filter and applies it again to the new rows.
 */
#include "reports/grid/report_grid_model.h"

#include <QBrush>

#include <gtest/gtest.h>

// Declared inside Qt's namespace so argument-dependent lookup finds this PrintTo for QString, and
// gtest shows failing values as quoted text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orx::reports {
namespace {

// A wait-event report: the first and third columns are texts, the second a number.
ReportTable waitEvents() {
    // The rows are edge cases: an empty Event cell and an empty Waits cell, two equal 99.00 values
    // for sort stability, and a negative number. The SQL texts include a line break, a hint
    // comment, brackets, leading spaces and a BEGIN block for the filter and DML-only tests.
    return ReportTable{{{QStringLiteral("Event"), true}, {QStringLiteral("Waits"), false}, {QStringLiteral("SQL Text"), true}},
                       {{QStringLiteral("db file scattered read"), QStringLiteral("99.00"), QStringLiteral("select /*+ full(e) */ *\nfrom emp e")},
                        {QStringLiteral("DB file sequential read"), QStringLiteral("1234.50"), QStringLiteral("BEGIN dbms_stats.gather; END;")},
                        {QString(), QStringLiteral("99.00"), QStringLiteral("select a[1] from t")},
                        {QStringLiteral("log file sync"), QString(), QStringLiteral("  declare x number")},
                        {QStringLiteral("latch free"), QStringLiteral("-5.00"), QStringLiteral("update t set a = 1")}}};
}

class ReportGridModelTest : public ::testing::Test {
protected:
    void SetUp() override { model_.setTable(waitEvents()); }

    // Reads the display text of every visible row, so the list follows the current sort and filter
    // and not the order of the loaded table.
    QStringList column(int index) const {
        QStringList cells;
        for (int row = 0; row < model_.rowCount(); ++row) cells.append(model_.index(row, index).data().toString());
        return cells;
    }
    // Only column 0 is read, because the tests treat the row colour as one value for the whole
    // row.
    QColor background(int row) const { return model_.index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color(); }

    ReportGridModel model_;
};

TEST_F(ReportGridModelTest, ShowsTheHeaderAndCellsAlignedByKindInAlternatingColours) {
    EXPECT_EQ(model_.columnCount(), 3);
    EXPECT_EQ(model_.rowCount(), 5);
    EXPECT_EQ(model_.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Waits"));
    EXPECT_EQ(model_.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), Qt::AlignCenter);
    EXPECT_EQ(model_.headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), QColor(0xAA, 0xB7, 0xF4));
    EXPECT_EQ(model_.headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    EXPECT_EQ(model_.index(1, 1).data().toString(), QStringLiteral("1234.50"));
    EXPECT_EQ(model_.index(0, 0).data(Qt::TextAlignmentRole).toInt(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(model_.index(0, 1).data(Qt::TextAlignmentRole).toInt(), Qt::AlignRight | Qt::AlignVCenter);

    // With the default colours, even rows (0, 2) use the secondary colour and odd rows use the
    // back colour.
    const QColor secondary(0xC8, 0xDC, 0xFD);
    const QColor back(0xDE, 0xEA, 0xFE);
    EXPECT_EQ(background(0), secondary);
    EXPECT_EQ(background(1), back);
    EXPECT_EQ(background(2), secondary);

    // The colour strings are read with the low byte as red: $000000FF becomes red on row 1 and
    // $0000FF00 becomes green on row 0. So the first entry sets the odd-row colour and the third
    // sets the even-row colour, and the header colour stays unchanged.
    model_.setColors({QStringLiteral("$000000FF"), QStringLiteral("not a colour"), QStringLiteral("$0000FF00")});
    EXPECT_EQ(background(0), QColor(0, 0xFF, 0));
    EXPECT_EQ(background(1), QColor(0xFF, 0, 0));
    EXPECT_EQ(model_.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), QColor(0xAA, 0xB7, 0xF4));
}

TEST_F(ReportGridModelTest, HeaderClicksSortDescendingThenAlternateAndANewColumnStartsDescending) {
    // No column is sorted until the first header click.
    EXPECT_FALSE(model_.sortColumn());
    model_.sortByHeaderClick(1);
    // Numbers compare as numbers, the empty cell lowest; equal numbers keep their order.
    EXPECT_EQ(column(1), QStringList({"1234.50", "99.00", "99.00", "-5.00", ""}));
    // The two 99.00 rows stay in table order, scattered read before the empty Event, which shows
    // that the sort is stable.
    EXPECT_EQ(column(0).mid(1, 2), QStringList({"db file scattered read", ""}));
    EXPECT_EQ(model_.sortOrder(), Qt::DescendingOrder);
    model_.sortByHeaderClick(1);
    // A second click on the same header reverses the order, so the empty cell, which sorts lowest,
    // now comes first.
    EXPECT_EQ(column(1), QStringList({"", "-5.00", "99.00", "99.00", "1234.50"}));
    EXPECT_EQ(model_.sortOrder(), Qt::AscendingOrder);
    model_.sortByHeaderClick(1);
    EXPECT_EQ(model_.sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(column(1).front(), QStringLiteral("1234.50"));

    model_.sortByHeaderClick(0);
    EXPECT_EQ(model_.sortColumn(), 0);
    EXPECT_EQ(model_.sortOrder(), Qt::DescendingOrder);
    // Text compares without case: "DB file se..." sorts above "db file sc..." in descending order,
    // and the empty cell sorts last.
    EXPECT_EQ(column(0), QStringList({"log file sync", "latch free", "DB file sequential read", "db file scattered read", ""}));

    // Loading a table drops the sort, and the rows come back in their loaded order.
    model_.setTable(waitEvents());
    EXPECT_FALSE(model_.sortColumn());
    EXPECT_EQ(column(0).front(), QStringLiteral("db file scattered read"));
}

// One filter scenario. The expected Waits values list the kept rows in table order, because no
// sort is active in that test.
struct FilterCase {
    int column;
    const char* pattern;
    QStringList waits;   // the rows kept, by their Waits cell
};

TEST_F(ReportGridModelTest, FilterMatchesTheWholeCellWithWildcardsIgnoringCase) {
    // A pattern must match the whole cell: "scattered" on its own keeps nothing. "*" matches any
    // run of characters, including a line break, and "?" matches exactly one character.
    const FilterCase cases[] = {
        {0, "*scattered*", {"99.00"}},
        {0, "scattered", {}},
        {0, "DB FILE*", {"99.00", "1234.50"}},
        {0, "?b file s*", {"99.00", "1234.50"}},
        {0, "*", {"99.00", "1234.50", "99.00", "", "-5.00"}},   // the row with an empty first cell stays
        {2, "*from emp*", {"99.00"}},                                // across the line break
        {2, "select /?+ full*", {"99.00"}},                          // "/" and "*" inside the cell
        {2, "*a[1]*", {"99.00"}},                                     // brackets are plain characters
        {1, "99.?0", {"99.00", "99.00"}},
    };
    // All cases run on the same model. Each applyFilter replaces the previous filter instead of
    // narrowing it, which is why "*" brings all five rows back.
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        model_.applyFilter(c.column, QString::fromLatin1(c.pattern));
        EXPECT_EQ(column(1), c.waits);
        // hasDataRows turns false exactly when the filter keeps no row.
        EXPECT_EQ(model_.hasDataRows(), !c.waits.isEmpty());
        EXPECT_EQ(model_.filterColumn(), c.column);
    }
}

TEST_F(ReportGridModelTest, FilterKeepsItsHistoryResetsAndSurvivesANewRun) {
    model_.sortByHeaderClick(1);
    model_.applyFilter(0, QStringLiteral("nothing*"));
    EXPECT_FALSE(model_.hasDataRows());
    // When every row is filtered out, the visible table still carries all the columns but has no
    // rows.
    EXPECT_EQ(model_.visibleTable(), (ReportTable{waitEvents().columns, {}}));

    model_.applyFilter(0, QStringLiteral("*read"));
    // Filtering keeps the descending Waits sort set by the earlier click.
    EXPECT_EQ(column(1), QStringList({"1234.50", "99.00"}));   // still sorted
    model_.applyFilter(0, QStringLiteral("nothing*"));
    // Applying "nothing*" a second time moves it after "*read" instead of adding a duplicate
    // entry.
    EXPECT_EQ(model_.patternHistory(), QStringList({"*read", "nothing*"}));

    // An empty pattern clears the filter and shows all five rows again.
    model_.applyFilter(0, QString());
    EXPECT_FALSE(model_.isFiltered());
    EXPECT_EQ(model_.rowCount(), 5);

    model_.applyFilter(0, QStringLiteral("l*"));
    // A new table keeps the filter column and pattern, so only the two rows starting with "l"
    // remain visible.
    model_.setTable(waitEvents());
    EXPECT_EQ(model_.filterColumn(), 0);
    EXPECT_EQ(column(0), QStringList({"log file sync", "latch free"}));
    model_.resetFilter();
    EXPECT_EQ(model_.rowCount(), 5);

    // On a table with no rows, applying a pattern does not leave the model marked as filtered.
    model_.setTable({waitEvents().columns, {}});
    model_.applyFilter(0, QStringLiteral("x*"));
    EXPECT_FALSE(model_.isFiltered());
}

TEST_F(ReportGridModelTest, PatternFieldNamesTheCurrentColumn) {
    EXPECT_EQ(model_.searchPatternCaption(std::nullopt), QStringLiteral("Search Pattern"));
    // The caption quotes the title of the chosen column; with no column given, it is the plain
    // caption.
    EXPECT_EQ(model_.searchPatternCaption(2), QStringLiteral("Search Pattern For \"SQL Text\""));
}

TEST_F(ReportGridModelTest, DmlOnlyHidesLaterRowsOfNonDmlTextsButNeverTheFirst) {
    model_.sortByHeaderClick(1);   // "BEGIN ...; END;" comes first
    // In descending Waits order, the BEGIN row is first and stays. The "declare" row has an empty
    // Waits cell, sorts last and is hidden, which leaves four rows.
    model_.setDmlOnly(true);
    EXPECT_EQ(column(1), QStringList({"1234.50", "99.00", "99.00", "-5.00"}));
    EXPECT_EQ(model_.visibleTable().rows.size(), 4u);

    // In ascending order the "declare" row comes first and stays, while the BEGIN row is now a
    // later row and is hidden.
    model_.sortByHeaderClick(1);   // ascending: the "declare" row first stays, "BEGIN" goes
    EXPECT_EQ(column(1), QStringList({"", "-5.00", "99.00", "99.00"}));

    model_.setDmlOnly(false);
    EXPECT_EQ(model_.rowCount(), 5);
    model_.setDmlOnly(true);
    // A new table turns DML-only off and shows every row.
    model_.setTable(waitEvents());
    EXPECT_FALSE(model_.isDmlOnly());
    EXPECT_EQ(model_.rowCount(), 5);
}

TEST_F(ReportGridModelTest, CopiesTheSelectedRowsAndColumnsWithTabsAndLineBreaks) {
    model_.sortByHeaderClick(1);
    const QModelIndexList rectangle{model_.index(0, 0), model_.index(0, 1), model_.index(1, 0), model_.index(1, 1)};
    // Cells are joined with tabs within a row and line breaks between rows, following model order.
    EXPECT_EQ(model_.copyText(rectangle), QStringLiteral("DB file sequential read\t1234.50\ndb file scattered read\t99.00"));
    const QModelIndexList disjoint{model_.index(4, 1), model_.index(0, 0)};
    // The copy takes every selected row crossed with every selected column, in model order
    // whatever the selection order, and skips rows 1 to 3 in between. Row 4 has an empty Waits
    // cell, which gives the trailing tab.
    EXPECT_EQ(model_.copyText(disjoint), QStringLiteral("DB file sequential read\t1234.50\nlog file sync\t"));
    EXPECT_EQ(model_.copyText({}), QString());
}

}  // namespace
}  // namespace orx::reports
