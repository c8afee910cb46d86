/*
 * Holds the state of one WORX_REPORTS row being edited: its id (negative for a report not yet
 * saved), version key, kind, field texts, SQL and the predefined and modified flags. open reads
 * the categories and the row. save and remove write inside db::inTransaction and only afterwards
 * change the page's state and tell the listener; save also reopens the row. Every refusal is a
 * prompt message followed by an early return.
 */
#include "reports/editor/report_editor.h"

#include "reports/catalogue/report_set_loader.h"
#include "repository/dependents/dependent_rows.h"
#include "reports/navigator/report_node.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"
#include "prompt/prompt_service.h"

namespace orx::reports {
namespace {

const QString kNotSavedYet = QStringLiteral("You do not save a new report to the repository yet.");

}  // namespace

ReportEditor::ReportEditor(db::DbSession& repository, PromptService& prompts)
    : repository_(repository), prompts_(prompts) {}

bool ReportEditor::open(qint64 id, const QString& versionKey, bool awr) {
    // These are set before reading, so readCategories and load use the new report's key and kind.
    id_ = id;
    versionKey_ = versionKey;
    awr_ = awr;
    categories_ = readCategories();
    return load();
}

QStringList ReportEditor::readCategories() const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select distinct category from WORX_REPORTS where version = :ver and awr = :awr "));
    query.setText(QStringLiteral("ver"), versionKey_);
    query.setText(QStringLiteral("awr"), awrFlag(awr_));
    query.open();
    QStringList categories;
    // After the distinct rows are read, QStringList::sort orders them case-sensitively.
    for (; !query.eof(); query.next()) categories.append(query.field(0).asText());
    categories.sort();
    return categories;
}

bool ReportEditor::load() {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select * from WORX_REPORTS where id = :id"));
    query.setInteger(QStringLiteral("id"), id_);
    query.open();
    if (query.eof()) {
        prompts_.message(QStringLiteral("Cannot find information for the specified report."), PromptKind::Error);
        return false;
    }
    const ReportNode report = ReportNode::fromRow(query);
    // Loading discards any unsaved edits and clears the modified flag.
    fields = {report.category, report.title, report.description};
    sql_ = report.sql;
    predefined_ = report.predefined;
    modified_ = false;
    return true;
}

void ReportEditor::setSqlText(const QString& text) {
    // Setting the same text again does not mark the report modified.
    if (text == sql_) return;
    sql_ = text;
    modified_ = true;
}

bool ReportEditor::testGate() {
    // Only a saved report whose SQL has not changed since it was loaded or saved passes.
    if (!isNew() && !modified_) return true;
    prompts_.message(QStringLiteral("You must save the report to the repository before testing report."));
    return false;
}

bool ReportEditor::newReport() {
    // A page already on an unsaved new report refuses instead of clearing it.
    if (isNew()) {
        prompts_.message(kNotSavedYet);
        return false;
    }
    startNewReport();
    return true;
}

void ReportEditor::startNewReport() {
    // The id -1 is what isNew tests for; insertReport hands out the real one when the report is
    // saved.
    id_ = -1;
    predefined_ = false;
    modified_ = false;
    fields = {};
    sql_.clear();
}

bool ReportEditor::save() {
    if (!inputComplete() || !confirmPredefinedChange()) return false;
    // savedId goes into id_ only after the transaction returns, so a failing statement leaves the
    // page's id as it was.
    qint64 savedId = id_;
    db::inTransaction(repository_, [&] {
        if (isNew())
            savedId = insertReport();
        else
            updateReport();
    });
    id_ = savedId;
    modified_ = false;
    notifyChanged();
    // Reopening reads the stored row back and refreshes the category list, so a newly typed
    // category appears in the pick list.
    open(id_, versionKey_, awr_);
    prompts_.message(QStringLiteral("Report has been successfully saved to the repository."));
    return true;
}

bool ReportEditor::inputComplete() {
    const auto missing = [this](const QString& value, const QString& message) {
        if (!value.trimmed().isEmpty()) return false;
        prompts_.message(message);
        return true;
    };
    // The checks stop at the first blank field, so only one message is shown; text made only of
    // whitespace counts as blank.
    return !missing(fields.category, QStringLiteral("The report's category is not specified.")) &&
           !missing(fields.name, QStringLiteral("The report's name is not specified.")) &&
           !missing(sql_, QStringLiteral("The report's SQL query is not specified."));
}

bool ReportEditor::confirmPredefinedChange() {
    if (!predefined_) return true;
    return prompts_.confirm(awr_ ? QStringLiteral("Are you sure to modify standard AWR report?")
                                 : QStringLiteral("Are you sure to modify standard STATSPACK report?"));
}

// Version and kind are not bound here: an update keeps the row's version key and kind, and
// insertReport binds them itself.
void ReportEditor::bindFields(db::DbStatement& statement) const {
    statement.setText(QStringLiteral("category"), fields.category);
    statement.setText(QStringLiteral("title"), fields.name);
    statement.setText(QStringLiteral("query"), sql_.left(kQueryColumnLength));
    statement.setText(QStringLiteral("query1"), sql_.mid(kQueryColumnLength));
    statement.setText(QStringLiteral("descr"), fields.description);
}

qint64 ReportEditor::insertReport() {
    db::DbStatement insert(repository_);
    // The id comes from the same block: max(id+1) over the table, or 1 in an empty one, returned
    // through out_param. New rows get rep_id 0, src_id 0 and seq 0.
    insert.setSql(QStringList{
        QStringLiteral("Begin"), QStringLiteral(" select nvl(max(id+1),1) into :out_param from WORX_REPORTS;"),
        QStringLiteral(" Insert Into WORX_REPORTS (id,  rep_id,  src_id,  category,  version,"),
        QStringLiteral("  title,  query,  query1,  seq,  descr, awr )"),
        QStringLiteral("  Values ( :out_param, 0, 0, :category, :version,"),
        QStringLiteral("  :title, :query, :query1, 0, :descr, :awr ); end;")});
    insert.setOutput(QStringLiteral("out_param"));
    bindFields(insert);
    insert.setText(QStringLiteral("version"), versionKey_);
    insert.setText(QStringLiteral("awr"), awrFlag(awr_));
    insert.execute();
    return insert.outputValue(QStringLiteral("out_param")).asInteger();
}

void ReportEditor::updateReport() {
    db::DbStatement update(repository_);
    update.setSql(QStringList{QStringLiteral("Begin update WORX_REPORTS set "),
                              QStringLiteral(" category = :category, title = :title, query = :query, query1 = :query1, "),
                              QStringLiteral(" descr = :descr where id = :id; end;")});
    bindFields(update);
    update.setInteger(QStringLiteral("id"), id_);
    update.execute();
}

bool ReportEditor::revert() {
    modified_ = false;
    // A new report has nothing stored to go back to, so the message is shown and the call still
    // counts as done.
    if (!isNew()) return load();
    prompts_.message(kNotSavedYet);
    return true;
}

bool ReportEditor::remove() {
    if (isNew()) return true;
    if (predefined_) {
        prompts_.message(QStringLiteral("You cannot remove pre-defined report from the repository."));
        return false;
    }
    if (!prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    // The dependents are deleted before the report row in one transaction, so a failure rolls both
    // back.
    db::inTransaction(repository_, [this] {
        repository::removeReportDependents(repository_, id_);
        deleteReport();
    });
    // After removal the page holds a blank new report.
    startNewReport();
    notifyChanged();
    prompts_.message(QStringLiteral("Report has been successfully removed from the repository."));
    return true;
}

void ReportEditor::deleteReport() {
    db::DbStatement remove(repository_);
    remove.setSql(QStringLiteral("Begin Delete from WORX_REPORTS where id = :id; end;"));
    remove.setInteger(QStringLiteral("id"), id_);
    remove.execute();
}

void ReportEditor::notifyChanged() {
    // The listener is optional and is told the kind of the changed report.
    if (listener_.reportsChanged) listener_.reportsChanged(awr_);
}

}  // namespace orx::reports
