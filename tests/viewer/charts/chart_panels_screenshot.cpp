// Not a test: shows the chart panels with the sample chart, the mouse over it, and saves the
// window to <folder>/chart-panels.png (default /work/screenshots), for looking at the layout.
#include "../../charts/render/sample_chart.h"
#include "prompt/scripted_prompts.h"
#include "viewer/charts/chart_panel_view.h"
#include "viewer/charts/chart_panels.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/work/screenshots"));
    orx::ScriptedPrompts prompts;
    orx::ChartPanels panels(prompts);
    panels.resize(1200, 560);
    panels.show();
    panels.setDocument(QStringLiteral("Chart1"), orx::charts::testing::sampleWeek());
    panels.addPanel();
    panels.setActivePanel(QStringLiteral("Chart1"));
    panels.seriesList().item(2)->setCheckState(Qt::Unchecked);
    panels.selectSeries({QStringLiteral("SerChart11")});
    orx::ChartPanelView& view = panels.view(QStringLiteral("Chart1"));
    QTest::mouseMove(view.viewport(), view.mapFromScene(view.chart()->plotArea().center()));
    QApplication::processEvents();
    return panels.grab().save(folder.filePath(QStringLiteral("chart-panels.png"))) ? 0 : 1;
}
