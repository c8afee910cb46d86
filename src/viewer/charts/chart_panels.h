#pragma once

#include "charts/building/series_functions.h"

#include "charts/render/chart_document.h"
#include "reports/grid/report_table.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTabWidget;

namespace orx {

class ChartFullView;
class ChartPanelView;
class PromptService;

// The chart panels of the report page with their series list and chart commands. It shows the
// documents it is given and knows nothing of chart items or databases: the commands that change
// items are emitted as signals with the panel's and the series' names, for the page to carry out
// and then give the panel its new document. The purely visual commands (themes, legend, 3D, marks,
// full view, printing, pictures, clipboard) it carries out itself.
class ChartPanels : public QWidget {
    Q_OBJECT
public:
    // The options of the series commands, which the page reads when it builds items.
    struct Options {
        charts::SeriesType seriesType = charts::SeriesType::Area;
        bool showTime = false;
        bool showSnapIds = true;
        bool onlyCurrentDb = false;
        bool addOverall = false;
        bool marksVisible = false;
        bool view3D = false;
        bool legendVisible = false;
        bool gridLines = true;

        bool operator==(const Options&) const = default;
    };

    explicit ChartPanels(PromptService& prompts, QWidget* parent = nullptr);
    ~ChartPanels() override;

    QStringList panelNames() const;
    QString activePanel() const;
    void setActivePanel(const QString& panel);
    // "New Chart Panel": a panel named "Chart" with the next number, with the look of "Chart1";
    // it becomes the active panel. Returns its name.
    QString addPanel();
    // Closes a panel; "Chart1" cannot be closed.
    void closePanel(const QString& panel);

    const charts::ChartDocument& document(const QString& panel) const;
    // The panel's chart shows `document`; the series list follows when it is the active panel.
    void setDocument(const QString& panel, const charts::ChartDocument& document);

    // The names of the series selected in the series list, in list order.
    QStringList selectedSeries() const;
    void selectSeries(const QStringList& names);

    Options options() const;
    void setOptions(const Options& options);

    // The theme option and the background colour option of the program, which themes apply.
    void setThemeOption(const QString& theme, const QColor& backColor);
    // The chart settings file that "Default Chart Settings" forgets.
    void setSettingsPath(const QString& path);

    // Saves the page for "Save To HTML" after asking for its name.
    void saveToHtml(const reports::ReportTable& table);
    // "Save Chart To Repository": the active chart's picture at the size it has on the page, or
    // "The chart contains no data." when no series has a point.
    void saveToRepository();

    // The command with this caption ("Remove All Series From Chart", "PNG", ...), or nullptr.
    QAction* action(const QString& caption) const;
    QListWidget& seriesList() const { return *seriesList_; }
    ChartPanelView& view(const QString& panel) const;
    // The full view opened last, while it is open.
    ChartFullView* fullView() const;

signals:
    void removeSeriesRequested(const QString& panel, const QStringList& series);
    void clearRequested(const QString& panel);
    void freezeRequested(const QString& panel, const QStringList& series);
    // offset -1 for "Up", +1 for "Down".
    void moveSeriesRequested(const QString& panel, const QStringList& series, int offset);
    void seriesFunctionRequested(const QString& panel, charts::SeriesFunction function, const QStringList& series);
    void panelAdded(const QString& panel);
    void panelClosed(const QString& panel);
    void activePanelChanged(const QString& panel);
    void optionsChanged(const ChartPanels::Options& options);
    void seriesClicked(const QString& panel, const QStringList& series);
    void seriesVisibilityChanged(const QString& panel, const QString& series, bool visible);
    void seriesMarksChanged(const QString& panel, const QStringList& series, bool visible);
    // "Save To HTML": the page answers with saveToHtml() and its grid.
    void saveToHtmlRequested();
    void saveToRepositoryRequested(const QImage& picture);

private:
    QAction* addAction(const QString& caption, bool checkable = false);
    void buildActions();
    QMenu* seriesTypeMenu();
    QMenu* themeMenu();
    QMenu* pictureMenu();
    void buildLayout();

    ChartPanelView* activeView() const;
    QString panelAt(int index) const;
    void onActivePanelChanged();
    void fillSeriesList();
    void onSeriesItemChanged(QListWidgetItem* item);
    void onSeriesSelectionClicked();
    void requestForSelection(void (ChartPanels::*signal)(const QString&, const QStringList&));
    void requestFunction(charts::SeriesFunction function);
    void clearChart();
    void setSelectedMarks(bool visible);
    void changeActiveLook(const std::function<void(charts::ChartLook&)>& change);
    void applyThemeToActive(const QString& theme);
    void resetToDefaultTheme();
    void forgetSettings();
    void showFullView();
    void printPreview();
    void copyToClipboard();
    void savePictureAs(const QString& caption);
    QSize pictureSize() const;
    void emitOptions();

    PromptService& prompts_;
    QTabWidget* tabs_;
    QListWidget* seriesList_;
    std::map<QString, QAction*> actions_;
    std::map<QString, ChartPanelView*> views_;
    int nextPanel_ = 2;
    QString theme_ = charts::kOrreryTheme;
    QColor backColor_;
    QString settingsPath_;
    QStringList printList_;
    QPointer<ChartFullView> fullView_;
};

}  // namespace orx
