#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orx {
class PromptService;
}
namespace orx::db {
class DbSession;
class DbStatement;
}

namespace orx::reports {

// The report definition page without its widgets: one WORX_REPORTS row of a version key and kind,
// opened, edited, saved, reverted or removed. Refusals and confirmations go through the prompt
// service and write nothing; a failing statement is rolled back and its DbError reaches the
// caller with the page's content as it was.
class ReportEditor {
public:
    // The page's free-text fields; "Version" is the version key and "SQL Query" goes through
    // setSqlText, which tracks the modified flag.
    struct Fields {
        QString category;
        QString name;
        QString description;
    };

    struct Listener {
        // A save or removal changed the reports of a kind: the owner rebuilds that kind's
        // configuration tree and every report list, and forgets the report loaded into the grid
        // so that its next run reads the stored text again.
        std::function<void(bool awr)> reportsChanged;
    };

    ReportEditor(db::DbSession& repository, PromptService& prompts);
    void setListener(Listener listener) { listener_ = std::move(listener); }

    // Makes report `id` of the version key and kind current and reads its row. False when the row
    // is gone: the message has been shown and the viewer goes back to the previous page.
    bool open(qint64 id, const QString& versionKey, bool awr);

    qint64 id() const { return id_; }
    bool isNew() const { return id_ < 0; }
    const QString& versionKey() const { return versionKey_; }
    bool isAwr() const { return awr_; }
    bool isPredefined() const { return predefined_; }
    bool isModified() const { return modified_; }
    // The "Category" pick list: the categories of the version key and kind, sorted.
    const QStringList& categories() const { return categories_; }

    Fields fields;
    const QString& sqlText() const { return sql_; }
    // Every change of the editor's text, typed or pasted, marks the report modified.
    void setSqlText(const QString& text);

    // "Test Report": true when the stored report is what the page shows; otherwise the refusal has
    // been shown.
    bool testGate();
    // Each returns whether it did its work; refusals have been shown.
    bool newReport();
    bool save();
    // False only when an existing report's row is gone (the viewer goes back).
    bool revert();
    // True when the page leaves the report (removed, or new and never saved): the viewer opens the
    // report node selected in the navigation tree, if any.
    bool remove();

private:
    QStringList readCategories() const;
    bool load();
    void startNewReport();
    bool inputComplete();
    bool confirmPredefinedChange();
    void bindFields(db::DbStatement& statement) const;
    qint64 insertReport();
    void updateReport();
    void deleteReport();
    void notifyChanged();

    db::DbSession& repository_;
    PromptService& prompts_;
    Listener listener_;
    qint64 id_ = -1;
    QString versionKey_;
    bool awr_ = false;
    bool predefined_ = false;
    bool modified_ = false;
    QStringList categories_;
    QString sql_;
};

}  // namespace orx::reports
