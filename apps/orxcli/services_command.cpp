/*
 * Lists and edits the scheduling services kept in the repository, through the model the service
 * editor uses. servicesCommand prints the tree of services, databases and tasks. serviceCommand
 * loads the model, picks or creates a service or task, writes the log file and the --set values
 * into the editor rows, saves, and prints an id; remove deletes through the store. Settings go to
 * whichever node is current, so a load, select or new call must come before applySettings.
 */
#include "cli_error.h"
#include "commands.h"
#include "repository/program_folder.h"
#include "repository_access.h"
#include "service/config/service_date_text.h"
#include "service/config/services_model.h"

#include <iostream>

namespace orx::orxcli {
namespace {

using service::ServicesModel;
using Kind = ServicesModel::NodeKind;

// Dates are given as people write them, or as the day number the rows hold; anything else is
// passed on for the model to refuse.
QString dateValue(const QString& text) {
    // The formats are tried from longest to shortest: a text with minutes but no seconds fails the
    // first format and matches the second.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
                                  QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime when = QDateTime::fromString(text.trimmed(), format);
        if (when.isValid()) return service::serviceDateText(when);
    }
    // Text that matches no format is returned untrimmed, exactly as it was given.
    return text;
}

// Applies every --set "Caption=Value" to the rows the editor shows now.
void applySettings(ServicesModel& model, const cli::Arguments& arguments) {
    for (const QString& assignment : arguments.values(QStringLiteral("--set"))) {
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        // A missing '=' (index -1) and an empty caption (index 0) are both refused. Only the first
        // '=' splits the text, so the value may be empty or contain '='.
        if (equals <= 0) throw cli::UsageError("--set takes \"Caption=Value\"");
        const QString name = assignment.left(equals).trimmed();
        QString value = assignment.mid(equals + 1);
        // A value is converted as a date only when a date row has this caption, compared ignoring
        // case.
        for (const service::EditorRow& row : model.editor().rows)
            if (row.definition.kind == service::ParameterKind::Date && row.definition.name.compare(name, Qt::CaseInsensitive) == 0)
                value = dateValue(value);
        // A caption the current rows do not have makes setValue fail, which becomes a usage error
        // naming it.
        if (!model.setValue(name, value)) throw cli::UsageError("no parameter \"" + name.toStdString() + "\" here");
    }
}

// Saves what the editor holds; a refusal is the model's message on standard error and exit code 2.
int save(ServicesModel& model, RepositoryAccess& access) {
    // Exit code 2 separates a refused save from success (0).
    if (model.save()) return 0;
    std::cerr << access.prompts().lastMessage().toStdString() << '\n';
    return 2;
}

service::ServiceRow namedService(RepositoryAccess& access, const QString& name) {
    const auto found = service::ServiceStore(access.repository()).serviceNamed(name);
    if (!found) throw CliError(QStringLiteral("no service \"%1\"").arg(name));
    return *found;
}

int saveService(RepositoryAccess& access, ServicesModel& model, const QString& name, const cli::Arguments& arguments) {
    // The service is looked up by name. If it exists, that service is loaded; otherwise the model
    // loads with nothing selected and a new service is started.
    const auto existing = service::ServiceStore(access.repository()).serviceNamed(name);
    model.load(existing ? std::optional(existing->id) : std::nullopt);
    // A saved service keeps the name it was written with: the service program finds it either way.
    if (!existing) {
        model.newService();
        model.setServiceName(name);
    }
    if (const auto comment = arguments.option(QStringLiteral("--comment"))) model.setComments(*comment);
    // --log-file is required on every save, including updates to an existing service.
    model.setValue(service::parameter::kLogFile, arguments.required(QStringLiteral("--log-file")));
    applySettings(model, arguments);
    const int status = save(model, access);
    // The id printed is that of the current service, read after the save.
    if (status == 0) std::cout << model.services().at(model.current().service).row.id << '\n';
    return status;
}

// The saved task the arguments name: the database's task of a type configured once, or the Run
// Procedure or Inkwell task of --task-id. Nothing when a new task is meant.
std::optional<ServicesModel::NodeRef> savedTask(const ServicesModel& model, int service, const QString& database, int type,
                                                const std::optional<QString>& taskId) {
    // For types that allow several tasks, a saved task is found only through --task-id. For other
    // types, the first task of that type under the database is taken.
    const bool several = service::allowsSeveralTasks(static_cast<service::TaskType>(type));
    const auto& databases = model.services().at(service).databases;
    for (int d = 0; d < static_cast<int>(databases.size()); ++d) {
        // The database is compared exactly with its display text; saveTask has already adopted the
        // model's spelling.
        if (databases[d].database.displayText() != database) continue;
        for (int t = 0; t < static_cast<int>(databases[d].tasks.size()); ++t) {
            const service::TaskListing& task = databases[d].tasks[t].listing;
            // For a type that allows several tasks, with no --task-id, nothing ever matches, so a
            // new task is created.
            if (task.taskType == type && (!several || (taskId && QString::number(task.taskId) == *taskId)))
                return ServicesModel::NodeRef{Kind::Task, service, d, t};
        }
    }
    // A --task-id that matches nothing is an error rather than a request for a new task. For types
    // that allow one task, --task-id is ignored.
    if (several && taskId) throw CliError(QStringLiteral("no task %1 of type %2 for %3").arg(*taskId).arg(type).arg(database));
    return std::nullopt;
}

int saveTask(RepositoryAccess& access, ServicesModel& model, const QString& name, const cli::Arguments& arguments) {
    model.load(namedService(access, name).id);
    const int service = model.current().service;
    QString database = arguments.required(QStringLiteral("--db"));
    // A case-insensitive match takes the model's spelling; if several choices match, the last one
    // wins, and with no match the given text is kept.
    for (const QString& choice : model.databaseChoices())
        if (choice.compare(database, Qt::CaseInsensitive) == 0) database = choice;
    bool number = false;
    // Only the parse is checked here; the model decides whether the number is a valid task type.
    const int type = arguments.required(QStringLiteral("--type")).toInt(&number);
    if (!number) throw cli::UsageError("--type takes a task type number from 1 to 8");

    if (const auto saved = savedTask(model, service, database, type, arguments.option(QStringLiteral("--task-id")))) {
        // When the model refuses the selection, the prompts' last message becomes the error.
        if (!model.select(*saved)) throw CliError(access.prompts().lastMessage());
    } else {
        model.newTask();
        model.setDatabase(database);
        model.setTaskType(type);
    }
    applySettings(model, arguments);
    const int status = save(model, access);
    // Only types that allow several tasks print a task_id, because other types are found again by
    // database and type alone.
    if (status == 0 && service::allowsSeveralTasks(static_cast<service::TaskType>(type))) {
        const ServicesModel::NodeRef node = model.current();
        std::cout << model.services().at(node.service).databases.at(node.database).tasks.at(node.task).listing.taskId << '\n';
    }
    return status;
}

}  // namespace

int servicesCommand(RepositoryAccess& access, const cli::Arguments&) {
    ServicesModel model(access.repository(), access.prompts(), ProgramFolder::path());
    // Loading with no argument fills the tree with every service.
    model.load();
    for (const ServicesModel::ServiceNode& service : model.services()) {
        std::cout << service.row.name.toStdString() << " (id " << service.row.id << ")\n";
        for (const ServicesModel::DatabaseNode& database : service.databases) {
            std::cout << "  " << database.database.displayText().toStdString() << '\n';
            for (const ServicesModel::TaskNode& task : database.tasks) {
                std::cout << "    " << task.caption.toStdString();
                // The task_id is shown only for the types whose tasks are addressed by --task-id.
                if (service::allowsSeveralTasks(static_cast<service::TaskType>(task.listing.taskType)))
                    std::cout << " (task_id " << task.listing.taskId << ')';
                std::cout << '\n';
            }
        }
    }
    return 0;
}

int serviceCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const QStringList words = arguments.positional();
    // The command needs exactly an action and a service name.
    if (words.size() != 2) throw cli::UsageError("service takes save, task or remove and the service's name");
    const QString& action = words.at(0);
    const QString& name = words.at(1);
    ServicesModel model(access.repository(), access.prompts(), ProgramFolder::path());
    if (action == QLatin1String("save")) return saveService(access, model, name, arguments);
    if (action == QLatin1String("task")) return saveTask(access, model, name, arguments);
    if (action == QLatin1String("remove")) {
        // A missing service is an error from namedService, and a successful removal prints
        // nothing.
        service::ServiceStore(access.repository()).removeService(namedService(access, name).id);
        return 0;
    }
    throw cli::UsageError("service takes save, task or remove");
}

}  // namespace orx::orxcli
