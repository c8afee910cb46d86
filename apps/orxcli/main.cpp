/*
 * Turns the command line into one of the tool's commands and turns its result into the exit code.
 * After an optional leading --repository value, the first word names the command. That name is
 * looked up first among the standalone commands, which log on to the schemas they name, and then
 * in the table of repository commands, whose spec supplies the option, flag and pair names that
 * cli::Arguments reads. main creates the Qt application object before anything else. It then maps
 * usage errors to exit code 2 with the usage text and any other exception to exit code 1.
 */
#include "chart_picture.h"
#include "cli_error.h"
#include "commands.h"
#include "repository/db/db_error.h"
#include "repository_access.h"

#include "prompt/prompt_service.h"

#include <QApplication>

#include <iostream>
#include <memory>
#include <map>

namespace {

using Command = int (*)(orx::orxcli::RepositoryAccess&, const orx::cli::Arguments&);

// One repository command: the function that runs it and the names its words are parsed with.
struct CommandSpec {
    // Called with the repository access and the parsed arguments; its return value becomes the
    // process exit code.
    Command run;
    // Names that take one value, such as --db DB, read by the commands with required or option.
    std::set<QString> options;
    // Names that take no value, such as --awr, read with flag.
    std::set<QString> flags;
    // Names that take two values; in the table below only --days-ago uses this, read with pair as
    // FROM and TO.
    std::set<QString> pairs;
    bool takesAction = false;  // a positional word after the command's name ("property add")
};

// The options every AWR report command takes, and those of its own.
std::set<QString> awrReportOptions(std::set<QString> own = {}) {
    // Inserting into a set keeps one copy of each name, so the command's own names, such as
    // diff-report's --db2, --begin2 and --end2, sit alongside the four shared ones.
    own.insert({QStringLiteral("--db"), QStringLiteral("--begin"), QStringLiteral("--end"), QStringLiteral("--out")});
    return own;
}

// A function-local static, so the table is built on the first call and shared by every later
// lookup, keyed by the exact command word.
const std::map<QString, CommandSpec>& commands() {
    using namespace orx::orxcli;
    // Fields are given in the order run, options, flags, pairs, takesAction. Only property and
    // service set takesAction, and every other entry leaves it false.
    static const std::map<QString, CommandSpec> table = {
        {QStringLiteral("databases"), {databasesCommand, {}, {}, {}}},
        {QStringLiteral("alerts"), {alertsCommand, {QStringLiteral("--db"), QStringLiteral("--status")}, {}, {}}},
        {QStringLiteral("snapshots"), {snapshotsCommand, {QStringLiteral("--db")}, {QStringLiteral("--awr")}, {}}},
        {QStringLiteral("reports"), {reportsCommand, {QStringLiteral("--db")}, {QStringLiteral("--awr")}, {}}},
        {QStringLiteral("report"),
         {reportCommand,
          {QStringLiteral("--db"), QStringLiteral("--title"), QStringLiteral("--begin"), QStringLiteral("--end"),
           QStringLiteral("--day"), QStringLiteral("--format"), QStringLiteral("--out")},
          {QStringLiteral("--awr"), QStringLiteral("--today"), QStringLiteral("--startup")},
          {QStringLiteral("--days-ago")}}},
        {QStringLiteral("chart"),
         {chartCommand,
          {QStringLiteral("--db"), QStringLiteral("--title"), QStringLiteral("--column"), QStringLiteral("--ref"),
           QStringLiteral("--begin"), QStringLiteral("--end"), QStringLiteral("--day"), QStringLiteral("--average"),
           QStringLiteral("--out")},
          {QStringLiteral("--awr"), QStringLiteral("--today"), QStringLiteral("--startup")},
          {QStringLiteral("--days-ago")}}},
        {QStringLiteral("export-reports"),
         {exportReportsCommand,
          {QStringLiteral("--version"), QStringLiteral("--out")},
          {QStringLiteral("--awr"), QStringLiteral("--properties")},
          {}}},
        {QStringLiteral("import-reports"),
         {importReportsCommand, {QStringLiteral("--file")}, {QStringLiteral("--remove-existing")}, {}}},
        {QStringLiteral("property"),
         {propertyCommand,
          {QStringLiteral("--db"), QStringLiteral("--title"), QStringLiteral("--column"), QStringLiteral("--ref"),
           QStringLiteral("--threshold"), QStringLiteral("--operation"), QStringLiteral("--message")},
          {QStringLiteral("--awr"), QStringLiteral("--overview")},
          {},
          true}},
        {QStringLiteral("overview"),
         {overviewCommand,
          {QStringLiteral("--db"), QStringLiteral("--begin"), QStringLiteral("--end"), QStringLiteral("--day")},
          {QStringLiteral("--awr"), QStringLiteral("--today"), QStringLiteral("--startup")},
          {QStringLiteral("--days-ago")}}},
        {QStringLiteral("spreport"),
         {spreportCommand, {QStringLiteral("--db"), QStringLiteral("--begin"), QStringLiteral("--end"), QStringLiteral("--out")},
          {}, {}}},
        {QStringLiteral("addm"),
         {addmCommand, {QStringLiteral("--db"), QStringLiteral("--begin"), QStringLiteral("--end"), QStringLiteral("--level")}, {}, {}}},
        {QStringLiteral("awr-report"), {awrReportCommand, awrReportOptions(), {QStringLiteral("--html")}, {}}},
        {QStringLiteral("ash-report"), {ashReportCommand, awrReportOptions(), {QStringLiteral("--html")}, {}}},
        {QStringLiteral("diff-report"),
         {diffReportCommand, awrReportOptions({QStringLiteral("--db2"), QStringLiteral("--begin2"), QStringLiteral("--end2")}),
          {QStringLiteral("--html")}, {}}},
        {QStringLiteral("sql-report"), {sqlReportCommand, awrReportOptions({QStringLiteral("--sql-id")}), {QStringLiteral("--html")}, {}}},
        {QStringLiteral("explain"), {explainCommand, {QStringLiteral("--db"), QStringLiteral("--sql")}, {QStringLiteral("--awr")}, {}}},
        {QStringLiteral("services"), {servicesCommand, {}, {}, {}}},
        {QStringLiteral("service"),
         {serviceCommand,
          {QStringLiteral("--log-file"), QStringLiteral("--comment"), QStringLiteral("--set"), QStringLiteral("--db"),
           QStringLiteral("--type"), QStringLiteral("--task-id")},
          {},
          {},
          true}},
    };
    return table;
}

// Commands that log on to the schemas they name instead of the repository.
struct StandaloneSpec {
    // These commands take only their arguments, so no RepositoryAccess is built for them.
    int (*run)(const orx::cli::Arguments&);
    // There is no pairs set, so these Arguments are built from options and flags only.
    std::set<QString> options;
    std::set<QString> flags;
};

const std::map<QString, StandaloneSpec>& standaloneCommands() {
    using namespace orx::orxcli;
    static const std::map<QString, StandaloneSpec> table = {
        {QStringLiteral("copy"),
         {copyCommand,
          {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--dbid"), QStringLiteral("--inst"),
           QStringLiteral("--snaps"), QStringLiteral("--begin"), QStringLiteral("--end"), QStringLiteral("--log")},
          {QStringLiteral("--overwrite"), QStringLiteral("--remove-source"), QStringLiteral("--ignore-errors")}}},
        {QStringLiteral("export"),
         {exportCommand,
          {QStringLiteral("--from"), QStringLiteral("--dbid"), QStringLiteral("--inst"), QStringLiteral("--snaps"),
           QStringLiteral("--begin"), QStringLiteral("--end"), QStringLiteral("--out")},
          {}}},
        {QStringLiteral("import"),
         {importCommand, {QStringLiteral("--to"), QStringLiteral("--file")},
          {QStringLiteral("--overwrite"), QStringLiteral("--ignore-errors")}}},
    };
    return table;
}

// usage() prints this text on standard error, and --help prints it on standard output.
const char* const kUsage =
    "usage: orxcli [--repository USER/PASSWORD@NAME] COMMAND [OPTIONS]\n"
    "  databases                          CSV: NAME,KEY,KIND,VERSION  (KIND is STATSPACK or AWR;\n"
    "                                     a database registered for both gives two rows)\n"
    "  snapshots --db DB [--awr]          CSV: SNAP_ID,SNAP_TIME,STARTUP_TIME,SNAP_LEVEL, newest first\n"
    "                                     (times as yyyy-mm-dd hh24:mi:ss; SNAP_LEVEL empty for AWR)\n"
    "  reports --db DB [--awr]            CSV: CATEGORY,SEQ,TITLE of the database's release and kind\n"
    "  report --db DB [--awr] --title TITLE INTERVAL [--format csv|text|html|doc] [--out FILE]\n"
    "  chart --db DB [--awr] --title TITLE --column COLUMN --ref VALUE INTERVAL\n"
    "        [--average hour|weekday|month] [--out FILE]\n"
    "                                     CSV: BEGIN_SNAP,END_SNAP,END_TIME,VALUE per snapshot pair of\n"
    "                                     the report row whose first column is VALUE (empty VALUE: a gap);\n"
    "                                     with --average, BUCKET,VALUE; FILE ending .png, .jpg, .bmp,\n"
    "                                     .gif, .svg or .pdf: a picture of the chart\n"
    "  export-reports --version V [--awr] [--properties] --out FILE\n"
    "                                     the report set of release V (8.1.7 ... 11.1) as an XML\n"
    "                                     exchange file, with statistic properties when asked\n"
    "  import-reports --file FILE [--remove-existing]\n"
    "                                     reads an exchange file (its kind from the file) in one\n"
    "                                     transaction; --remove-existing first removes each set it holds\n"
    "  alerts [--db DB] [--status N|Y]    CSV: [DB,]STATISTIC_NAME,SNAPSHOT,ALERT_DATE,MESSAGE,SENT_TO,\n"
    "                                     ACKNOWLEDGED,COMMENTS,ID of the alert history, newest first,\n"
    "                                     STATSPACK and AWR; DB only without --db; N: new alerts only\n"
    "  property add --db DB [--awr] --title TITLE --column COLUMN --ref VALUE --threshold N\n"
    "        [--operation \">=\"|\"<=\"] [--message TEXT] [--overview]\n"
    "                                     stores an active statistic property of the report cell and\n"
    "                                     prints its id\n"
    "  overview --db DB [--awr] INTERVAL  CSV: CHART,SLICE,VALUE for the Response Time, Service Time and\n"
    "                                     Top 5 Waits pies (mode Total), an empty line, then\n"
    "                                     SERIES,BEGIN_SNAP,END_SNAP,VALUE per overview statistic and\n"
    "                                     snapshot pair (empty VALUE: a gap)\n"
    "  spreport --db DB --begin SNAP_ID --end SNAP_ID [--out FILE]\n"
    "                                     the STATSPACK text report of the interval, as Oracle's\n"
    "                                     spreport writes it; refused across an instance restart\n"
    "  addm --db DB --begin ID --end ID [--level BASIC|TYPICAL|ALL]\n"
    "                                     ADDM's text report of the AWR snapshot interval (level ALL\n"
    "                                     unless given); the task it runs for it is deleted afterwards\n"
    "  awr-report --db DB --begin ID --end ID [--html] [--out FILE]\n"
    "                                     the database's own AWR report of the interval\n"
    "                                     (dbms_workload_repository.awr_report_text or _html)\n"
    "  ash-report --db DB --begin ID --end ID [--html] [--out FILE]\n"
    "                                     the ASH report between the two snapshots' end times\n"
    "  diff-report --db DB --begin ID --end ID --begin2 ID --end2 ID [--db2 DB] [--html] [--out FILE]\n"
    "                                     the AWR compare report of two intervals; the second is of\n"
    "                                     DB2 (its figures in DB's AWR), else of DB\n"
    "  sql-report --db DB --begin ID --end ID --sql-id ID [--html] [--out FILE]\n"
    "                                     the AWR SQL report of one statement in the interval\n"
    "                                     (the reports use the database's AWR registration)\n"
    "  explain --db DB [--awr] --sql TEXT the statement's execution plan, explained in the database's\n"
    "                                     session: one operation a line, indented two blanks a level,\n"
    "                                     with its object, cost and cardinality\n"
    "  services                           the background service configurations as text: each service\n"
    "                                     with its databases and their tasks (Run Procedure and Inkwell\n"
    "                                     tasks with their task_id)\n"
    "  service save NAME --log-file FILE [--comment TEXT] [--set \"Caption=Value\"]...\n"
    "                                     creates or updates a service and its service-wide settings\n"
    "                                     and prints its id; a new service takes the defaults, a saved\n"
    "                                     one keeps what is not given\n"
    "  service task NAME --db DBNAME:INST --type N [--task-id ID] [--set \"Caption=Value\"]...\n"
    "                                     saves the task of type N (1 to 8) of the database; types 5 and\n"
    "                                     8 make a new task unless --task-id names one, and print its\n"
    "                                     task_id; dates as yyyy-mm-dd [hh:mi[:ss]]\n"
    "  service remove NAME                removes the service with all its tasks\n"
    "                                     (save and task: exit code 2 and the reason on standard error\n"
    "                                     when the configuration is refused)\n"
    "  copy --from USER/PASSWORD@NAME --to USER/PASSWORD@NAME --dbid N --inst N\n"
    "        (--snaps ID[,ID...] | --begin ID --end ID) [--overwrite] [--remove-source]\n"
    "        [--ignore-errors] [--log FILE]\n"
    "                                     copies the database's STATSPACK snapshots between two\n"
    "                                     STATSPACK schemas of one release (no repository needed);\n"
    "                                     exit 1 when anything asked was not done\n"
    "  export --from USER/PASSWORD@NAME --dbid N --inst N (--snaps ID[,ID...] | --begin ID --end ID)\n"
    "        --out FILE                   the STATSPACK data of those snapshots as an SPEXPORT file\n"
    "  import --to USER/PASSWORD@NAME --file FILE [--overwrite] [--ignore-errors]\n"
    "                                     loads an SPEXPORT file in one transaction; exit code 1 when\n"
    "                                     nothing, or with --ignore-errors not every row, was imported\n"
    "INTERVAL: --begin SNAP_ID --end SNAP_ID | --today | --startup | --day YYYY-MM-DD\n"
    "          | --days-ago FROM TO\n"
    "DB: the key the viewer shows (DBNAME:INSTANCE_NUMBER) or the registered connection's name\n"
    "Without --repository the repository is $ORX_REPOSITORY, else the viewer's last used saved profile.\n";

// Every path that rejects the command line ends here: the usage text goes to standard error and
// the exit code is 2.
int usage() {
    std::cerr << kUsage;
    return 2;
}

// Takes the words by value because it strips --repository and the command name from its own copy.
int run(QStringList words) {
    std::optional<QString> repository;
    // --repository is recognised only as the very first word.
    if (!words.isEmpty() && words.first() == QLatin1String("--repository")) {
        // --repository with nothing after it is a usage error with exit code 2.
        if (words.size() < 2) return usage();
        repository = words.at(1);
        // Drops the option and its value, so the first word is now the command name.
        words = words.mid(2);
    }
    // With no command at all the usage text goes to standard error with code 2, whereas --help
    // below prints it to standard output with code 0.
    if (words.isEmpty()) return usage();
    if (words.first() == QLatin1String("--help")) {
        std::cout << kUsage;
        return 0;
    }
    // Standalone names are tried before the repository table, so they never reach
    // RepositoryAccess; a --repository given before them is read and not used.
    if (const auto standalone = standaloneCommands().find(words.first()); standalone != standaloneCommands().end()) {
        const orx::cli::Arguments arguments(words.mid(1), standalone->second.options, standalone->second.flags);
        // None of these commands takes a positional word, so the first stray one becomes a
        // UsageError, which main prints along with the usage text.
        if (!arguments.positional().isEmpty()) throw orx::cli::UsageError("unexpected " + arguments.positional().first().toStdString());
        return standalone->second.run(arguments);
    }
    // takeFirst removes the name, so Arguments sees only the command's own words; an unknown name
    // prints the usage text with no message.
    const auto command = commands().find(words.takeFirst());
    if (command == commands().end()) return usage();
    const CommandSpec& spec = command->second;
    const orx::cli::Arguments arguments(words, spec.options, spec.flags, spec.pairs);
    // Only property and service accept positional words, such as "add" or "save NAME"; every other
    // command rejects the first one.
    if (!spec.takesAction && !arguments.positional().isEmpty()) throw orx::cli::UsageError("unexpected " + arguments.positional().first().toStdString());
    // Built only after the command name and its arguments have been accepted, from the
    // --repository value if one was given.
    orx::orxcli::RepositoryAccess access(repository);
    return spec.run(access, arguments);
}

// Chart pictures are drawn by the chart component, which needs an application with a GUI. Only
// those runs start one, off any screen: the others stay free of the GUI's start-up and messages.
std::unique_ptr<QCoreApplication> application(int& argc, char* argv[]) {
    // Scans the raw argv because the application type has to be chosen before any Qt application
    // exists; i + 1 < argc keeps argv[i + 1] in range. Any command's --out with a picture path
    // starts the GUI application, not only chart's.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--out") == 0 && orx::orxcli::isPicturePath(QString::fromLocal8Bit(argv[i + 1]))) {
            // offscreen is set only when the variable is unset or empty, so a platform already
            // chosen in the environment is kept.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            // argc is passed by reference because a Qt application object keeps references to argc
            // and argv for its whole lifetime.
            return std::make_unique<QApplication>(argc, argv);
        }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    // The application object is held for the whole of main, since QCoreApplication::arguments
    // below needs an instance and chart pictures need the QApplication while the command runs.
    const auto app = application(argc, argv);
    QStringList words = QCoreApplication::arguments();
    // Removes the program name, so the words start with --repository or the command.
    words.removeFirst();
    try {
        // run's value is the exit code, including 2 from usage() and 0 from --help.
        return run(words);
    } catch (const orx::cli::UsageError& error) {
        std::cerr << "orxcli: " << error.what() << '\n';
        return usage();
    } catch (const orx::db::DbError& error) {
        // The database error's message is printed as it is, without the "orxcli:" prefix.
        std::cerr << error.message().toStdString() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "orxcli: " << error.what() << '\n';
    }
    // Reached only when a DbError or another std::exception was caught, so those runs exit with
    // code 1.
    return 1;
}
