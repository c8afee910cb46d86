#pragma once

#include "cli/arguments.h"

#include <QDate>

namespace orx::orxcli {

class CommandLinePrompts;
class MonitoredHistory;

// The one interval a report or chart command gives, read before any database is opened.
struct IntervalArgument {
    enum class Kind { Ids, Today, Startup, Day, DaysAgo } kind = Kind::Ids;
    qint64 begin = 0;
    qint64 end = 0;
    QDate day;
    int from = 0;
    int to = 0;
};

// Reads the interval options; UsageError unless exactly one interval is given.
IntervalArgument intervalArgument(const cli::Arguments& arguments);
// Sets the interval as the page's selectors and shortcuts do; CliError when the history has no such
// snapshots.
void applyInterval(MonitoredHistory& history, const IntervalArgument& interval, const CommandLinePrompts& prompts);

}  // namespace orx::orxcli
