/*
 * Runs a bound statement that returns no rows and keeps the values its output binds received,
 * keyed by bind name, until the next execute().
 */
#include "repository/db/db_statement.h"

#include "repository/db/db_error.h"

namespace orx::db {

void DbStatement::setOutput(const QString& name, FieldType type) {
    setBind(name, {FieldValue(), type, BindDirection::Out});
}

void DbStatement::setInOut(const QString& name, const FieldValue& value, FieldType type) {
    setBind(name, {value, type, BindDirection::InOut});
}

void DbStatement::setOutputBlob(const QString& name, const QByteArray& content) {
    setBind(name, {FieldValue::blob(content), FieldType::Blob, BindDirection::Out});
}

void DbStatement::setOutputClob(const QString& name, const QString& content) {
    setBind(name, {FieldValue::clob(content), FieldType::Clob, BindDirection::Out});
}

void DbStatement::execute() {
    // Cleared first, so a failed run leaves no outputs or row count from an earlier run.
    outputs_.clear();
    rowsAffected_ = 0;
    const auto cursor = prepareBound(sql());
    cursor->execute();
    rowsAffected_ = cursor->rowsAffected();
    const QStringList used = cursor->bindNames();
    for (const auto& [key, bind] : binds()) {
        // Only output and in-out binds that the text actually uses are read back; the cursor
        // reports its names upper-cased, hence the case-insensitive match.
        if (bind.direction != BindDirection::In && used.contains(key, Qt::CaseInsensitive))
            outputs_[key] = cursor->bindValue(key);
    }
}

const FieldValue& DbStatement::outputValue(const QString& name) const {
    const auto found = outputs_.find(bindKey(name));
    if (found == outputs_.end()) throw DbError(0, QStringLiteral("'%1' is no output bind of the statement").arg(name));
    return found->second;
}

}  // namespace orx::db
