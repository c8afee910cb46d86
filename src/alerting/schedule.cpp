/*
 * Converts between rows of orx_sched and Schedule values. fromRow reads a query's current row into
 * a Schedule and its ScheduleSettings, and bindColumns binds the same fields, by column name, to
 * an insert or update command. Small helpers in the anonymous namespace read Y flags, integers and
 * times from a row, and storedTime turns a time of day back into the stored date-time.
 * weekDaysText and weekDaysOf map the seven weekday flags to and from a string of '0' and '1'
 * characters.
 */
#include "alerting/schedule.h"

#include "alerting/statistic_property.h"
#include "repository/db/db_query.h"

namespace orx::alerting {
namespace {

// Only the text "Y" gives true; any other text, such as "N" or "y", reads as false.
bool flagOf(const db::DbQuery& row, const QString& column) { return row.field(column).asText() == u'Y'; }

// Narrows the stored integer to int with a plain cast.
int integerOf(const db::DbQuery& row, const QString& column) {
    return static_cast<int>(row.field(column).asInteger());
}

QTime timeOf(const db::DbQuery& row, const QString& column) {
    const db::FieldValue& value = row.field(column);
    // A null column gives an invalid QTime, which ScheduleEditor::check treats as not given.
    return value.isNull() ? QTime() : value.asDateTime().time();
}

// Times are stored as the time of day on the first day of the date numbering.
QDateTime storedTime(const QTime& time) { return QDateTime(QDate(1899, 12, 30), QTime(time.hour(), time.minute())); }

}  // namespace

// Reads every column by its upper-case name, so the query only needs to select these columns under
// these names, as select * and s.* do.
Schedule Schedule::fromRow(const db::DbQuery& row) {
    Schedule schedule;
    schedule.id = row.field(QStringLiteral("ID")).asInteger();
    schedule.statId = row.field(QStringLiteral("STAT_ID")).asInteger();
    schedule.awr = flagOf(row, QStringLiteral("AWR"));
    ScheduleSettings& settings = schedule.settings;
    const db::FieldValue& next = row.field(QStringLiteral("NEXT_DATE"));
    // A null NEXT_DATE gives an invalid QDate; otherwise the time part is dropped.
    settings.nextDate = next.isNull() ? QDate() : next.asDateTime().date();
    settings.interval = row.field(QStringLiteral("INTERVAL")).asText();
    settings.active = flagOf(row, QStringLiteral("ACTIVE"));
    // Only a stored 1 means WeekDays; 0 and any other value fall back to DayCount.
    settings.kind = integerOf(row, QStringLiteral("KIND")) == 1 ? ScheduleKind::WeekDays : ScheduleKind::DayCount;
    settings.dayCount = integerOf(row, QStringLiteral("DAYCNT"));
    settings.weekCount = integerOf(row, QStringLiteral("WEEKCNT"));
    settings.weekDays = weekDaysOf(row.field(QStringLiteral("WEEKDAYS")).asText());
    settings.fromTime = timeOf(row, QStringLiteral("FROM_TM"));
    settings.toTime = timeOf(row, QStringLiteral("TO_TM"));
    settings.step = integerOf(row, QStringLiteral("STEP"));
    settings.printActive = flagOf(row, QStringLiteral("PRINT_ACTIVE"));
    settings.printer = row.field(QStringLiteral("PRINTER")).asText();
    settings.saveFile = flagOf(row, QStringLiteral("SAVE_FILE"));
    settings.fileName = row.field(QStringLiteral("FILE_NAME")).asText();
    return schedule;
}

void Schedule::bindColumns(db::DbCommand& command) const {
    command.setInteger(QStringLiteral("stat_id"), statId);
    // The date is bound at midnight, so any time of day it had in the row is not written back.
    command.setDateTime(QStringLiteral("next_date"), QDateTime(settings.nextDate, QTime(0, 0)));
    command.setText(QStringLiteral("interval"), settings.interval);
    command.setText(QStringLiteral("active"), flagText(settings.active));
    command.setInteger(QStringLiteral("kind"), static_cast<int>(settings.kind));
    command.setText(QStringLiteral("weekdays"), weekDaysText(settings.weekDays));
    // Seconds are dropped, so 14:35:50 is written as 14:35 on 1899-12-30.
    command.setDateTime(QStringLiteral("from_tm"), storedTime(settings.fromTime));
    command.setDateTime(QStringLiteral("to_tm"), storedTime(settings.toTime));
    command.setInteger(QStringLiteral("weekcnt"), settings.weekCount);
    command.setInteger(QStringLiteral("daycnt"), settings.dayCount);
    command.setInteger(QStringLiteral("step"), settings.step);
    command.setText(QStringLiteral("printer"), settings.printer);
    command.setText(QStringLiteral("print_active"), flagText(settings.printActive));
    command.setText(QStringLiteral("file_name"), settings.fileName);
    command.setText(QStringLiteral("save_file"), flagText(settings.saveFile));
    command.setText(QStringLiteral("awr"), flagText(awr));
}

QString weekDaysText(const WeekDays& days) {
    QString text;
    // One character per day, Sunday first, so Sunday and Saturday alone give "1000001".
    for (const bool day : days) text.append(day ? u'1' : u'0');
    return text;
}

WeekDays weekDaysOf(const QString& text) {
    WeekDays days{};
    // Days past the end of the text are false and characters past the seventh are ignored; any
    // character other than '1' is false. For example, "101" sets Sunday and Tuesday only.
    for (std::size_t i = 0; i < days.size(); ++i) days[i] = static_cast<qsizetype>(i) < text.size() && text.at(static_cast<qsizetype>(i)) == u'1';
    return days;
}

}  // namespace orx::alerting
