/*
 * Tests ChartPanels through its actions, signals and widgets, with ScriptedPrompts answering
 * message boxes and file pickers. Each fixture shows a 900x500 panel set whose one panel,
 * "Chart1", holds two twelve-point line series. Tests trigger actions by caption, spy on the
 * requests the panels emit to their page, and inspect the document, the Qt chart and the series
 * list. An answer or file pick must be queued before the action that asks for it.
 */
#include "viewer/charts/chart_panels.h"

#include "../../support/picture_check.h"
#include "charts/render/chart_builder.h"
#include "charts/render/chart_settings_file.h"
#include "prompt/scripted_prompts.h"
#include "viewer/charts/chart_full_view.h"
#include "viewer/charts/chart_panel_view.h"

#include <QAction>
#include <QFile>
#include <QImageReader>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace orx {
namespace {

// Builds a red line series of twelve points labelled "100" to "111" with values 10 + (7i mod 5);
// for i = 0..4 that gives 10, 12, 14, 11, 13, and the pattern repeats.
charts::ChartSeries series(const QString& name, const QString& title) {
    charts::ChartSeries result{name, title, charts::SeriesType::Line, QColor(Qt::red), false, true, {}};
    for (int i = 0; i < 12; ++i) result.points.push_back({QString::number(100 + i), 10.0 + (i * 7) % 5, {}});
    return result;
}

// The second title is the longer one, which the list-width check measures.
charts::ChartDocument twoSeries(const QString& title = "Chart1") {
    charts::ChartDocument document;
    document.title = title;
    document.series = {series("SerChart11", "PROD:1: physical reads - Total"),
                       series("SerChart12", "PROD:1: physical writes - Total (the longer title)")};
    return document;
}

class ChartPanelsTest : public ::testing::Test {
protected:
    // Chart1 exists from construction, and setDocument fills it; as the active panel, its series
    // also fill the list.
    ChartPanelsTest() {
        panels.resize(900, 500);
        panels.show();
        panels.setDocument("Chart1", twoSeries());
    }

    // ASSERT_NE in a void helper returns only from trigger, so a missing action fails with its
    // caption while the test body goes on.
    void trigger(const char* caption) {
        QAction* action = panels.action(caption);
        ASSERT_NE(action, nullptr) << caption;
        action->trigger();
    }

    QListWidget& list() { return panels.seriesList(); }
    // The first QTabWidget under the panels is the one holding a tab per panel.
    QTabWidget& tabs() { return *panels.findChild<QTabWidget*>(); }

    // prompts is declared before panels, so it is built first and destroyed last, and it outlives
    // the panels that receive it at construction.
    ScriptedPrompts prompts;
    ChartPanels panels{prompts};
};

// Covers naming, close buttons and closing. Closed names are not reused: after Chart2 closes next
// to Chart3, the next name is Chart4. The first tab has no close button, and closePanel("Chart1")
// changes nothing. Only Chart2's close emits panelClosed.
TEST_F(ChartPanelsTest, NewPanelsCountUpAndOnlyTheFirstCannotClose) {
    QSignalSpy added(&panels, &ChartPanels::panelAdded);
    QSignalSpy closed(&panels, &ChartPanels::panelClosed);
    trigger("New Chart Panel");
    trigger("New Chart Panel");
    EXPECT_EQ(panels.panelNames(), (QStringList{"Chart1", "Chart2", "Chart3"}));
    EXPECT_EQ(panels.activePanel(), "Chart3");
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added.at(1).at(0).toString(), "Chart3");
    EXPECT_EQ(panels.document("Chart3").title, "Chart3");
    // A new panel takes the same look as the first panel.
    EXPECT_EQ(panels.document("Chart3").look, panels.document("Chart1").look);

    EXPECT_EQ(tabs().tabBar()->tabButton(0, QTabBar::RightSide), nullptr);
    EXPECT_NE(tabs().tabBar()->tabButton(1, QTabBar::RightSide), nullptr);
    EXPECT_NE(tabs().tabBar()->tabButton(2, QTabBar::RightSide), nullptr);

    // Emitting the signal directly stands in for a click on the second tab's close button.
    emit tabs().tabCloseRequested(1);
    panels.closePanel("Chart1");
    EXPECT_EQ(panels.panelNames(), (QStringList{"Chart1", "Chart3"}));
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.at(0).at(0).toString(), "Chart2");
    EXPECT_EQ(panels.addPanel(), "Chart4");
}

TEST_F(ChartPanelsTest, SeriesListFollowsTheActivePanel) {
    ASSERT_EQ(list().count(), 2);
    EXPECT_EQ(list().item(1)->text(), "PROD:1: physical writes - Total (the longer title)");
    const int widest = list().fontMetrics().horizontalAdvance(list().item(1)->text());
    // Every item's width hint is the widest title's horizontal advance plus 70 pixels; it is
    // checked on item 0 against item 1's longer text.
    EXPECT_EQ(list().item(0)->sizeHint().width(), widest + 70);
    panels.addPanel();
    EXPECT_EQ(list().count(), 0);
    panels.setDocument("Chart1", twoSeries());
    EXPECT_EQ(list().count(), 0) << "an inactive panel's document does not reach the list";
    // Activating Chart1 reloads the list from the document it was given while inactive.
    panels.setActivePanel("Chart1");
    EXPECT_EQ(list().count(), 2);
}

// One uncheck reaches three places: the Qt series' visibility, the document's visible flag, and a
// single signal carrying panel name, series name and the new state.
TEST_F(ChartPanelsTest, CheckBoxesHideAndShowASeries) {
    QSignalSpy changed(&panels, &ChartPanels::seriesVisibilityChanged);
    list().item(0)->setCheckState(Qt::Unchecked);
    const QChart& chart = *panels.view("Chart1").chart();
    EXPECT_FALSE(charts::qtSeriesOf(chart, "SerChart11").at(0)->isVisible());
    EXPECT_TRUE(charts::qtSeriesOf(chart, "SerChart12").at(0)->isVisible());
    EXPECT_FALSE(panels.document("Chart1").series[0].visible);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0), (QList<QVariant>{"Chart1", "SerChart11", false}));
    list().item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(charts::qtSeriesOf(chart, "SerChart11").at(0)->isVisible());
}

// Each item command only emits a request naming the active panel and the selected series, leaving
// the change to the page. Up and Down carry -1 and +1 as the third argument. With an empty
// selection, Remove emits nothing.
TEST_F(ChartPanelsTest, ItemCommandsAskThePageWithTheSelectedSeries) {
    panels.selectSeries({"SerChart11", "SerChart12"});
    const QStringList both{"SerChart11", "SerChart12"};
    QSignalSpy removed(&panels, &ChartPanels::removeSeriesRequested);
    QSignalSpy frozen(&panels, &ChartPanels::freezeRequested);
    QSignalSpy moved(&panels, &ChartPanels::moveSeriesRequested);
    QSignalSpy functions(&panels, &ChartPanels::seriesFunctionRequested);
    trigger("Remove Selected Series From Chart");
    trigger("Toggle Freeze Series");
    trigger("Up");
    trigger("Down");
    trigger("Add Trend For Selected Series");
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.at(0), (QList<QVariant>{"Chart1", both}));
    ASSERT_EQ(frozen.size(), 1);
    EXPECT_EQ(frozen.at(0).at(1).toStringList(), both);
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved.at(0).at(2).toInt(), -1);
    EXPECT_EQ(moved.at(1).at(2).toInt(), 1);
    ASSERT_EQ(functions.size(), 1);
    EXPECT_EQ(functions.at(0).at(1).value<charts::SeriesFunction>(), charts::SeriesFunction::Trend);

    panels.selectSeries({});
    trigger("Remove Selected Series From Chart");
    EXPECT_EQ(removed.size(), 1) << "nothing selected, nothing to remove";
}

// A plain click selects row 1 alone, and a Ctrl-click adds row 0. Series Marks Visible is checked
// for SerChart12 alone, whose marks are on, and unchecked once SerChart11, whose marks are off,
// joins it. The reported selection lists series in list order, not click order.
TEST_F(ChartPanelsTest, ClickingASeriesReportsTheSelectionAndShowsItsMarks) {
    charts::ChartDocument document = twoSeries();
    document.series[1].marksVisible = true;
    panels.setDocument("Chart1", document);
    QSignalSpy clicked(&panels, &ChartPanels::seriesClicked);
    const auto click = [this](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, modifiers, list().visualItemRect(list().item(row)).center());
    };
    click(1, {});
    EXPECT_TRUE(panels.action("Series Marks Visible")->isChecked());
    click(0, Qt::ControlModifier);
    EXPECT_FALSE(panels.action("Series Marks Visible")->isChecked());
    ASSERT_EQ(clicked.size(), 2);
    EXPECT_EQ(clicked.at(0), (QList<QVariant>{"Chart1", QStringList{"SerChart12"}}));
    EXPECT_EQ(clicked.at(1), (QList<QVariant>{"Chart1", QStringList{"SerChart11", "SerChart12"}}));
}

// Each series function with nothing selected shows an error naming what it would build and emits
// no request.
TEST_F(ChartPanelsTest, FunctionsWithoutSelectionSayWhatIsMissing) {
    QSignalSpy functions(&panels, &ChartPanels::seriesFunctionRequested);
    struct Case {
        const char* caption;
        const char* what;
    };
    for (const Case& c : {Case{"Add Moving Average For Selected Series", "moving average"},
                          Case{"Add Trend For Selected Series", "trend"}, Case{"Add Smooth For Selected Series", "smooth"}}) {
        trigger(c.caption);
        EXPECT_EQ(prompts.lastText(), QString("You must select chart series in the \"Series List\" list box to build %1 series for.")
                                          .arg(c.what));
        EXPECT_EQ(prompts.entries().last().kind, PromptKind::Error);
    }
    EXPECT_TRUE(functions.isEmpty());
}

// Each question consumes the next queued answer: a no emits nothing, and a yes emits
// clearRequested once.
TEST_F(ChartPanelsTest, ClearAsksFirst) {
    QSignalSpy cleared(&panels, &ChartPanels::clearRequested);
    prompts.answer(false);
    trigger("Remove All Series From Chart");
    EXPECT_TRUE(cleared.isEmpty());
    prompts.answer(true);
    trigger("Remove All Series From Chart");
    ASSERT_EQ(cleared.size(), 1);
    EXPECT_EQ(prompts.texts(), (QStringList{"Are you sure?", "Are you sure?"}));
    panels.setDocument("Chart1", charts::ChartDocument{});
    trigger("Remove All Series From Chart");
    EXPECT_EQ(prompts.texts().size(), 2) << "an empty chart is not asked about";
}

// Each option action emits optionsChanged with the whole Options. The last one carries all three
// changes, and showSnapIds and onlyCurrentDb keep their starting values, true and false.
TEST_F(ChartPanelsTest, OptionsReachThePage) {
    QSignalSpy changed(&panels, &ChartPanels::optionsChanged);
    trigger("Bar");
    trigger("Show Time");
    trigger("Add Overall Chart");
    ASSERT_EQ(changed.size(), 3);
    const ChartPanels::Options options = changed.last().at(0).value<ChartPanels::Options>();
    EXPECT_EQ(options.seriesType, charts::SeriesType::Bar);
    EXPECT_TRUE(options.showTime);
    EXPECT_TRUE(options.showSnapIds);
    EXPECT_TRUE(options.addOverall);
    EXPECT_FALSE(options.onlyCurrentDb);
    EXPECT_EQ(panels.options(), options);
}

TEST_F(ChartPanelsTest, VisualCommandsChangeTheChartItself) {
    QSignalSpy marks(&panels, &ChartPanels::seriesMarksChanged);
    panels.selectSeries({"SerChart12"});
    // The action is unchecked first so that triggering it turns marks on, only for the selected
    // SerChart12.
    panels.action("Series Marks Visible")->setChecked(false);
    trigger("Series Marks Visible");
    EXPECT_TRUE(panels.document("Chart1").series[1].marksVisible);
    EXPECT_FALSE(panels.document("Chart1").series[0].marksVisible);
    ASSERT_EQ(marks.size(), 1);
    trigger("Legend Visible");
    EXPECT_TRUE(panels.view("Chart1").chart()->legend()->isVisible());
    trigger("Chart 3D");
    EXPECT_TRUE(panels.document("Chart1").look.view3D);
}

// setThemeOption changes the default theme, not the current look. The refused reset leaves the
// previous theme in place. The accepted one applies Classic with the given background and keeps
// the legend setting, title and both series.
TEST_F(ChartPanelsTest, ResetToDefaultThemeAsksAndKeepsTitleAndPageOptions) {
    panels.setThemeOption("Classic", QColor(0x10, 0x20, 0x30));
    trigger("Legend Visible");
    prompts.answer(false);
    trigger("Reset Chart To Default Theme");
    EXPECT_EQ(panels.document("Chart1").look.theme, "Orrery Theme");
    prompts.answer(true);
    trigger("Reset Chart To Default Theme");
    EXPECT_EQ(prompts.lastText(), "Are you sure to reset the current chart to the default theme?");
    const charts::ChartDocument& document = panels.document("Chart1");
    EXPECT_EQ(document.look.theme, "Classic");
    EXPECT_EQ(document.look.background, QColor(0x10, 0x20, 0x30));
    EXPECT_TRUE(document.look.legendVisible);
    EXPECT_EQ(document.title, "Chart1");
    EXPECT_EQ(document.series.size(), 2u);
}

// A look file saved at the settings path is deleted by the confirmed command, and the panel falls
// back to the template look.
TEST_F(ChartPanelsTest, DefaultChartSettingsForgetsTheSavedLook) {
    QTemporaryDir dir;
    const QString path = dir.filePath("orxchart.cfg");
    charts::saveChartLook(charts::themeLook("Blues"), path);
    panels.setSettingsPath(path);
    panels.setThemeOption("Orrery Theme", QColor());
    prompts.answer(true);
    trigger("Default Chart Settings");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(panels.document("Chart1").look, charts::templateLook());
}

// The picked path has no extension, and each format action appends its own. A path in a missing
// folder gives an error starting "Cannot create <path>: ". An empty pick writes nothing, so only
// chart.gif remains. More than 1000 pixels unlike the background shows the chart was drawn.
TEST_F(ChartPanelsTest, PicturesAreSavedFromTheActivePanel) {
    QTemporaryDir dir;
    prompts.pickFile(dir.filePath("chart"));
    trigger("GIF");
    const QImage image(dir.filePath("chart.gif"));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(charts::testing::pixelsUnlike(image, panels.document("Chart1").look.background), 1000);

    prompts.pickFile(dir.filePath("missing/chart"));
    trigger("PNG");
    EXPECT_TRUE(prompts.lastText().startsWith("Cannot create " + dir.filePath("missing/chart.png") + ": "));
    EXPECT_EQ(prompts.entries().last().kind, PromptKind::Error);

    prompts.pickFile("");
    trigger("BMP");
    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.gif"});
}

// Save To HTML only emits a request. The page answers by calling saveToHtml with its table, which
// writes the HTML, a JPEG named after it with ".jpg" appended, and a success message.
TEST_F(ChartPanelsTest, SaveToHtmlWritesThePageAndSaysSo) {
    QTemporaryDir dir;
    QSignalSpy asked(&panels, &ChartPanels::saveToHtmlRequested);
    trigger("Save To HTML");
    EXPECT_EQ(asked.size(), 1);
    reports::ReportTable table;
    table.columns = {{"Statistic", true}, {"Total", false}};
    table.rows = {{"physical reads", "1200"}};
    prompts.pickFile(dir.filePath("report.html"));
    panels.saveToHtml(table);
    EXPECT_EQ(prompts.lastText(), "Report data and chart have been successfully saved to " + dir.filePath("report.html"));
    EXPECT_EQ(QImageReader::imageFormat(dir.filePath("report.html.jpg")), "jpeg");
}

// cursorX holds the mouse's scene x, within 1.5 of the plot centre, and is empty over a point
// outside the plot area. A double click opens a full view showing the legend and the same series,
// which is closed before the test ends.
TEST_F(ChartPanelsTest, CursorFollowsTheMouseAndDoubleClickOpensTheFullView) {
    ChartPanelView& view = panels.view("Chart1");
    const QPointF inside = view.mapFromScene(view.chart()->plotArea().center());
    QTest::mouseMove(view.viewport(), inside.toPoint());
    ASSERT_TRUE(view.cursorX().has_value());
    EXPECT_NEAR(*view.cursorX(), view.chart()->plotArea().center().x(), 1.5);
    QTest::mouseMove(view.viewport(), QPoint(2, 2));
    EXPECT_FALSE(view.cursorX().has_value());

    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, inside.toPoint());
    ASSERT_NE(panels.fullView(), nullptr);
    EXPECT_TRUE(panels.fullView()->view().document().look.legendVisible);
    EXPECT_EQ(panels.fullView()->view().document().series, panels.document("Chart1").series);
    panels.fullView()->close();
}

}  // namespace
}  // namespace orx
