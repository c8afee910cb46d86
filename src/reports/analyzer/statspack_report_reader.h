#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace orx::reports::analyzer {

// A text that is no STATSPACK report: the reason, for the user.
class NotAStatspackReport : public std::runtime_error {
public:
    explicit NotAStatspackReport(const QString& text) : std::runtime_error(text.toStdString()) {}
};

struct ProfileFigure {
    double perSecond = 0;
    double perTransaction = 0;
};

// One row of the top events table. Times are in seconds whatever unit the report printed.
struct TopEvent {
    QString name;
    std::optional<double> waits;  // none for "CPU time"
    double seconds = 0;
    double percentOfTotal = 0;
};

// One statement of a "SQL ordered by" section: the section's own figure (gets or reads), the
// executions, the hash value and the text with its module line.
struct TopStatement {
    double measure = 0;
    double executions = 0;
    double percentOfTotal = 0;
    QString hashValue;
    QString module;
    QString text;
};

// What the analysis reads from a report. Labels keep the report's words with their blanks
// simplified ("Buffer Hit %", "Hard parses").
struct StatspackReportFacts {
    QString dbName;
    QString instance;
    QString release;
    QString hostName;
    QString beginSnap;
    QString endSnap;
    QString beginTime;
    QString endTime;
    double elapsedMinutes = 0;
    std::map<QString, ProfileFigure> loadProfile;
    std::map<QString, double> efficiency;
    QString topEventsTitle;  // "Top 5 Timed Events" from 9.2, "Top 5 Wait Events" before
    std::vector<TopEvent> topEvents;
    std::vector<TopStatement> sqlByGets;
    std::vector<TopStatement> sqlByReads;
};

// Reads the sections the analysis needs from a STATSPACK text report of release 8.1.7 to 11.1,
// tolerant of the headings and columns each release prints. Throws NotAStatspackReport when the
// text lacks the report's title or its load profile.
StatspackReportFacts readStatspackReport(const QString& text);

}  // namespace orx::reports::analyzer
