#pragma once

#include "repository/db/field_value.h"

#include <QString>

#include <map>
#include <optional>

namespace orx::orxdb {

// Variables declared with VARIABLE: binds of every later statement, kept between statements.
class ShellVariables {
public:
    struct Variable {
        db::FieldType type = db::FieldType::Text;
        db::FieldValue value;
    };

    // "name type" with type NUMBER, VARCHAR2[(n)], CHAR[(n)], DATE or CLOB; DbError otherwise.
    // Declaring a name again resets it to NULL with the new type.
    void declare(const QString& declaration);

    // Names compare without regard to case and with or without ":".
    const Variable* find(const QString& name) const;
    void assign(const QString& name, const db::FieldValue& value);

private:
    static QString keyOf(const QString& name);

    std::map<QString, Variable> variables_;
};

}  // namespace orx::orxdb
