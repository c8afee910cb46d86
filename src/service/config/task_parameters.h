#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace orx::service {

// What ORX_SERVICE_PARAMS.task_type holds: 0 for the service-wide settings, 1 to 8 for the tasks
// of one monitored database, in the order of the editor's "Task Type" list.
enum class TaskType : int {
    General = 0,
    StatisticAlert = 1,
    Schedule = 2,
    AlertLog = 3,
    CopyStatspack = 4,
    RunProcedure = 5,
    RemoveStatspack = 6,
    Awr = 7,
    Inkwell = 8,
};

// The caption of a task type in lists and tree nodes; "Unknown Task" for a number outside 1 to 8
// and "General Settings" for 0.
QString taskTypeCaption(int taskType);
// The editor's "Task Type" list: the captions of types 1 to 8 in order.
QStringList taskTypeCaptions();
// Run Procedure and Inkwell tasks may be configured several times per database (told apart by
// task_id); every other type at most once per database and service.
bool allowsSeveralTasks(TaskType type);

enum class ParameterKind {
    Text,
    Password,        // shown masked; the task-7 password is stored enciphered
    Integer,
    YesNo,           // "Y" or "N"
    Memo,
    FileName,
    Folder,
    Choice,          // one of `choices`
    Date,            // stored as day-number text (service_date_text.h)
    DateExpression,  // an Oracle date expression, checked before saving
    Condition,       // an SQL condition on STATSPACK snapshots
    Database,        // a database display text, "db_name:inst_num"
};

struct ParameterDefinition {
    TaskType type;
    QString name;  // the editor row's caption and ORX_SERVICE_PARAMS.param_name
    ParameterKind kind;
    QStringList choices = {};
    int minimum = 0;  // integers
    int maximum = 0;  // integers; 0 for no upper bound
    int step = 1;     // integers
};

// The parameters of one task type in editor order (type 0: the service-wide settings).
const std::vector<ParameterDefinition>& parametersOf(TaskType type);

// What the editor fills in when the type (or a new service) is chosen. Dates are returned as
// service date text for `now` plus one day; Inkwell file names are in `programFolder`.
QString defaultValueOf(const ParameterDefinition& definition, const QDateTime& now, const QString& programFolder);

// The parameter names the service and the editor both look up.
namespace parameter {
inline const QString kSmtpServer = QStringLiteral("SMTP Server");
inline const QString kUserName = QStringLiteral("User Name");
inline const QString kUserPassword = QStringLiteral("User Password");
inline const QString kUserEmailAddress = QStringLiteral("User E-Mail Address");
inline const QString kEmailFromName = QStringLiteral("E-Mail From Name");
inline const QString kTimeout = QStringLiteral("Timeout");
inline const QString kLogFile = QStringLiteral("Log File");
inline const QString kRequireTls = QStringLiteral("Require Secure Connection (STARTTLS)?");
inline const QString kRefreshInterval = QStringLiteral("Refresh Interval (minutes)");
inline const QString kEmailList = QStringLiteral("E-Mail Address List (separate e-mails with ; )");
inline const QString kStoreAlerts = QStringLiteral("Store Alerts In Repository?");
inline const QString kSendEmailAlerts = QStringLiteral("Send E-Mail Alerts?");
inline const QString kMonitorType = QStringLiteral("Monitor Type");
inline const QString kAlertLogFile = QStringLiteral("Alert Log File");
inline const QString kAwrUsername = QStringLiteral("Username");
inline const QString kAwrPassword = QStringLiteral("Password");
inline const QString kAwrConnectString = QStringLiteral("Database Connect String");
inline const QString kProcedureName = QStringLiteral("Procedure Name");
inline const QString kReportConfigurationFile = QStringLiteral("Report Configuration XML File");
}  // namespace parameter

inline const QString kMonitorAllMessages = QStringLiteral("All Messages");
inline const QString kMonitorOraErrors = QStringLiteral("ORA Errors");
// The e-mail lists' default until an administrator puts real addresses in.
inline const QString kPlaceholderAddress = QStringLiteral("dba@example.com");

}  // namespace orx::service
