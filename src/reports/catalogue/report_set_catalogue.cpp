/*
 * Turns the built-in report set lists into ReportSet values and hands them out. parseReportSetList
 * reads header lines into the set and builds a PrebuiltReport from each " | " line, taking its SQL
 * and description from readReportText, so headers must come before report lines. setAt reads each
 * list at most once, under a mutex, into a fixed-size static vector indexed like kSetLists.
 * prebuiltReportSets forces every read; prebuiltReportSet reads only the set it matches.
 */
#include "reports/catalogue/report_set_catalogue.h"

#include "reports/catalogue/report_text.h"

#include <QFile>

#include <array>
#include <mutex>
#include <stdexcept>

namespace orx::reports {
namespace {

struct SetList {
    const char* file;
    const char* versionKey;
    bool awr;
};

// Each entry's index is also its slot in setStore() and its read flag in setAt. prebuiltReportSet
// compares versionKey exactly, so "10.2" does not find an entry keyed "10.2.".
const SetList kSetLists[] = {{"statspack-8.1.7", "8.1.7", false}, {"statspack-9.0.1", "9.0.1", false},
                             {"statspack-9.2.0", "9.2.0", false}, {"statspack-10.1", "10.1.", false},
                             {"statspack-10.2", "10.2.", false},  {"statspack-11.1", "11.1.", false},
                             {"awr-10.1", "10.1.", true},         {"awr-10.2", "10.2.", true},
                             {"awr-11.1", "11.1.", true}};
constexpr size_t kSetCount = std::size(kSetLists);

[[noreturn]] void malformed(const QString& line) {
    throw std::runtime_error("malformed report set line: " + line.toStdString());
}

// A repeated header overwrites the earlier value, and any kind other than "AWR" means STATSPACK.
void readHeader(ReportSet& set, const QString& key, const QString& value) {
    if (key == QLatin1String("version"))
        set.versionKey = value;
    else if (key == QLatin1String("kind"))
        set.awr = value == QLatin1String("AWR");
    else if (key == QLatin1String("package"))
        set.package = value;
    else
        malformed(key + u' ' + value);
}

// Example: "Waits | 3 | Top waits | top_wait_events" gives category "Waits", seq 3, title "Top
// waits" and the text of top_wait_events. The headers read so far pick the folder, release and
// package, so a report line before "version" makes readReportText throw for an unknown release.
PrebuiltReport readReport(const ReportSet& set, const QString& line) {
    const QStringList fields = line.split(QStringLiteral(" | "));
    bool numeric = false;
    const int seq = fields.size() == 4 ? fields.at(1).toInt(&numeric) : 0;
    if (!numeric) malformed(line);
    const ReportText text = readReportText(set.awr ? QStringLiteral("awr") : QStringLiteral("statspack"),
                                           fields.at(3).trimmed(), releaseOfVersionKey(set.versionKey), set.package);
    return {fields.at(0).trimmed(), seq, fields.at(2).trimmed(), text.sql, text.description};
}

// Reads from the Qt resources, for example ":/reports/sets/awr-10.2.list".
QString builtInList(const char* name) {
    QFile file(QStringLiteral(":/reports/sets/%1.list").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(std::string("built-in report set list is missing: ") + name);
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QString ReportSet::caption() const {
    return (awr ? QStringLiteral("AWR ") : QStringLiteral("STATSPACK ")) + releaseOfVersionKey(versionKey);
}

ReportSet parseReportSetList(const QString& text) {
    ReportSet set;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.contains(QStringLiteral(" | "))) {
            set.reports.push_back(readReport(set, line));
            continue;
        }
        // A header is "key value": the first blank splits them and the value is trimmed.
        const qsizetype blank = line.indexOf(u' ');
        if (blank < 0) malformed(line);
        readHeader(set, line.left(blank), line.mid(blank + 1).trimmed());
    }
    if (set.versionKey.isEmpty() || set.package.isEmpty()) malformed(QStringLiteral("(missing header)"));
    return set;
}

namespace {

// Each set is read when first asked for, so one that cannot be read does not take the others along.
std::vector<ReportSet>& setStore() {
    static std::vector<ReportSet> sets(kSetCount);
    return sets;
}

// Because the lock is held across the parse, concurrent first callers wait for one read. If
// parsing throws, the flag stays false, so the exception reaches the caller and the next call
// tries again. The vector is never resized, so returned references stay valid.
const ReportSet& setAt(size_t index) {
    static std::mutex guard;
    static std::array<bool, kSetCount> read{};
    const std::lock_guard lock(guard);
    if (!read[index]) {
        setStore()[index] = parseReportSetList(builtInList(kSetLists[index].file));
        read[index] = true;
    }
    return setStore()[index];
}

}  // namespace

const std::vector<ReportSet>& prebuiltReportSets() {
    for (size_t i = 0; i < kSetCount; ++i) setAt(i);
    return setStore();
}

const ReportSet* prebuiltReportSet(const QString& versionKey, bool awr) {
    for (size_t i = 0; i < kSetCount; ++i)
        if (versionKey == QLatin1String(kSetLists[i].versionKey) && awr == kSetLists[i].awr) return &setAt(i);
    return nullptr;
}

}  // namespace orx::reports
