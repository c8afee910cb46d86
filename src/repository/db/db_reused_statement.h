#pragma once

#include "repository/db/driver.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace orx::db {

class DbSession;

// A statement prepared once and run many times with new binds: the row inserts of a transfer,
// where re-preparing per row would cost more than the row itself. Bind names compare without
// regard to case; a bind the text names but nobody set since the last execute goes as NULL.
class DbReusedStatement {
public:
    DbReusedStatement(DbSession& session, const QString& sql);

    void setValue(const QString& name, const FieldValue& value);
    // Errors throw DbError with the server's message; the binds are cleared either way.
    void execute();

private:
    std::unique_ptr<DriverCursor> cursor_;
    // The bind names the text uses, upper-cased.
    QStringList bindNames_;
    QStringList unset_;
};

}  // namespace orx::db
