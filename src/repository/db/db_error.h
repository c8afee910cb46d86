#pragma once

#include <QString>

#include <stdexcept>

namespace orx::db {

// The one error type of the session layer. Server errors carry Oracle's code and show as
// "ORA-nnnnn: message"; the layer's own errors (an unknown field, a file that cannot be written)
// have code 0 and show their text as it is.
class DbError : public std::runtime_error {
public:
    DbError(int code, const QString& text);

    int code() const { return code_; }
    // The full text callers show, "ORA-nnnnn: message" for server errors.
    QString message() const { return QString::fromUtf8(what()); }

private:
    int code_;
};

}  // namespace orx::db
