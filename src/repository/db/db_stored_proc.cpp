/*
 * Calls a stored procedure through an anonymous block. parameters() asks the session to describe
 * the procedure once, and setValue stores converted values by parameter position. execute() binds
 * each parameter positionally as P1, P2 and so on, in its described direction. It then copies the
 * output values back into the same map, where value() reads them.
 */
#include "repository/db/db_stored_proc.h"

#include "repository/db/db_error.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"

#include <QStringList>

#include <algorithm>

namespace orx::db {
namespace {

// Positional binds keep parameter names that are keywords (TYPE, DATE) out of the bind syntax.
QString bindNameOf(std::size_t index) {
    // Index 0 gives "P1".
    return QStringLiteral("P%1").arg(index + 1);
}

// Describing goes by the dictionary's names: unquoted parts upper-cased, quoted ones as written.
QString dictionaryName(const QString& name) {
    QStringList parts = name.split(QLatin1Char('.'));
    for (QString& part : parts) {
        const bool quoted = part.size() >= 2 && part.startsWith(QLatin1Char('"')) && part.endsWith(QLatin1Char('"'));
        // For example, scott."MyProc" becomes SCOTT.MyProc; a quoted part keeps its spaces and its
        // case.
        part = quoted ? part.mid(1, part.size() - 2) : part.trimmed().toUpper();
    }
    return parts.join(QLatin1Char('.'));
}

}  // namespace

DbStoredProc::DbStoredProc(DbSession& session, const QString& name, int overload)
    : session_(session), name_(name), overload_(std::max(overload, 1)) {}

const std::vector<ProcedureParameter>& DbStoredProc::parameters() {
    if (!described_) {
        parameters_ = session_.describeProcedure(dictionaryName(name_), overload_);
        // Set only after describing succeeded, so a failed describe is tried again on the next
        // call.
        described_ = true;
    }
    return parameters_;
}

int DbStoredProc::parameterIndex(const QString& parameter) {
    const auto& list = parameters();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name.compare(parameter, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    throw DbError(0, QStringLiteral("%1 has no parameter %2").arg(name_, parameter));
}

void DbStoredProc::setValue(const QString& parameter, const FieldValue& value) {
    const int index = parameterIndex(parameter);
    // parameters_ is already filled here, because parameterIndex described the procedure.
    const bool isNumber = parameters_[static_cast<std::size_t>(index)].type == FieldType::Number;
    if (value.isNull()) values_[index] = value;
    else values_[index] = isNumber ? FieldValue::number(value.asNumber()) : FieldValue::text(value.asText());
}

void DbStoredProc::execute() {
    const auto& list = parameters();
    DbStatement call(session_);
    QStringList arguments;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QString bind = bindNameOf(i);
        arguments.append(QLatin1Char(':') + bind);
        const auto found = values_.find(static_cast<int>(i));
        // A parameter without a stored value is bound as null.
        const FieldValue value = found != values_.end() ? found->second : FieldValue();
        switch (list[i].direction) {
        case BindDirection::In: call.setValue(bind, value); break;
        case BindDirection::InOut: call.setInOut(bind, value, list[i].type); break;
        case BindDirection::Out: call.setOutput(bind, list[i].type); break;
        }
    }
    const QString argumentList =
        arguments.isEmpty() ? QString() : QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
    // A procedure with parameters gives "begin pkg.proc(:P1, :P2); end;", and one without gives
    // "begin pkg.proc; end;".
    call.setSql(QStringLiteral("begin %1%2; end;").arg(name_, argumentList));
    call.execute();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].direction != BindDirection::In) values_[static_cast<int>(i)] = call.outputValue(bindNameOf(i));
}

const FieldValue& DbStoredProc::value(const QString& parameter) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name.compare(parameter, Qt::CaseInsensitive) != 0) continue;
        const auto found = values_.find(static_cast<int>(i));
        if (found != values_.end()) return found->second;
    }
    throw DbError(0, QStringLiteral("%1 has no value for parameter %2").arg(name_, parameter));
}

}  // namespace orx::db
