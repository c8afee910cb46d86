#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <array>

namespace orx {

// The viewer's options under \Software\Orrery\Enterprise (QSettings "Orrery"/"Enterprise": the
// registry on Windows, an ini file elsewhere). Read once at start, written at exit.
struct ProgramOptions {
    QString softwareVersion;
    QString chartTheme = QStringLiteral("Orrery Theme");
    int lastProfile = -1;
    bool marks = false;
    int serType = 1;
    bool view3D = false;
    int snapCnt = 10;
    bool showGrid = true;
    bool skipOverview = true;
    bool showTime = false;
    bool showSnap = true;
    bool showLegend = false;
    bool showInstallWin = true;
    bool vigilCom = false;
    bool vigilFirst = false;
    std::array<int, 7> sp = {0, 0, 180, 350, 150, 180, 450};
    bool grpSnapVisible = true;
    bool grpSerListVisible = true;
    bool grpTrendVisible = true;
    bool grpBaseVisible = true;
    bool grpSeriesPropVisible = true;
    QString snapTimeFormat = QStringLiteral("mm/dd hh:nn");
    QString backColor = QStringLiteral("$00FEEADE");
    QString groupColor = QStringLiteral("$00F4B7AA");
    QString gridSecColor = QStringLiteral("$00FDDCC8");
    bool buildAutoStat = true;

    // Every value missing from `settings` is first written with its default, then all are read.
    // A store that cannot be written leaves the defaults in force.
    static ProgramOptions load(QSettings& settings);
    void save(QSettings& settings) const;
};

// A Windows colour text "$00BBGGRR" as an RGB colour value 0xRRGGBB; `fallback` for other text.
unsigned colourFromText(const QString& text, unsigned fallback);

}  // namespace orx
