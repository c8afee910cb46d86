/*
 * Implements the open, save and remove flow shared by stored items. The subclass supplies the SQL
 * and the wording through Texts, and the large-object content through readContent, missingContent
 * and bindContent. save picks the insert or the update block by whether the model has an id, and
 * changes id_ and saved_ only after the transaction has run.
 */
#include "viewer/saved/saved_item_model.h"

#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"

namespace orx {

namespace {

// Oracle's DATE keeps whole seconds: the time shown is the one read back.
QDateTime nowInSeconds() {
    const QDateTime now = QDateTime::currentDateTime();
    // For example, 10:00:00.750 becomes 10:00:00.000.
    return now.addMSecs(-now.time().msec());
}

}  // namespace

SavedItemModel::SavedItemModel(db::DbSession& repository, PromptService& prompts, Texts texts)
    : repository_(repository), prompts_(prompts), texts_(std::move(texts)) {}

QString SavedItemModel::addedToRepository() const {
    return isStored() ? saved_.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QStringLiteral("Not added yet.");
}

QString SavedItemModel::title() const {
    return isStored() ? texts_.pageTitle + QStringLiteral(" \"") + name_ + u'"' : texts_.pageTitle;
}

void SavedItemModel::startNew(const QString& suggestedName) {
    // -1 is what isStored treats as not stored.
    id_ = -1;
    name_ = suggestedName;
    description_.clear();
    saved_ = {};
}

bool SavedItemModel::open(qint64 id) {
    db::DbQuery query(repository_);
    query.setSql(texts_.selectOne);
    query.setInteger(QStringLiteral("id"), id);
    query.open();
    if (query.eof()) {
        prompts_.message(texts_.notFound, PromptKind::Warning);
        return false;
    }
    // readContent runs before any field is copied, so if it throws, the model keeps its previous
    // id, name and time.
    readContent(query);
    id_ = id;
    name_ = query.field(QStringLiteral("name")).asText();
    saved_ = query.field(QStringLiteral("saved")).asDateTime();
    description_ = query.field(QStringLiteral("descr")).asText();
    return true;
}

bool SavedItemModel::save() {
    if (const QString missing = missingContent(); !missing.isEmpty()) {
        prompts_.message(missing, PromptKind::Warning);
        return false;
    }
    if (name_.trimmed().isEmpty()) {
        prompts_.message(QStringLiteral("Name field is not specified."), PromptKind::Warning);
        return false;
    }
    db::DbStatement statement(repository_);
    // A stored item keeps its first saving time; only a new item takes the current time, bound as
    // :saved, which only the insert block uses.
    const QDateTime savedAt = isStored() ? saved_ : nowInSeconds();
    if (isStored()) {
        statement.setSql(texts_.updateBlock);
        statement.setInteger(QStringLiteral("Id"), id_);
    } else {
        statement.setSql(texts_.insertBlock);
        // :out_param is an output bind: the insert block computes the new id into it, and it is
        // read back after execution.
        statement.setOutput(QStringLiteral("out_param"));
        statement.setDateTime(QStringLiteral("saved"), savedAt);
    }
    statement.setText(QStringLiteral("name"), name_);
    statement.setText(QStringLiteral("descr"), description_);
    bindContent(statement);
    db::inTransaction(repository_, [&] { statement.execute(); });
    // For a new item isStored is still false here, because id_ is set only now; if execute throws,
    // id_ stays -1 and the item stays new.
    if (!isStored()) id_ = statement.outputValue(QStringLiteral("out_param")).asInteger();
    saved_ = savedAt;
    prompts_.message(texts_.noun + QStringLiteral(" has been successfully saved to the repository."));
    return true;
}

bool SavedItemModel::remove() {
    if (!isStored() || !prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    db::DbStatement statement(repository_);
    statement.setSql(texts_.removeBlock);
    statement.setInteger(QStringLiteral("Id"), id_);
    db::inTransaction(repository_, [&] { statement.execute(); });
    // The model becomes unstored but keeps its name, description and content, so saving again
    // inserts a new row.
    id_ = -1;
    saved_ = {};
    prompts_.message(texts_.noun + QStringLiteral(" has been successfully removed from the repository."));
    return true;
}

}  // namespace orx
