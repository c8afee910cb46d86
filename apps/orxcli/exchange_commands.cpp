/*
 * Implements the export-reports and import-reports commands, which move report sets between the
 * repository and XML exchange files. Export turns the --version release into a version key, writes
 * the sets of that key and kind, and prints the writer's last prompt message on standard error.
 * Import reads the file's kind from the file before handing it to the reader.
 */
#include "cli_error.h"
#include "commands.h"
#include "repository_access.h"
#include "reports/exchange/exchange_fields.h"
#include "reports/exchange/report_exchange_reader.h"
#include "reports/exchange/report_exchange_writer.h"

#include <QFile>

#include <iostream>

namespace orx::orxcli {
namespace {

// The version key of a release as people write it: "10.2", "10.2.0" and "10.2." all give "10.2.".
QString versionKey(const QString& release) {
    // The release gets a dot appended and is cut to five characters, so "8.1.7" stays "8.1.7" and
    // "11.1" becomes "11.1.". The result must be one of the exchange version keys, or the command
    // fails as a usage error.
    const QString key = (release + u'.').left(5);
    if (!reports::exchangeVersionKeys().contains(key))
        throw cli::UsageError("unknown --version " + release.toStdString());
    return key;
}

}  // namespace

int exportReportsCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const QString key = versionKey(arguments.required(QStringLiteral("--version")));
    const QString file = arguments.required(QStringLiteral("--out"));
    const bool awr = arguments.flag(QStringLiteral("--awr"));
    reports::ReportExchangeWriter writer(access.repository(), access.prompts());
    // A return of zero means nothing was exported for that key and kind, so the --out file is
    // deleted before the error is raised.
    if (writer.exportVersions(file, {{key, awr}}, arguments.flag(QStringLiteral("--properties"))) == 0) {
        QFile::remove(file);
        throw CliError(QStringLiteral("There are no reports to export for version \"") + key + u'"');
    }
    // The writer was given the same prompts object, so its last message is what gets printed here,
    // on standard error to keep standard output free.
    std::cerr << access.prompts().lastMessage().toStdString() << '\n';
    return 0;
}

int importReportsCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const QString file = arguments.required(QStringLiteral("--file"));
    // No value means the file holds no reports; otherwise the value says whether they are AWR or
    // Orrery reports, and it selects how the reader imports them.
    const std::optional<bool> awr = reports::exchangeFileIsAwr(file);
    if (!awr) throw CliError(QStringLiteral("There are no reports in ") + file);
    reports::ReportExchangeReader(access.repository())
        .import(file, *awr, arguments.flag(QStringLiteral("--remove-existing")));
    std::cerr << (*awr ? "AWR" : "Orrery") << " reports have been successfully imported to the repository.\n";
    return 0;
}

}  // namespace orx::orxcli
