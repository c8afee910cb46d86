/*
 * Maps each ProgramOptions field to a settings value name through one visiting function, so load
 * and save walk the same names in the same order. load starts from the defaults, writes each
 * missing name back when the store is writable, then reads those present; save writes every field.
 * colourFromText turns a "$00BBGGRR" text into an 0xRRGGBB value.
 */
#include "viewer/program_options.h"

#include "repository/connection/software_version.h"

namespace orx {

namespace {

// One option: its registry value name and where it lives in ProgramOptions.
template <typename F>
void forEachOption(ProgramOptions& options, F&& visit) {
    visit(QStringLiteral("SoftwareVersion"), options.softwareVersion);
    visit(QStringLiteral("ChartTheme"), options.chartTheme);
    visit(QStringLiteral("lastProfile"), options.lastProfile);
    visit(QStringLiteral("Marks"), options.marks);
    visit(QStringLiteral("SerType"), options.serType);
    visit(QStringLiteral("View3D"), options.view3D);
    visit(QStringLiteral("SnapCnt"), options.snapCnt);
    visit(QStringLiteral("ShowGrid"), options.showGrid);
    visit(QStringLiteral("SkipOverview"), options.skipOverview);
    visit(QStringLiteral("ShowTime"), options.showTime);
    visit(QStringLiteral("ShowSnap"), options.showSnap);
    visit(QStringLiteral("ShowLegend"), options.showLegend);
    visit(QStringLiteral("showInstallWin"), options.showInstallWin);
    visit(QStringLiteral("VigilCom"), options.vigilCom);
    visit(QStringLiteral("VigilFirst"), options.vigilFirst);
    // The array entries get one-based names: sp[0] is "sp1" and sp[6] is "sp7".
    for (std::size_t i = 0; i < options.sp.size(); ++i) visit(QStringLiteral("sp%1").arg(i + 1), options.sp[i]);
    visit(QStringLiteral("grpSnapVisible"), options.grpSnapVisible);
    visit(QStringLiteral("grpSerListVisible"), options.grpSerListVisible);
    visit(QStringLiteral("grpTrendVisible"), options.grpTrendVisible);
    visit(QStringLiteral("grpBaseVisible"), options.grpBaseVisible);
    visit(QStringLiteral("grpSeriesPropVisible"), options.grpSeriesPropVisible);
    visit(QStringLiteral("snapTimeFormat"), options.snapTimeFormat);
    visit(QStringLiteral("backColor"), options.backColor);
    visit(QStringLiteral("groupColor"), options.groupColor);
    visit(QStringLiteral("gridSecColor"), options.gridSecColor);
    visit(QStringLiteral("buildAutoStat"), options.buildAutoStat);
}

template <typename T>
T read(const QSettings& settings, const QString& name) {
    // A stored value that QVariant cannot convert to T gives T's default-constructed value, such
    // as 0, false or an empty string.
    return settings.value(name).value<T>();
}

}  // namespace

ProgramOptions ProgramOptions::load(QSettings& settings) {
    ProgramOptions options;
    options.softwareVersion = QString::fromLatin1(kSoftwareVersion);  // the default written when missing
    const bool writable = settings.isWritable();
    forEachOption(options, [&](const QString& name, auto& value) {
        using T = std::decay_t<decltype(value)>;
        if (!settings.contains(name)) {
            // After the first run on a writable store, every option has a value there; the field
            // keeps its default.
            if (writable) settings.setValue(name, value);
            return;
        }
        // Flags written by other tools may read as text ("true", "1"); QVariant converts them.
        value = read<T>(settings, name);
    });
    // The running program's version replaces whatever an older one left.
    options.softwareVersion = QString::fromLatin1(kSoftwareVersion);
    // Flushes the defaults written above to the store.
    settings.sync();
    return options;
}

void ProgramOptions::save(QSettings& settings) const {
    if (!settings.isWritable()) return;
    // forEachOption takes a non-const reference, so a copy is visited instead of this const
    // object.
    ProgramOptions copy = *this;
    forEachOption(copy, [&](const QString& name, const auto& value) { settings.setValue(name, value); });
    settings.sync();
}

unsigned colourFromText(const QString& text, unsigned fallback) {
    // Nine characters: "$" and eight hex digits.
    if (!text.startsWith(u'$') || text.size() != 9) return fallback;
    bool ok = false;
    // mid(3) skips "$" and the leading "00": "$00FEEADE" reads 0xFEEADE.
    const unsigned bgr = text.mid(3).toUInt(&ok, 16);
    if (!ok) return fallback;
    // Swaps the outer bytes: 0xFEEADE (BB=FE, GG=EA, RR=DE) becomes 0xDEEAFE.
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

}  // namespace orx
