#pragma once

#include "prompt/prompt_service.h"
#include "repository/db/db_session.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orx::db {
class DbQuery;
class DbStatement;
}  // namespace orx::db

namespace orx {

// What a saved chart and a saved report have in common: a row of their table with a name, the
// time of first saving and a description, shown on a page of its own, saved, replaced and removed
// in the repository owner's session. An item not stored yet has the id -1. Refusals are shown
// through the prompts and change nothing; a database error throws DbError with Oracle's text after
// the transaction has been rolled back.
class SavedItemModel {
public:
    // The statements and words of one kind of item.
    struct Texts {
        QString noun;           // "Chart", as the messages begin
        QString pageTitle;      // "View Saved Chart"
        QString selectOne;      // the row by :id
        QString notFound;
        QStringList insertBlock;
        QStringList updateBlock;
        QString removeBlock;
    };

    SavedItemModel(db::DbSession& repository, PromptService& prompts, Texts texts);
    virtual ~SavedItemModel() = default;
    SavedItemModel(const SavedItemModel&) = delete;
    SavedItemModel& operator=(const SavedItemModel&) = delete;

    db::DbSession& repository() const { return repository_; }
    qint64 id() const { return id_; }
    bool isStored() const { return id_ >= 0; }
    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    QString description() const { return description_; }
    void setDescription(const QString& description) { description_ = description; }
    // The time of first saving; invalid for an item not stored yet.
    QDateTime saved() const { return saved_; }
    // "Added To Repository": the saving time, or "Not added yet.".
    QString addedToRepository() const;
    // "View Saved Chart \"name\"" for a stored item, the page's own title for a new one.
    QString title() const;

    // Reads the stored item; false, after "Unable to find ... information.", when the row has gone.
    bool open(qint64 id);
    // Inserts a new item (keeping the id it was given) or replaces the stored one, in one
    // transaction; false after a refusal.
    bool save();
    // After "Are you sure?": the row goes; false when nothing was removed.
    bool remove();
    // "Revert Changes": a stored item is read again; false for a new one (or one gone meanwhile),
    // which the page leaves.
    bool revert() { return isStored() && open(id_); }

protected:
    // A new, unsaved item: no id, no saving time, no description.
    void startNew(const QString& suggestedName);
    void setPageTitle(const QString& title) { texts_.pageTitle = title; }
    PromptService& prompts() const { return prompts_; }

private:
    // The large object of the row just read.
    virtual void readContent(const db::DbQuery& row) = 0;
    // Why there is nothing to save, or an empty text.
    virtual QString missingContent() const { return {}; }
    // The output LOB bind of the save blocks, carrying what is to be stored.
    virtual void bindContent(db::DbStatement& statement) const = 0;

    db::DbSession& repository_;
    PromptService& prompts_;
    Texts texts_;
    qint64 id_ = -1;
    QString name_;
    QString description_;
    QDateTime saved_;
};

}  // namespace orx
