/*
 * Decides whether a task's rows or the service settings can be saved, and returns the first
 * problem's message or nothing. taskProblem checks the database and type first. It then walks the
 * checks table in order for the chosen type, applying each Rule through passes. It ends with
 * rowsProblem, which rejects any row whose text its kind cannot hold. Rows are found by caption
 * without regard to case, and ValidationContext supplies the database pick list and the expression
 * test.
 */
#include "service/config/task_validation.h"

#include "service/config/service_date_text.h"

namespace orx::service {
namespace {

enum class Rule {
    Specified,        // the row holds something its kind can use
    ValidExpression,  // the repository evaluates it
    HasAddress,       // at least one address in a ";" separated list
    DifferentFromSource,
    SpecifiedWhenYes,  // Specified, when the row `flag` holds "Y"
};

// flag names the Y/N row that switches a SpecifiedWhenYes check on; it stays empty for every other
// rule.
struct Check {
    TaskType type;
    Rule rule;
    QString parameter;
    QString message;
    QString flag = {};
};

// These must match the definition names in task_parameters.cpp apart from letter case. A misspelt
// name makes its row look absent, so that row's Specified check fails.
const QString kNextExecutionDate = QStringLiteral("Next Execution Date");
const QString kRunInterval = QStringLiteral("Run Interval Expression (like SYSDATE+1 )");
const QString kCopyInterval = QStringLiteral("Copy Interval Expression (Like SYSDATE+1 )");
const QString kTargetDatabase = QStringLiteral("Target Database");
const QString kOlderThan = QStringLiteral("Remove STATSPACK Data Older Than Expression");
const QString kStartExpression = QStringLiteral("Snapshot Interval Start Date Expression (like SYSDATE-2 )");
const QString kFinishExpression = QStringLiteral("Snapshot Interval Finish Date Expression (like SYSDATE-1 )");

// The order decides which message the user sees first. Within a type, a row's Specified check
// comes before its ValidExpression check, so an empty interval reports "not specified" before it
// reaches isValidExpression. Type 0 has no entries here; serviceProblem covers it.
const std::vector<Check>& checks() {
    using T = TaskType;
    using R = Rule;
    static const std::vector<Check> table{
        {T::StatisticAlert, R::Specified, parameter::kRefreshInterval, QStringLiteral("Refresh interval is not specified.")},
        {T::StatisticAlert, R::HasAddress, parameter::kEmailList,
         QStringLiteral("E-mail list should contain at least single e-mail address.")},
        {T::Schedule, R::Specified, QStringLiteral("Chart Picture Destination Folder"),
         QStringLiteral("Chart Picture Destination Folder is not specified.")},
        {T::Schedule, R::Specified, QStringLiteral("Chart Picture Format"), QStringLiteral("Chart Picture Format is not specified.")},
        {T::Schedule, R::Specified, parameter::kEmailList, QStringLiteral("E-Mail Address List is not specified.")},
        {T::AlertLog, R::Specified, parameter::kMonitorType, QStringLiteral("Monitor Type is not specified.")},
        {T::AlertLog, R::Specified, parameter::kAlertLogFile, QStringLiteral("Alert Log File is not specified.")},
        {T::AlertLog, R::Specified, parameter::kEmailList, QStringLiteral("E-Mail Address List is not specified.")},
        {T::CopyStatspack, R::Specified, QStringLiteral("Next Copy Date"), QStringLiteral("Next Copy Date is not specified.")},
        {T::CopyStatspack, R::Specified, kCopyInterval, QStringLiteral("Copy Interval Expression is not specified.")},
        {T::CopyStatspack, R::ValidExpression, kCopyInterval, QStringLiteral("Copy Interval Expression is not valid.")},
        {T::CopyStatspack, R::Specified, kTargetDatabase, QStringLiteral("Target Database is not specified.")},
        {T::CopyStatspack, R::DifferentFromSource, kTargetDatabase,
         QStringLiteral("Target and Source Database must be different.")},
        {T::CopyStatspack, R::Specified, QStringLiteral("What Snapshots To Copy Condition"),
         QStringLiteral("What Snapshots To Copy Condition is not specified.")},
        {T::CopyStatspack, R::SpecifiedWhenYes, QStringLiteral("Copy Log File"),
         QStringLiteral("Copy Log File is not specified."), QStringLiteral("Save Copy Log File?")},
        {T::RunProcedure, R::Specified, kNextExecutionDate, QStringLiteral("Next Execution Date is not specified.")},
        {T::RunProcedure, R::Specified, kRunInterval, QStringLiteral("Run Interval Expression is not specified.")},
        {T::RunProcedure, R::Specified, parameter::kProcedureName, QStringLiteral("Procedure Name is not specified.")},
        {T::RunProcedure, R::ValidExpression, kRunInterval, QStringLiteral("Run Interval Expression is not valid.")},
        {T::RemoveStatspack, R::Specified, kNextExecutionDate, QStringLiteral("Next Execution Date is not specified.")},
        {T::RemoveStatspack, R::Specified, kRunInterval, QStringLiteral("Run Interval Expression is not specified.")},
        {T::RemoveStatspack, R::Specified, kOlderThan,
         QStringLiteral("Remove STATSPACK Data Older Than Expression is not specified.")},
        {T::RemoveStatspack, R::ValidExpression, kRunInterval, QStringLiteral("Run Interval Expression is not valid.")},
        {T::RemoveStatspack, R::ValidExpression, kOlderThan,
         QStringLiteral("Remove STATSPACK Data Older Than Expression is not valid.")},
        {T::Awr, R::Specified, parameter::kAwrUsername, QStringLiteral("User Name is not specified.")},
        {T::Awr, R::Specified, parameter::kAwrPassword, QStringLiteral("Password is not specified.")},
        {T::Awr, R::Specified, parameter::kAwrConnectString, QStringLiteral("Database Connect String is not specified.")},
        {T::Inkwell, R::Specified, kNextExecutionDate, QStringLiteral("Inkwell Next Execution Date is not specified.")},
        {T::Inkwell, R::Specified, kRunInterval, QStringLiteral("Inkwell Run Interval Expression is not specified.")},
        {T::Inkwell, R::ValidExpression, kRunInterval, QStringLiteral("Inkwell Run Interval Expression is not valid.")},
        {T::Inkwell, R::Specified, kStartExpression,
         QStringLiteral("Inkwell Snapshot Interval Start Date Expression is not specified.")},
        {T::Inkwell, R::Specified, kFinishExpression,
         QStringLiteral("Inkwell Snapshot Interval Finish Date Expression is not specified.")},
        {T::Inkwell, R::ValidExpression, kStartExpression,
         QStringLiteral("Inkwell Snapshot Interval Start Date Expression is not valid.")},
        {T::Inkwell, R::ValidExpression, kFinishExpression,
         QStringLiteral("Inkwell Snapshot Interval Finish Date Expression is not valid.")},
        {T::Inkwell, R::Specified, QStringLiteral("Output Report Full File Name (HTML or MHT)"),
         QStringLiteral("Output HTML report file name is not specified.")},
        {T::Inkwell, R::Specified, parameter::kReportConfigurationFile,
         QStringLiteral("Report Configuration XML file name is not specified.")},
    };
    return table;
}

// Returns the first row whose caption matches. The pointer points into rows and is valid only
// while that vector is unchanged.
const EditorRow* rowNamed(const std::vector<EditorRow>& rows, const QString& name) {
    for (const EditorRow& row : rows)
        if (row.definition.name.compare(name, Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

// Whether the text is one its kind can hold; an empty text is left to the "not specified" checks.
bool holdsItsKind(const EditorRow& row, const ValidationContext& context) {
    // Surrounding spaces are ignored for every kind, so " 60 " counts as the integer 60 and " Y "
    // as "Y".
    const QString text = row.value.trimmed();
    if (text.isEmpty()) return true;
    const ParameterDefinition& definition = row.definition;
    switch (definition.kind) {
        case ParameterKind::Integer: {
            bool number = false;
            const qint64 value = text.toLongLong(&number);
            // maximum 0 means no upper bound, and the step is not tested. For Chart Picture Width
            // (minimum 100), "50" fails, "400" passes, and "4O0" fails because it is not a number.
            return number && value >= definition.minimum && (definition.maximum == 0 || value <= definition.maximum);
        }
        case ParameterKind::YesNo:
            // Case matters here, so "y" is rejected, whereas ServiceContext::taskFlag upper-cases
            // the text before comparing.
            return text == QLatin1String("Y") || text == QLatin1String("N");
        case ParameterKind::Choice:
            return definition.choices.contains(text);
        case ParameterKind::Date:
            return parseServiceDate(text).has_value();
        case ParameterKind::Database:
            return context.databaseChoices.contains(text);
        default:
            // Text, Password, Memo, FileName, Folder, DateExpression and Condition accept any text
            // here. Expressions are judged only by the ValidExpression checks.
            return true;
    }
}

// A row that is missing, blank or rejected by its kind counts as not specified, so an unparsable
// Next Execution Date gets the "not specified" message.
bool specified(const EditorRow* row, const ValidationContext& context) {
    return row && !row->value.trimmed().isEmpty() && holdsItsKind(*row, context);
}

bool passes(const Check& check, const QString& databaseText, const std::vector<EditorRow>& rows,
            const ValidationContext& context) {
    const EditorRow* row = rowNamed(rows, check.parameter);
    const QString text = row ? row->value.trimmed() : QString();
    switch (check.rule) {
        case Rule::Specified:
            return specified(row, context);
        case Rule::ValidExpression:
            // Called even for empty or absent text, so the context must carry a callable; calling
            // an empty std::function throws std::bad_function_call.
            return context.isValidExpression(text);
        case Rule::HasAddress:
            // Passes if any segment has non-space text: "; a@b;" passes, while ";;" and an empty
            // list fail. The addresses themselves are not checked.
            for (const QString& address : text.split(QLatin1Char(';')))
                if (!address.trimmed().isEmpty()) return true;
            return false;
        case Rule::DifferentFromSource:
            // Compares without regard to case against the trimmed database text, which taskProblem
            // has already required to be non-empty.
            return text.compare(databaseText.trimmed(), Qt::CaseInsensitive) != 0;
        case Rule::SpecifiedWhenYes:
            // Passes when the flag row, after trimming, is anything but "Y", and also when it is
            // absent. Otherwise the row must be specified, so Save Copy Log File? set to "Y" with
            // an empty Copy Log File fails.
            return valueOf(rows, check.flag).trimmed() != QLatin1String("Y") || specified(row, context);
    }
    return true;
}

// Runs after the type's checks, so its message names the row's own caption, such as "Timeout is
// not valid." for "abc".
std::optional<QString> rowsProblem(const std::vector<EditorRow>& rows, const ValidationContext& context) {
    for (const EditorRow& row : rows)
        if (!holdsItsKind(row, context)) return row.definition.name + QStringLiteral(" is not valid.");
    return std::nullopt;
}

}  // namespace

QString valueOf(const std::vector<EditorRow>& rows, const QString& name) {
    const EditorRow* row = rowNamed(rows, name);
    return row ? row->value : QString();
}

std::optional<QString> taskProblem(const QString& databaseText, int taskType, const std::vector<EditorRow>& rows,
                                   const ValidationContext& context) {
    // The untrimmed text is tested against the pick list with case, so a stray space or a
    // different case also gives "not selected".
    if (databaseText.trimmed().isEmpty() || !context.databaseChoices.contains(databaseText))
        return QStringLiteral("Database is not selected.");
    // Takes a plain number, so 0, the service-wide settings, is refused here.
    if (taskType < 1 || taskType > 8) return QStringLiteral("Task type is not selected.");
    for (const Check& check : checks())
        if (static_cast<int>(check.type) == taskType && !passes(check, databaseText, rows, context)) return check.message;
    return rowsProblem(rows, context);
}

std::optional<QString> serviceProblem(const QString& name, const std::vector<EditorRow>& settings,
                                      const ValidationContext& context) {
    if (name.trimmed().isEmpty()) return QStringLiteral("Service name is not specified.");
    // Only the name and Log File are required. The other settings are checked only for what their
    // kinds can hold, so an empty SMTP Server passes.
    if (valueOf(settings, parameter::kLogFile).trimmed().isEmpty()) return QStringLiteral("Log file is not specified.");
    return rowsProblem(settings, context);
}

}  // namespace orx::service
