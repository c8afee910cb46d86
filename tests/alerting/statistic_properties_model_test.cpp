/*
 * Checks StatisticPropertiesModel, which turns cells picked in a report grid into alert
 * properties. The tests pick cells, edit the fields shared by the selection, save to
 * orx_alert_def, remove properties, and manage favourites with FavouriteStore and
 * FavouriteActions. The model is loaded for the fixture's database in SetUp before any pick. Picks
 * go through the chart book book_, whose series on a cell lend their type and colour to that
 * cell's property. An unsaved edit locks the list until save or revert. Rollbacks after saves show
 * which writes were committed.
 */
#include "alerting/statistic_properties_model.h"

#include "alerting/favourite_actions.h"
#include "alerting/favourite_store.h"
#include "reports/grid/delphi_color.h"

#include "alerting_fixture.h"

namespace orx::testing {
namespace {

using alerting::StatisticPropertiesModel;

class StatisticPropertiesModelTest : public AlertingFixture {
protected:
    // The base SetUp must run first, because the model is built over its repository, prompt
    // recorder and database.
    void SetUp() override {
        AlertingFixture::SetUp();
        model_ = std::make_unique<StatisticPropertiesModel>(*repository_, prompts_);
        model_->loadDatabase(database_.dbid, database_.instanceNumber);
    }

    // Picks with the chart page's series type Bar. The awr flag is passed on to the cells.
    void pick(std::vector<charts::GridCell> picked, bool awr = false) {
        ASSERT_TRUE(model_->pick(cells(std::move(picked), awr), book_, charts::SeriesType::Bar));
    }

    // Appends the condition to a count over orx_alert_def; the default "1 = 1" counts every row.
    qint64 rows(const QString& where = QStringLiteral("1 = 1")) const {
        return count(*repository_, QStringLiteral("select count(*) from orx_alert_def where ") + where);
    }

    // Lives for the whole test, so a series drawn into it affects later picks (see
    // PickingTheSameCellAgainListsTheKnownPropertyAndTakesItsSeriesLook).
    charts::ChartBook book_;
    std::unique_ptr<StatisticPropertiesModel> model_;
};

TEST_F(StatisticPropertiesModelTest, PickingMakesNewPropertiesWithTheirDefaults) {
    // Cells are {row, column}. Text columns and cells outside the table are passed over; a cell
    // given twice counts once; the order is column by column.
    pick({{1, 2}, {1, 0}, {1, 3}, {1, 1}, {1, 1}, {1, 7}, {9, 1}}, true);

    ASSERT_EQ(model_->listTexts(), (QStringList{QStringLiteral("log file sync - Waits"),
                                                QStringLiteral("log file sync - Time (s)")}));
    const alerting::StatisticProperty& first = *model_->listed().front();
    // An id of -1 marks a property not yet saved. The field number is the picked column, 1.
    EXPECT_EQ(first.id, -1);
    EXPECT_EQ(first.reportId, 7);
    EXPECT_EQ(first.dbid, 4242);
    EXPECT_EQ(first.instanceNumber, 1);
    EXPECT_EQ(first.fieldNumber, 1);
    EXPECT_EQ(first.referenceField, QStringLiteral("Event"));
    EXPECT_EQ(first.referenceValue, QStringLiteral("log file sync"));
    EXPECT_DOUBLE_EQ(first.threshold, 0);
    EXPECT_EQ(first.operation, QStringLiteral("<="));
    EXPECT_FALSE(first.active);
    EXPECT_FALSE(first.overview);
    EXPECT_TRUE(first.awr);
    EXPECT_EQ(first.snapId, 0);
    EXPECT_EQ(first.query, report_.sql);
    EXPECT_EQ(first.message, QStringLiteral("Alert message for \"log file sync - Waits\" statistic."));
    EXPECT_EQ(first.seriesKind, alerting::SeriesKind::Bar) << "the chart page's series type";
    // The first new property takes palette colour 0 and the second takes colour 1, both stored as
    // Delphi colour text.
    EXPECT_EQ(first.color, reports::delphiTextFromColor(charts::seriesPaletteColor(0)));
    EXPECT_EQ(model_->listed().back()->color, reports::delphiTextFromColor(charts::seriesPaletteColor(1)))
        << "each new property takes the next free colour";
    // After a pick the first property is current and all new ones are selected.
    EXPECT_EQ(model_->current(), 0);
    EXPECT_EQ(model_->selected(), (std::set<int>{0, 1}));
    EXPECT_EQ(model_->statusText(), StatisticPropertiesModel::kNotSaved);
    EXPECT_EQ(rows(), 0) << "picking writes nothing";
}

TEST_F(StatisticPropertiesModelTest, PickingTheSameCellAgainListsTheKnownPropertyAndTakesItsSeriesLook) {
    pick({{0, 1}});
    const alerting::StatisticProperty* first = model_->listed().front();
    // The cell is drawn meanwhile as an area series of its own colour.
    ASSERT_EQ(book_.addCells(cells({{0, 1}}), QStringLiteral("Chart1"), {}, {charts::SeriesType::Area, QColor(Qt::red)})
                  .size(),
              1u);
    // The repeated cell {0, 1} maps to the property already known rather than a new one, and it
    // takes the red of the area series now drawn for it. Only {0, 2} adds a property.
    pick({{0, 1}, {0, 2}});

    ASSERT_EQ(model_->listed().size(), 2u);
    EXPECT_EQ(model_->listed().front(), first) << "not a second property of the same cell";
    EXPECT_EQ(model_->known().size(), 2u);
    EXPECT_EQ(first->color, reports::delphiTextFromColor(QColor(Qt::red)));

    // A saved property of a cell is found again after the database is read anew.
    model_->loadDatabase(database_.dbid, database_.instanceNumber);
    const alerting::StatisticProperty stored = saved(QStringLiteral("latch free"));
    // saved() writes "latch free" after the first reload, so only this second reload reads it;
    // picking its cell {2, 1} then lists the stored id with the saved status.
    model_->loadDatabase(database_.dbid, database_.instanceNumber);
    pick({{2, 1}});
    ASSERT_EQ(model_->listed().size(), 1u);
    EXPECT_EQ(model_->listed().front()->id, stored.id);
    EXPECT_EQ(model_->statusText(), StatisticPropertiesModel::kSaved);
}

// Columns 0 and 3 are both text, so nothing is pickable. The pick is refused, nothing is listed,
// and no property is current.
TEST_F(StatisticPropertiesModelTest, NothingToPickSaysSo) {
    EXPECT_FALSE(model_->pick(cells({{0, 0}, {0, 3}}), book_, charts::SeriesType::Line));
    EXPECT_EQ(prompts_.lastText(),
              QStringLiteral("There is no any selected statistic in the report data grid to display properties for."));
    EXPECT_TRUE(model_->listed().empty());
    EXPECT_EQ(model_->current(), -1);
}

// With three selected, the edit spreads threshold, operation, flags and series kind to all three.
// Each property keeps its own message and colour, as the stored rows show against the colours
// captured before the edit.
TEST_F(StatisticPropertiesModelTest, SavingThreeChangesTheSharedSettingsAndKeepsEachOwnMessageAndColour) {
    pick({{0, 1}, {1, 1}, {2, 1}});
    const QStringList colours{model_->listed()[0]->color, model_->listed()[1]->color, model_->listed()[2]->color};
    StatisticPropertiesModel::Editor editor = model_->editor();
    editor.threshold = QStringLiteral("42.5");
    editor.operation = QStringLiteral(">=");
    editor.active = true;
    editor.overview = true;
    editor.seriesKind = alerting::SeriesKind::Pie;
    editor.message = QStringLiteral("one message for all");
    editor.color = QStringLiteral("clRed");
    model_->edit(editor);
    // An unsaved edit disables the list and refuses a move to another row until save or revert.
    EXPECT_FALSE(model_->listEnabled());
    EXPECT_FALSE(model_->setCurrent(1)) << "no moving on with unsaved edits";
    EXPECT_EQ(model_->statusText(), StatisticPropertiesModel::kNotSaved);

    ASSERT_TRUE(model_->save());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Statistic properties have been successfully saved to the repository."));
    EXPECT_TRUE(model_->listEnabled());
    EXPECT_EQ(model_->statusText(), StatisticPropertiesModel::kSaved);
    repository_->rollback();  // each write was committed

    // Rows come back in the same order as listed, so each stored id matches model_->listed()[i].
    const auto stored = alerting::PropertyStore(*repository_).loadForDatabase(4242, 1);
    ASSERT_EQ(stored.size(), 3u);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(stored[i].statName.toStdString());
        EXPECT_DOUBLE_EQ(stored[i].threshold, 42.5);
        EXPECT_EQ(stored[i].operation, QStringLiteral(">="));
        EXPECT_TRUE(stored[i].active);
        EXPECT_TRUE(stored[i].overview);
        EXPECT_EQ(stored[i].seriesKind, alerting::SeriesKind::Pie);
        EXPECT_EQ(stored[i].message, alerting::defaultAlertMessage(stored[i].statName));
        EXPECT_EQ(stored[i].color, colours[static_cast<qsizetype>(i)]);
        EXPECT_EQ(stored[i].id, model_->listed()[i]->id);
    }
}

// snap_id is changed to 77 outside the model and committed. The later save updates the row without
// overwriting that column, and with one property selected the message and colour are its own and
// do get edited.
TEST_F(StatisticPropertiesModelTest, ASavedPropertyIsUpdatedAndKeepsTheServicesSnapshot) {
    pick({{0, 1}});
    ASSERT_TRUE(model_->save());
    const qint64 id = model_->listed().front()->id;
    ASSERT_GT(id, 0);
    execute(*repository_, QStringLiteral("update orx_alert_def set snap_id = 77 where id = %1").arg(id));
    repository_->commit();

    StatisticPropertiesModel::Editor editor = model_->editor();
    editor.threshold = QStringLiteral("5");
    editor.message = QStringLiteral("mine");
    editor.color = QStringLiteral("clBlue");
    model_->edit(editor);
    ASSERT_TRUE(model_->save());

    EXPECT_EQ(rows(), 1) << "updated, not inserted again";
    EXPECT_EQ(model_->listed().front()->id, id);
    const auto stored = alerting::PropertyStore(*repository_).find(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->snapId, 77);
    EXPECT_EQ(stored->message, QStringLiteral("mine")) << "one selected: its own message is edited";
    EXPECT_EQ(stored->color, QStringLiteral("clBlue"));
    EXPECT_DOUBLE_EQ(stored->threshold, 5);
}

// An empty or non-numeric threshold and a whitespace-only message are each refused. The list stays
// locked and no row is written.
TEST_F(StatisticPropertiesModelTest, SaveRefusesAnInvalidEditorAndRevertBringsTheStoredFieldsBack) {
    pick({{0, 1}});
    struct Case {
        const char* threshold;
        const char* message;
        const char* refusal;
    };
    const Case cases[] = {{"", "text", "Invalid value for threshold."},
                          {"abc", "text", "Invalid value for threshold."},
                          {"1", "   ", "Alert message cannot be empty."}};
    for (const Case& c : cases) {
        StatisticPropertiesModel::Editor editor = model_->editor();
        editor.threshold = QString::fromLatin1(c.threshold);
        editor.message = QString::fromLatin1(c.message);
        model_->edit(editor);
        EXPECT_FALSE(model_->save()) << c.threshold;
        EXPECT_EQ(prompts_.lastText(), QString::fromLatin1(c.refusal));
        EXPECT_FALSE(model_->listEnabled());
    }
    EXPECT_EQ(rows(), 0);
    // revert restores the fields the property had before the edits: threshold text "0" and the
    // default message of row 0's statistic.
    model_->revert();
    EXPECT_TRUE(model_->listEnabled());
    EXPECT_EQ(model_->editor().threshold, QStringLiteral("0"));
    EXPECT_EQ(model_->editor().message, alerting::defaultAlertMessage(QStringLiteral("db file sequential read - Waits")));
}

// Removing rows 0 and 2 asks first. A "no" keeps all three rows; a "yes" deletes both, together
// with the favourite that refers to row 2. The remaining property becomes current and is the only
// one still known.
TEST_F(StatisticPropertiesModelTest, RemovingAsksAndTakesSavedPropertiesWithTheirChildren) {
    pick({{0, 1}, {1, 1}, {2, 1}});
    ASSERT_TRUE(model_->save());
    const qint64 kept = model_->listed()[1]->id;
    const qint64 gone = model_->listed()[2]->id;
    ASSERT_TRUE(alerting::FavouriteStore(*repository_).add(4242, 1, gone));
    model_->setSelected({0, 2});

    prompts_.answer(false);
    EXPECT_FALSE(model_->remove());
    EXPECT_EQ(rows(), 3);

    prompts_.answer(true);
    ASSERT_TRUE(model_->remove());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Are you sure?"));
    EXPECT_EQ(model_->listed().size(), 1u);
    EXPECT_EQ(model_->listed().front()->id, kept);
    EXPECT_EQ(model_->current(), 0);
    EXPECT_EQ(model_->known().size(), 1u);
    repository_->rollback();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from orx_fv_stat")), 0);
}

// With nothing selected, save returns false and writes nothing. Selecting only row 1 writes only
// that row, the "log file sync" statistic.
TEST_F(StatisticPropertiesModelTest, SelectAllAndClearAllDecideWhatSaveWrites) {
    pick({{0, 1}, {1, 1}});
    ASSERT_TRUE(model_->clearAll());
    EXPECT_FALSE(model_->save()) << "nothing selected, nothing written";
    EXPECT_EQ(rows(), 0);
    ASSERT_TRUE(model_->setSelected({1}));
    ASSERT_TRUE(model_->save());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(rows(QStringLiteral("ref_val = 'log file sync'")), 1);
    ASSERT_TRUE(model_->selectAll());
    EXPECT_EQ(model_->selected(), (std::set<int>{0, 1}));
}

// A favourite needs a saved property, and the same statistic is refused a second time with a
// message naming it. listAll(true) switches the list to the database's AWR statistics, so the AWR
// "latch free" can be added too. FavouriteStore lists the two kinds apart and finds nothing for
// instance 2.
TEST_F(StatisticPropertiesModelTest, FavouritesAreAddedOnceOnlyWhenSavedListedByKindAndRemoved) {
    saved(QStringLiteral("latch free"), true);  // an AWR statistic of the same database
    model_->loadDatabase(database_.dbid, database_.instanceNumber);
    pick({{0, 1}});
    EXPECT_FALSE(model_->addFavourite());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Please, save the statistic's properties to the repository before "
                                                  "adding it to the favorite statistics."));
    ASSERT_TRUE(model_->save());
    ASSERT_TRUE(model_->addFavourite());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("The statistic has been successfully added to favorite statistic list."));
    EXPECT_FALSE(model_->addFavourite());
    EXPECT_EQ(prompts_.lastText(),
              QStringLiteral("The statistic db file sequential read - Waits is already saved as favorite."));
    model_->listAll(true);
    ASSERT_EQ(model_->listTexts(), QStringList{QStringLiteral("latch free - Waits")});
    ASSERT_TRUE(model_->addFavourite());

    alerting::FavouriteStore favourites(*repository_);
    const auto statspack = favourites.list(4242, 1, false);
    const auto awr = favourites.list(4242, 1, true);
    ASSERT_EQ(statspack.size(), 1u);
    ASSERT_EQ(awr.size(), 1u);
    EXPECT_EQ(statspack.front().statName, QStringLiteral("db file sequential read - Waits"));
    EXPECT_EQ(awr.front().statName, QStringLiteral("latch free - Waits"));
    EXPECT_TRUE(favourites.list(4242, 2, false).empty());

    favourites.remove(statspack.front().id);
    // The store's remove committed, so after the rollback the statspack favourite is still gone
    // while the AWR one stays.
    repository_->rollback();
    EXPECT_TRUE(favourites.list(4242, 1, false).empty());
    EXPECT_EQ(favourites.list(4242, 1, true).size(), 1u);
}

// With two properties selected, addFavourite returns false without prompting at all.
TEST_F(StatisticPropertiesModelTest, MultiSelectionOffersNoFavourite) {
    pick({{0, 1}, {1, 1}});
    ASSERT_TRUE(model_->save());
    EXPECT_FALSE(model_->singleSelected());
    prompts_.clear();
    EXPECT_FALSE(model_->addFavourite());
    EXPECT_TRUE(prompts_.texts().isEmpty());
}

// chartable checks, in this order, the database, the start snapshot, the finish snapshot, start
// below finish (equal is refused), and finally that the statistic id exists. Each refusal returns
// nothing and prompts once.
TEST_F(StatisticPropertiesModelTest, OpeningAFavouriteChecksTheIntervalAndTheStatistic) {
    const alerting::StatisticProperty property = saved(QStringLiteral("log file sync"));
    const alerting::FavouriteActions actions(*repository_, prompts_);
    struct Case {
        bool database;
        std::optional<qint64> start, finish;
        qint64 statId;
        const char* refusal;
    };
    const Case cases[] = {{false, 1, 2, property.id, "Database is not specified."},
                          {true, std::nullopt, 2, property.id, "Start snapshot is not specified."},
                          {true, 1, std::nullopt, property.id, "Finish snapshot is not specified."},
                          {true, 2, 2, property.id, "Start snapshot should be less than finish snapshot."},
                          {true, 1, 2, property.id + 1, "Unable to find statistic information."}};
    for (const Case& c : cases) {
        EXPECT_FALSE(actions.chartable(c.statId, c.database ? &database_ : nullptr, c.start, c.finish)) << c.refusal;
        EXPECT_EQ(prompts_.lastText(), QString::fromLatin1(c.refusal));
    }
    prompts_.clear();
    // A valid request returns the stored property and prompts nothing.
    const auto found = actions.chartable(property.id, &database_, 1, 2);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->statName, property.statName);
    EXPECT_TRUE(prompts_.texts().isEmpty());
}

// remove asks first. After a "yes" it deletes only the favourite row, so the statistic's own row
// stays.
TEST_F(StatisticPropertiesModelTest, RemovingAFavouriteAsksFirst) {
    const alerting::StatisticProperty property = saved(QStringLiteral("log file sync"));
    alerting::FavouriteStore favourites(*repository_);
    const qint64 id = favourites.add(4242, 1, property.id);
    const alerting::FavouriteActions actions(*repository_, prompts_);
    prompts_.answer(false);
    EXPECT_FALSE(actions.remove(id));
    EXPECT_EQ(favourites.list(4242, 1, false).size(), 1u);
    prompts_.answer(true);
    EXPECT_TRUE(actions.remove(id));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Statistic has been successfully removed from favorites."));
    repository_->rollback();
    EXPECT_TRUE(favourites.list(4242, 1, false).empty());
    EXPECT_EQ(rows(), 1) << "the statistic stays";
}

}  // namespace
}  // namespace orx::testing
