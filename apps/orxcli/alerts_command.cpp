/*
 * Lists the stored alerts of one or all registered databases as CSV on standard output. Each
 * registration that --db matches is queried under the --status filter, and the alerts of all of
 * them are gathered with their database's display name. They are sorted newest first and written
 * one CR LF line each under a header that gains a leading DB column only when no --db was given.
 */
#include "alerting/alert_history.h"
#include "cli/arguments.h"
#include "cli_error.h"
#include "commands.h"
#include "repository_access.h"
#include "text/csv_line.h"

#include <QTextStream>

#include <algorithm>

namespace orx::orxcli {
namespace {

// Pairs an alert with its database's display name, so the DB column survives the merge and sort
// across registrations.
struct KeyedAlert {
    QString databaseKey;
    alerting::AlertRecord alert;
};

// The registrations `--db` names (each kind it is registered for), or all of them.
std::vector<std::pair<RegisteredDatabase, bool>> chosenRegistrations(RepositoryAccess& access,
                                                                     const std::optional<QString>& name) {
    std::vector<std::pair<RegisteredDatabase, bool>> chosen = access.registrations();
    if (!name) return chosen;
    // Keeps a registration when --db equals its display name or its connect string, ignoring case
    // in both.
    std::erase_if(chosen, [&name](const auto& registration) {
        const RegisteredDatabase& database = registration.first;
        return database.displayName().compare(*name, Qt::CaseInsensitive) != 0 &&
               database.connStr.compare(*name, Qt::CaseInsensitive) != 0;
    });
    // A name that matches nothing is an error, not an empty listing.
    if (chosen.empty()) throw CliError(QStringLiteral("no database %1 is registered").arg(*name));
    return chosen;
}

// "N" lists the new alerts, "Y" the acknowledged ones; without it, both.
std::optional<bool> acknowledgedFilter(const std::optional<QString>& status) {
    if (!status) return std::nullopt;
    if (status->compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) return false;
    if (status->compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0) return true;
    // Any other value, such as "yes", is a misuse.
    throw cli::UsageError("--status takes N or Y");
}

}  // namespace

int alertsCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const std::optional<QString> name = arguments.option(QStringLiteral("--db"));
    const std::optional<bool> acknowledged = acknowledgedFilter(arguments.option(QStringLiteral("--status")));
    alerting::AlertHistory history(access.repository());
    std::vector<KeyedAlert> alerts;
    for (const auto& [database, awr] : chosenRegistrations(access, name)) {
        alerting::AlertFilter filter = alerting::AlertFilter::database(database.dbid, database.instNum, awr);
        // With --status N the history is asked for new alerts only. With Y or with no --status
        // every alert is fetched, and the test below keeps only those whose acknowledged flag
        // matches.
        filter.onlyNew = acknowledged == false;
        for (alerting::AlertRecord& alert : history.list(filter))
            if (!acknowledged || alert.acknowledged == *acknowledged) alerts.push_back({database.displayName(), std::move(alert)});
    }
    // A stable sort keeps the gathering order for alerts created at the same moment, so ties come
    // out database by database.
    std::stable_sort(alerts.begin(), alerts.end(),
                     [](const KeyedAlert& a, const KeyedAlert& b) { return a.alert.created > b.alert.created; });

    QTextStream out(stdout);
    QStringList header{QStringLiteral("STATISTIC_NAME"), QStringLiteral("SNAPSHOT"), QStringLiteral("ALERT_DATE"),
                       QStringLiteral("MESSAGE"), QStringLiteral("SENT_TO"), QStringLiteral("ACKNOWLEDGED"),
                       QStringLiteral("COMMENTS"), QStringLiteral("ID")};
    if (!name) header.prepend(QStringLiteral("DB"));
    out << text::csvLine(header) << "\r\n";
    for (const KeyedAlert& keyed : alerts) {
        const alerting::AlertRecord& alert = keyed.alert;
        QStringList row{alert.statName,
                        QString::number(alert.snapId),
                        alert.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                        alert.message,
                        alert.sentTo,
                        alert.acknowledged ? QStringLiteral("Y") : QStringLiteral("N"),
                        alert.notes,
                        QString::number(alert.id)};
        if (!name) row.prepend(keyed.databaseKey);
        out << text::csvLine(row) << "\r\n";
    }
    return 0;
}

}  // namespace orx::orxcli
