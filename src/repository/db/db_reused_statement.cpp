/*
 * Prepares one cursor at construction and reuses it for every run. unset_ lists the named binds
 * that have had no value since the last run; execute() sends NULL for those and refills the list.
 */
#include "repository/db/db_reused_statement.h"

#include "repository/db/db_session.h"

namespace orx::db {
namespace {

QString keyOf(const QString& name) {
    return (name.startsWith(QLatin1Char(':')) ? name.mid(1) : name).toUpper();
}

}  // namespace

DbReusedStatement::DbReusedStatement(DbSession& session, const QString& sql)
    : cursor_(session.connection().prepare(sql)), bindNames_(cursor_->bindNames()), unset_(bindNames_) {}

void DbReusedStatement::setValue(const QString& name, const FieldValue& value) {
    const QString key = keyOf(name);
    // A name the statement does not use is ignored rather than treated as an error.
    if (!bindNames_.contains(key)) return;
    cursor_->setBind(key, {value, value.type()});
    unset_.removeOne(key);
}

void DbReusedStatement::execute() {
    for (const QString& name : unset_) cursor_->setBind(name, BindValue{});
    // The list is refilled before the cursor runs, so binds start unset for the next run even when
    // execute throws.
    unset_ = bindNames_;
    cursor_->execute();
}

}  // namespace orx::db
