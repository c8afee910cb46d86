#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <array>

namespace orx::db {
class DbCommand;
class DbQuery;
}

namespace orx::alerting {

// How a schedule picks its daily windows; the index is the stored kind.
enum class ScheduleKind { DayCount = 0, WeekDays = 1 };

// Sunday first, as the weekdays column holds them.
using WeekDays = std::array<bool, 7>;

// What the schedule page edits; one set of settings is applied to every selected statistic.
struct ScheduleSettings {
    bool active = true;
    QDate nextDate;               // stored at midnight; invalid: not given
    QString interval;             // the date expression of the next run
    ScheduleKind kind = ScheduleKind::DayCount;
    int dayCount = 1;             // daycnt
    int weekCount = 1;            // weekcnt
    WeekDays weekDays{true, true, true, true, true, true, true};
    QTime fromTime;               // only hours and minutes count; invalid: not given
    QTime toTime;
    int step = 1;
    bool printActive = false;     // print_active
    QString printer;
    bool saveFile = true;         // save_file
    QString fileName;             // file_name

    bool operator==(const ScheduleSettings&) const = default;
};

// A row of ORX_SCHED: when and how the service draws one statistic's chart.
struct Schedule {
    qint64 id = -1;      // -1 until first saved
    qint64 statId = 0;
    bool awr = false;    // the statistic's kind
    ScheduleSettings settings;

    bool isSaved() const { return id > 0; }

    static Schedule fromRow(const db::DbQuery& row);
    // The binds the insert and update share, by the column names.
    void bindColumns(db::DbCommand& command) const;
};

// "1" for a chosen day, "0" for another, Sunday first; and back, a missing character being "0".
QString weekDaysText(const WeekDays& days);
WeekDays weekDaysOf(const QString& text);

}  // namespace orx::alerting
