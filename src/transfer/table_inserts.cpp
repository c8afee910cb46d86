/*
 * Inserts rows read from an SPEXPORT file into one target table through PL/SQL insert blocks built
 * from each row's own column names. The constructor learns the target's columns. Each insert finds
 * or builds a prepared statement for the row's column list, binds the kept fields by name and
 * executes it. Columns the target lacks are skipped and queued once for takeMissingColumns.
 */
#include "transfer/table_inserts.h"

#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_reused_statement.h"

#include <QRegularExpression>

namespace orx::transfer {
namespace {

bool isPlainIdentifier(const QString& name) {
    // Letters, digits, _, $ and #, starting with a letter, up to 128 characters: only such names
    // are put into SQL text.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,127}$"));
    return identifier.match(name).hasMatch();
}

db::FieldValue boundValue(const SpexportField& field) {
    if (const std::optional<db::FieldValue> value = spexportValueOf(field.value, field.type)) return *value;
    // A value that cannot be parsed is raised as a DbError, so callers handle it like a failure
    // reported by the server.
    if (field.type == SpexportType::VarBytes) throw db::DbError(1465, QStringLiteral("invalid hex number"));
    throw db::DbError(1722, QStringLiteral("invalid number"));
}

}  // namespace

struct TableInserts::Statement {
    std::unique_ptr<db::DbReusedStatement> statement;
    QString text;
    std::vector<bool> kept;  // per field of the row: the target has the column
};

QString plainTableName(const QString& name) {
    return isPlainIdentifier(name) ? name.toUpper() : QString();
}

TableInserts::TableInserts(db::DbSession& target, const QString& table) : target_(target), table_(plainTableName(table)) {
    if (table_.isEmpty()) throw db::DbError(942, QStringLiteral("table or view does not exist"));
    db::DbQuery query(target);
    query.setSql(QStringLiteral("Select * From ") + table_ + QStringLiteral(" where rownum <= 2"));
    query.open();
    for (const QString& column : query.fieldNames())
        if (isPlainIdentifier(column)) columns_.insert(column.toUpper());
}

TableInserts::~TableInserts() = default;

void TableInserts::insert(const std::vector<SpexportField>& row) {
    Statement& insert = statementFor(row);
    // Stored before binding, so the statement text is at hand when binding or executing throws.
    statementText_ = insert.text;
    for (std::size_t i = 0; i < row.size(); ++i)
        if (insert.kept[i]) insert.statement->setValue(row[i].name, boundValue(row[i]));
    insert.statement->execute();
}

TableInserts::Statement& TableInserts::statementFor(const std::vector<SpexportField>& row) {
    QString key;
    // The key is the ordered, upper-cased name list, e.g. "DBID,SNAP_ID,"; rows listing the same
    // columns in the same order share one statement.
    for (const SpexportField& field : row) key += field.name.toUpper() + u',';
    auto found = statements_.find(key);
    if (found != statements_.end()) return *found->second;

    auto made = std::make_unique<Statement>();
    QStringList names;
    for (const SpexportField& field : row) {
        const QString name = field.name.toUpper();
        // A repeated name binds only its first field; a name the target lacks is skipped and added
        // to missing_ once per table.
        const bool kept = columns_.contains(name) && !names.contains(name);
        made->kept.push_back(kept);
        if (kept) names.append(name);
        else if (!columns_.contains(name) && !missing_.contains(name)) {
            missing_.insert(name);
            newlyMissing_.append(name);
        }
    }
    if (names.isEmpty()) throw db::DbError(0, QStringLiteral("The row has no column of table \"%1\"").arg(table_));
    QStringList binds;
    for (const QString& name : names) binds.append(u':' + name);
    made->text = QStringList{QStringLiteral("Begin"),
                             QStringLiteral(" Insert Into ") + table_ + u'(' + names.join(u',') + u')',
                             QStringLiteral(" Values (") + binds.join(u',') + QStringLiteral(");"), QStringLiteral("end;")}
                     .join(u'\n');
    made->statement = std::make_unique<db::DbReusedStatement>(target_, made->text);
    return *statements_.emplace(key, std::move(made)).first->second;
}

QStringList TableInserts::takeMissingColumns() {
    return std::exchange(newlyMissing_, {});
}

}  // namespace orx::transfer
