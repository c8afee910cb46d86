#pragma once

#include "repository/db/db_command.h"

namespace orx::db {

// A statement that returns no rows, usually an anonymous PL/SQL block. Output binds are read back
// after execute(): a number (a new identifier chosen inside the block) or any value. Output LOB
// binds carry the content the caller wants stored: the block returns the LOB of a row through the
// bind ("insert ... returning chart into :Chart") and that content is written into it.
class DbStatement : public DbCommand {
public:
    using DbCommand::DbCommand;

    void setOutput(const QString& name, FieldType type = FieldType::Number);
    // Passes `value` in and reads the bind back like an output.
    void setInOut(const QString& name, const FieldValue& value, FieldType type);
    void setOutputBlob(const QString& name, const QByteArray& content);
    void setOutputClob(const QString& name, const QString& content);

    // Errors throw DbError with the server's message.
    void execute();
    qint64 rowsAffected() const { return rowsAffected_; }

    // The value an output bind received; DbError for a name that is no output bind.
    const FieldValue& outputValue(const QString& name) const;
    double outputNumber(const QString& name) const { return outputValue(name).asNumber(); }

private:
    std::map<QString, FieldValue> outputs_;
    qint64 rowsAffected_ = 0;
};

}  // namespace orx::db
