#pragma once

#include "service/config/task_parameters.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace orx::service {

// One row of the property inspector: what it is and the text it holds (dates as service date
// text, passwords in the clear).
struct EditorRow {
    ParameterDefinition definition;
    QString value;
};

// What the checks need besides the rows: the database pick list and the repository's view of an
// interval or date expression.
struct ValidationContext {
    QStringList databaseChoices;
    std::function<bool(const QString&)> isValidExpression;
};

// The first reason a task cannot be saved, in the order the user is told: the database, the type,
// the type's own checks, then any row whose text its kind cannot hold.
std::optional<QString> taskProblem(const QString& databaseText, int taskType, const std::vector<EditorRow>& rows,
                                   const ValidationContext& context);

// The first reason the service-wide settings cannot be saved.
std::optional<QString> serviceProblem(const QString& name, const std::vector<EditorRow>& settings,
                                      const ValidationContext& context);

// The text of the row captioned `name` (compared without regard to case); empty when there is none.
QString valueOf(const std::vector<EditorRow>& rows, const QString& name);

}  // namespace orx::service
