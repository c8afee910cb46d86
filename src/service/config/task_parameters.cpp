/*
 * Holds the catalogue of editable parameters for the service-wide settings (type 0) and the task
 * types 1 to 8, and works out the text each editor row starts with. allParameters lists every
 * definition once, in editor order. parametersOf groups that list by type on its first call and
 * then hands out references to the grouped vectors. defaultValueOf picks a row's starting text
 * from its kind, from two Inkwell file names built under the program folder, or from the
 * fixedDefaults table, which is keyed by the type's integer value and the row name.
 */
#include "service/config/task_parameters.h"

#include "service/config/service_date_text.h"

#include <QDir>

#include <map>

namespace orx::service {
namespace {

using K = ParameterKind;
using T = TaskType;

// Shared by the Run Procedure, Remove STATSPACK and Inkwell definitions and by the keys in
// fixedDefaults, so those rows all carry exactly this name; task_validation.cpp spells the same
// names again to find the rows.
const QString kNextExecutionDate = QStringLiteral("Next Execution Date");
const QString kRunInterval = QStringLiteral("Run Interval Expression (like SYSDATE+1 )");

// Built anew on each call; parametersOf calls it once and moves the entries out. The trailing
// integer fields are minimum, maximum and step, so {..., K::Integer, {}, 1, 0, 5} means at least
// 1, no upper bound (maximum 0), step 5. kRefreshInterval appears under three types, and
// fixedDefaults tells those rows apart by pairing the name with the type.
std::vector<ParameterDefinition> allParameters() {
    // Choice rows accept only these exact texts, because holdsItsKind in task_validation.cpp
    // compares them with case, so "gif" is rejected.
    const QStringList pictureFormats{QStringLiteral("GIF"), QStringLiteral("BMP"), QStringLiteral("WMF"),
                                     QStringLiteral("JPG"), QStringLiteral("PCX"), QStringLiteral("EMF")};
    const QStringList themes{QStringLiteral("Simple"),   QStringLiteral("MS Excel"),    QStringLiteral("Classic"),
                             QStringLiteral("Business"), QStringLiteral("Web"),         QStringLiteral("Windows XP"),
                             QStringLiteral("Blues")};
    // Chart Picture Width needs at least 100 and Height at least 50, both with step 50, and their
    // fixed defaults of 400 and 300 lie inside those ranges. Timeout is the only definition with
    // an upper bound, 1000000.
    return {
        {T::General, parameter::kSmtpServer, K::Text},
        {T::General, parameter::kUserName, K::Text},
        {T::General, parameter::kUserPassword, K::Password},
        {T::General, parameter::kUserEmailAddress, K::Text},
        {T::General, parameter::kEmailFromName, K::Text},
        {T::General, parameter::kTimeout, K::Integer, {}, 1, 1000000},
        {T::General, parameter::kLogFile, K::FileName},
        {T::General, parameter::kRequireTls, K::YesNo},
        {T::StatisticAlert, parameter::kRefreshInterval, K::Integer, {}, 1, 0, 5},
        {T::StatisticAlert, parameter::kEmailList, K::Memo},
        {T::StatisticAlert, parameter::kStoreAlerts, K::YesNo},
        {T::StatisticAlert, parameter::kSendEmailAlerts, K::YesNo},
        {T::Schedule, parameter::kRefreshInterval, K::Integer, {}, 1},
        {T::Schedule, QStringLiteral("Chart Picture Destination Folder"), K::Folder},
        {T::Schedule, QStringLiteral("Store To File System?"), K::YesNo},
        {T::Schedule, QStringLiteral("Store To Database Repository?"), K::YesNo},
        {T::Schedule, QStringLiteral("Show Snapshot Timestamp?"), K::YesNo},
        {T::Schedule, QStringLiteral("Chart Picture Format"), K::Choice, pictureFormats},
        {T::Schedule, QStringLiteral("Series Show Marks?"), K::YesNo},
        {T::Schedule, QStringLiteral("Chart 3D?"), K::YesNo},
        {T::Schedule, QStringLiteral("Chart Picture Width"), K::Integer, {}, 100, 0, 50},
        {T::Schedule, QStringLiteral("Chart Picture Height"), K::Integer, {}, 50, 0, 50},
        {T::Schedule, QStringLiteral("Send Chart By E-Mail?"), K::YesNo},
        {T::Schedule, parameter::kEmailList, K::Text},
        {T::Schedule, QStringLiteral("Add Timestamp To Chart Filenames?"), K::YesNo},
        {T::AlertLog, parameter::kRefreshInterval, K::Integer, {}, 1},
        {T::AlertLog, parameter::kMonitorType, K::Choice, {kMonitorAllMessages, kMonitorOraErrors}},
        {T::AlertLog, parameter::kAlertLogFile, K::FileName},
        {T::AlertLog, parameter::kEmailList, K::Text},
        {T::CopyStatspack, QStringLiteral("Next Copy Date"), K::Date},
        {T::CopyStatspack, QStringLiteral("Copy Interval Expression (Like SYSDATE+1 )"), K::DateExpression},
        {T::CopyStatspack, QStringLiteral("Target Database"), K::Database},
        {T::CopyStatspack, QStringLiteral("What Snapshots To Copy Condition"), K::Condition},
        {T::CopyStatspack, QStringLiteral("Remove Source Snapshots?"), K::YesNo},
        {T::CopyStatspack, QStringLiteral("Ignore Copy Errors?"), K::YesNo},
        {T::CopyStatspack, QStringLiteral("Save Copy Log File?"), K::YesNo},
        {T::CopyStatspack, QStringLiteral("Copy Log File"), K::FileName},
        {T::RunProcedure, kNextExecutionDate, K::Date},
        {T::RunProcedure, kRunInterval, K::DateExpression},
        {T::RunProcedure, parameter::kProcedureName, K::Text},
        {T::RemoveStatspack, kNextExecutionDate, K::Date},
        {T::RemoveStatspack, kRunInterval, K::DateExpression},
        {T::RemoveStatspack, QStringLiteral("Remove STATSPACK Data Older Than Expression"), K::DateExpression},
        {T::Awr, parameter::kAwrUsername, K::Text},
        {T::Awr, parameter::kAwrPassword, K::Password},
        {T::Awr, parameter::kAwrConnectString, K::Text},
        {T::Inkwell, kNextExecutionDate, K::Date},
        {T::Inkwell, kRunInterval, K::DateExpression},
        {T::Inkwell, QStringLiteral("Snapshot Interval Start Date Expression (like SYSDATE-2 )"), K::DateExpression},
        {T::Inkwell, QStringLiteral("Snapshot Interval Finish Date Expression (like SYSDATE-1 )"), K::DateExpression},
        {T::Inkwell, QStringLiteral("Output Report Full File Name (HTML or MHT)"), K::FileName},
        {T::Inkwell, QStringLiteral("Add Timestamp To Output Report Names?"), K::YesNo},
        {T::Inkwell, parameter::kReportConfigurationFile, K::FileName},
        {T::Inkwell, QStringLiteral("Chart Theme"), K::Choice, themes},
    };
}

// Defaults that are not derived from the kind, by (type, name).
const std::map<std::pair<int, QString>, QString>& fixedDefaults() {
    // Keys use static_cast<int>(TaskType) and the exact row name, so a key that differs from the
    // definition's name by even one character is never found. A YesNo entry here also stops
    // defaultValueOf from forcing "N". For example, Schedule's "Store To File System?" starts as
    // "Y".
    static const std::map<std::pair<int, QString>, QString> defaults{
        {{0, parameter::kSmtpServer}, QStringLiteral("127.0.0.1")},
        {{0, parameter::kUserName}, QStringLiteral("Username")},
        {{0, parameter::kUserEmailAddress}, kPlaceholderAddress},
        {{0, parameter::kEmailFromName}, QStringLiteral("Orrery Enterprise Service")},
        {{0, parameter::kTimeout}, QStringLiteral("10")},
        {{0, parameter::kRequireTls}, QStringLiteral("N")},
        {{1, parameter::kRefreshInterval}, QStringLiteral("60")},
        {{1, parameter::kEmailList}, kPlaceholderAddress},
        {{1, parameter::kStoreAlerts}, QStringLiteral("Y")},
        {{1, parameter::kSendEmailAlerts}, QStringLiteral("Y")},
        {{2, parameter::kRefreshInterval}, QStringLiteral("2")},
        {{2, QStringLiteral("Store To File System?")}, QStringLiteral("Y")},
        {{2, QStringLiteral("Store To Database Repository?")}, QStringLiteral("Y")},
        {{2, QStringLiteral("Chart Picture Format")}, QStringLiteral("GIF")},
        {{2, QStringLiteral("Chart Picture Width")}, QStringLiteral("400")},
        {{2, QStringLiteral("Chart Picture Height")}, QStringLiteral("300")},
        {{2, parameter::kEmailList}, kPlaceholderAddress},
        {{3, parameter::kRefreshInterval}, QStringLiteral("10")},
        {{3, parameter::kMonitorType}, kMonitorOraErrors},
        {{3, parameter::kEmailList}, kPlaceholderAddress},
        {{4, QStringLiteral("Copy Interval Expression (Like SYSDATE+1 )")}, QStringLiteral("SYSDATE+1")},
        {{4, QStringLiteral("What Snapshots To Copy Condition")}, QStringLiteral("TRUNC(snap_time) =  TRUNC(SYSDATE) - 1")},
        {{4, QStringLiteral("Ignore Copy Errors?")}, QStringLiteral("Y")},
        {{5, kRunInterval}, QStringLiteral("SYSDATE+1")},
        {{6, kRunInterval}, QStringLiteral("SYSDATE+1")},
        {{6, QStringLiteral("Remove STATSPACK Data Older Than Expression")}, QStringLiteral("SYSDATE - 30")},
        {{8, kRunInterval}, QStringLiteral("SYSDATE + 1")},
        {{8, QStringLiteral("Snapshot Interval Start Date Expression (like SYSDATE-2 )")}, QStringLiteral("SYSDATE - 2")},
        {{8, QStringLiteral("Snapshot Interval Finish Date Expression (like SYSDATE-1 )")}, QStringLiteral("SYSDATE - 1")},
        {{8, QStringLiteral("Add Timestamp To Output Report Names?")}, QStringLiteral("Y")},
        {{8, QStringLiteral("Chart Theme")}, QStringLiteral("Windows XP")},
    };
    return defaults;
}

}  // namespace

// Type 0 is tested before the range because the caption list holds only types 1 to 8. The index is
// taskType minus one, so 5 gives index 4, "Run Procedure Task".
QString taskTypeCaption(int taskType) {
    if (taskType == 0) return QStringLiteral("General Settings");
    if (taskType < 1 || taskType > 8) return QStringLiteral("Unknown Task");
    return taskTypeCaptions().at(taskType - 1);
}

// Builds a new list on every call, including each lookup made by taskTypeCaption. Its order must
// follow the TaskType values 1 to 8.
QStringList taskTypeCaptions() {
    return {QStringLiteral("Statistic Alert Task"), QStringLiteral("Schedule Task"),
            QStringLiteral("Alert Log Task"),       QStringLiteral("Copy STATSPACK Data Task"),
            QStringLiteral("Run Procedure Task"),   QStringLiteral("Remove STATSPACK Data"),
            QStringLiteral("AWR Task"),             QStringLiteral("Inkwell Task")};
}

// ServiceContext::taskParameter adds a task_id condition to its query only for these two types.
bool allowsSeveralTasks(TaskType type) { return type == TaskType::RunProcedure || type == TaskType::Inkwell; }

const std::vector<ParameterDefinition>& parametersOf(TaskType type) {
    // Built on the first call only. The range-for keeps the temporary list alive while each
    // definition is moved out of it, and push_back keeps each type's rows in their listed order.
    static const std::map<TaskType, std::vector<ParameterDefinition>> byType = [] {
        std::map<TaskType, std::vector<ParameterDefinition>> grouped;
        for (ParameterDefinition& definition : allParameters()) grouped[definition.type].push_back(std::move(definition));
        return grouped;
    }();
    // Returned for a TaskType value with no entries, such as one cast from a number outside 0 to
    // 8. This way callers get a reference that lives until program exit, as byType does.
    static const std::vector<ParameterDefinition> none;
    const auto found = byType.find(type);
    return found == byType.end() ? none : found->second;
}

// The order of the tests matters. A Date row always gets tomorrow, whatever fixedDefaults holds. A
// YesNo row without a fixed default gets "N", while one that has an entry falls through to the
// table lookup. With now on the 10th, Next Execution Date becomes service date text for the 11th.
// Rows with no entry, such as Log File or Procedure Name, get a null QString.
QString defaultValueOf(const ParameterDefinition& definition, const QDateTime& now, const QString& programFolder) {
    if (definition.kind == ParameterKind::Date) return serviceDateText(now.addDays(1));
    if (definition.kind == ParameterKind::YesNo && !fixedDefaults().contains({static_cast<int>(definition.type), definition.name}))
        return QStringLiteral("N");
    if (definition.type == TaskType::Inkwell && definition.name == QStringLiteral("Output Report Full File Name (HTML or MHT)"))
        return QDir(programFolder).filePath(QStringLiteral("report.html"));
    if (definition.type == TaskType::Inkwell && definition.name == parameter::kReportConfigurationFile)
        return QDir(programFolder).filePath(QStringLiteral("report.xml"));
    const auto found = fixedDefaults().find({static_cast<int>(definition.type), definition.name});
    return found == fixedDefaults().end() ? QString() : found->second;
}

}  // namespace orx::service
