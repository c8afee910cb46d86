/*
 * Formats a date and time by walking the format text once, turning each run of a pattern letter
 * into one field and copying every other character. Letters match case-insensitively. run() caps
 * how many repeated letters one field takes. afterHour records whether an hour field came just
 * before, which turns m into minutes.
 */
#include "text/delphi_date_time.h"

#include <array>

namespace orx::text {
namespace {

// Indexed by month - 1; named() cuts a name to its first three letters for mmm.
const std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
// Monday comes first, matching QDate::dayOfWeek, which gives 1 for Monday; indexed by dayOfWeek -
// 1.
const std::array<const char*, 7> kDays{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Width is a minimum: padded(7, 2) gives 07 and padded(12, 1) gives 12.
QString padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// How many times the letter at `at` repeats, at most `limit`.
int run(const QString& format, qsizetype at, int limit) {
    int count = 1;
    while (count < limit && at + count < format.size() && format.at(at + count).toLower() == format.at(at).toLower())
        ++count;
    return count;
}

QString named(const char* name, int length) { return length == 3 ? QString::fromLatin1(name, 3) : QString::fromLatin1(name); }

}  // namespace

QString delphiDateTimeText(const QDateTime& value, const QString& format) {
    const QDate date = value.date();
    const QTime time = value.time();
    // An am/pm anywhere in the format makes every h field twelve-hour.
    const bool twelveHours = format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        // An unclosed quote copies the rest of the format. Quoted text and am/pm skip the
        // afterHour update below, so in hh'h'mm the mm is still minutes.
        if (c == u'\'' || c == u'"') {
            const qsizetype close = format.indexOf(format.at(i), i + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        int length = 1;
        bool hour = false;
        if (c == u'y') {
            length = run(format, i, 4);
            out += length > 2 ? padded(date.year(), 4) : padded(date.year() % 100, 2);
        } else if (c == u'm' && afterHour) {
            length = run(format, i, 2);
            out += padded(time.minute(), length);
        } else if (c == u'm') {
            length = run(format, i, 4);
            out += length > 2 ? named(kMonths[static_cast<std::size_t>(date.month() - 1)], length) : padded(date.month(), length);
        } else if (c == u'd') {
            length = run(format, i, 4);
            out += length > 2 ? named(kDays[static_cast<std::size_t>(date.dayOfWeek() - 1)], length) : padded(date.day(), length);
        } else if (c == u'h') {
            length = run(format, i, 2);
            // (h + 11) % 12 + 1 maps 0 to 12, 13 to 1 and 12 to 12.
            const int shown = twelveHours ? (time.hour() + 11) % 12 + 1 : time.hour();
            out += padded(shown, length);
            hour = true;
        } else if (c == u'n') {
            length = run(format, i, 2);
            out += padded(time.minute(), length);
        } else if (c == u's') {
            length = run(format, i, 2);
            out += padded(time.second(), length);
        } else if (c == u'z') {
            length = run(format, i, 3);
            // Milliseconds are always three digits, whatever the run length.
            out += padded(time.msec(), 3);
        } else {
            out += format.at(i);
            // A non-letter such as ':' keeps an hour's effect, so in hh:mm the mm is minutes; a
            // letter or any other field ends it.
            hour = afterHour && !c.isLetter();
        }
        afterHour = hour;
        i += length;
    }
    return out;
}

}  // namespace orx::text
