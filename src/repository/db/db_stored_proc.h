#pragma once

#include "repository/db/driver.h"

#include <QString>

#include <map>
#include <vector>

namespace orx::db {

class DbSession;

// A call of a stored procedure ([schema.][package.]name) whose parameters the server describes.
// Overloads are numbered from 1 in declaration order; 0 means "none chosen" and takes the first.
class DbStoredProc {
public:
    DbStoredProc(DbSession& session, const QString& name, int overload = 0);

    const QString& name() const { return name_; }
    // Described by the server on first use; ORA-04043 when there is no such procedure.
    const std::vector<ProcedureParameter>& parameters();

    // Converted to the parameter's type (text that is no number gives ORA-01722); parameters
    // without a value are passed as NULL. Names compare without regard to case.
    void setValue(const QString& parameter, const FieldValue& value);
    void execute();
    // An output parameter's value after execute().
    const FieldValue& value(const QString& parameter) const;

private:
    int parameterIndex(const QString& parameter);

    DbSession& session_;
    QString name_;
    int overload_;
    std::vector<ProcedureParameter> parameters_;
    bool described_ = false;
    std::map<int, FieldValue> values_;
};

}  // namespace orx::db
