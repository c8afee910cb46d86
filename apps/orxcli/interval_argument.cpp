/*
 * Reads the interval options of the report, chart and overview commands into an IntervalArgument
 * without touching a database, and later applies that interval to a MonitoredHistory's selection.
 * The two steps are separate so option errors show up as usage errors before any session is
 * opened. Snapshot ids must be in the selection's history. The day-based kinds are delegated to
 * the selection's own shortcuts.
 */
#include "interval_argument.h"

#include "cli_error.h"
#include "command_line_prompts.h"
#include "monitored_history.h"

namespace orx::orxcli {
namespace {

// A value that is not a whole number turns into a UsageError naming the option.
qint64 snapId(const cli::Arguments& arguments, const QString& name) {
    bool ok = false;
    const qint64 id = arguments.required(name).toLongLong(&ok);
    if (!ok) throw cli::UsageError(name.toStdString() + " takes a snapshot id");
    return id;
}

int days(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // Each of the two --days-ago numbers must lie between 0 and 10000 inclusive.
    if (!ok || value < 0 || value > 10000) throw cli::UsageError("--days-ago takes two numbers of days, 0 to 10000");
    return value;
}

void selectSnapshot(MonitoredHistory& history, qint64 id, bool start) {
    reports::IntervalSelection& selection = history.selection();
    // A negative position means the id is not among the snapshots of the chosen database's
    // history.
    if (selection.positionOf(id) < 0)
        throw CliError(QStringLiteral("snapshot %1 is not in the %2 history of %3")
                           .arg(id)
                           .arg(history.isAwr() ? "AWR" : "STATSPACK", selection.database()->key));
    // The start flag decides which end of the interval the id sets.
    start ? selection.setStart(id) : selection.setFinish(id);
}

}  // namespace

IntervalArgument intervalArgument(const cli::Arguments& arguments) {
    using Kind = IntervalArgument::Kind;
    // Either of --begin or --end selects the ids form, and both are then read with required.
    const bool ids = arguments.option(QStringLiteral("--begin")) || arguments.option(QStringLiteral("--end"));
    const auto day = arguments.option(QStringLiteral("--day"));
    const auto daysAgo = arguments.pair(QStringLiteral("--days-ago"));
    const bool today = arguments.flag(QStringLiteral("--today"));
    const bool startup = arguments.flag(QStringLiteral("--startup"));
    // Each form counts as one, so the sum has to be exactly one. For example, --today with --day
    // gives 2 and no interval at all gives 0, and both are usage errors.
    if (int(ids) + int(today) + int(startup) + int(day.has_value()) + int(daysAgo.has_value()) != 1)
        throw cli::UsageError("give one interval");
    // The default kind is Ids, so the ids branch only has to fill begin and end.
    IntervalArgument interval;
    if (ids) {
        interval.begin = snapId(arguments, QStringLiteral("--begin"));
        interval.end = snapId(arguments, QStringLiteral("--end"));
    } else if (day) {
        interval.kind = Kind::Day;
        // The date must match yyyy-MM-dd exactly; text in any other layout gives an invalid QDate
        // and a usage error.
        interval.day = QDate::fromString(*day, QStringLiteral("yyyy-MM-dd"));
        if (!interval.day.isValid()) throw cli::UsageError("--day takes a date YYYY-MM-DD");
    } else if (daysAgo) {
        // The aggregate follows the field order kind, begin, end, day, from, to, so the pair's
        // first number becomes from and the second becomes to.
        interval = {Kind::DaysAgo, 0, 0, {}, days(daysAgo->first), days(daysAgo->second)};
    } else {
        interval.kind = today ? Kind::Today : Kind::Startup;
    }
    return interval;
}

void applyInterval(MonitoredHistory& history, const IntervalArgument& interval, const CommandLinePrompts& prompts) {
    reports::IntervalSelection& selection = history.selection();
    switch (interval.kind) {
    case IntervalArgument::Kind::Ids:
        // The begin id is checked and set before the end id, so an unknown begin is the one
        // reported.
        selectSnapshot(history, interval.begin, true);
        selectSnapshot(history, interval.end, false);
        break;
    case IntervalArgument::Kind::Today:
        selection.applyToday();
        break;
    case IntervalArgument::Kind::Startup:
        selection.applyStartup();
        break;
    case IntervalArgument::Kind::Day:
        selection.applyParticularDay(interval.day);
        break;
    case IntervalArgument::Kind::DaysAgo:
        // This is the only shortcut whose failure is checked; its reason is taken from the
        // prompts' last message.
        if (!selection.applyFromDaysAgo(interval.from, interval.to)) throw CliError(prompts.lastMessage());
        break;
    }
}

}  // namespace orx::orxcli
