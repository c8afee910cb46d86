/*
 * Specialises the saved-item model for HTML reports stored as text in a CLOB column of
 * orx_saved_reps. The model holds a file path, which the page displays, and the decoded text,
 * which saving binds and exporting writes. Loading a file and opening a stored row both set the
 * two. A null text means no report, so each path that yields a report sets a non-null text, even
 * an empty one.
 */
#include "viewer/saved/saved_report_model.h"

#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "viewer/saved/working_files.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace orx {

namespace {

// The blocks match the chart ones, but they return an empty CLOB into :Report.
SavedItemModel::Texts reportTexts() {
    return {
        .noun = QStringLiteral("Report"),
        .pageTitle = QString::fromLatin1(SavedReportModel::kPageTitle),
        .selectOne = QStringLiteral("select * from orx_saved_reps Where id = :id"),
        .notFound = QStringLiteral("Unable to find report information."),
        .insertBlock = {QStringLiteral("Begin"),
                        QStringLiteral(" select nvl(max(id+1),1) into :out_param from orx_saved_reps;"),
                        QStringLiteral(" insert into orx_saved_reps (id, name, saved, report, descr)"),
                        QStringLiteral(" values (:out_param, :name, :saved, EMPTY_CLOB() , :descr);"), QString(),
                        QStringLiteral(" update orx_saved_reps Set Report = EMPTY_CLOB() Where Id = :out_param"),
                        QStringLiteral(" Returning Report Into :Report;"), QStringLiteral("end;")},
        .updateBlock = {QStringLiteral("Begin"), QStringLiteral(" update orx_saved_reps Set name = :name, "),
                        QStringLiteral(" Report = EMPTY_CLOB(),"), QStringLiteral(" Descr = :descr"),
                        QStringLiteral(" Where Id = :Id"), QStringLiteral(" Returning Report Into :Report;"),
                        QStringLiteral("end;")},
        .removeBlock = QStringLiteral("Begin Delete From orx_saved_reps Where Id = :Id; End;"),
    };
}

}  // namespace

QString readHtmlFile(const QByteArray& bytes) {
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    // When no usable decoder comes back for the declared encoding, the bytes are read as UTF-8.
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    // An empty file is still a document, unlike no file at all.
    if (text.isNull()) text = QLatin1String("");
    return text;
}

SavedReportModel::SavedReportModel(db::DbSession& repository, PromptService& prompts)
    : SavedItemModel(repository, prompts, reportTexts()) {}

bool SavedReportModel::showUnsaved(const QString& file, const QString& pageTitle, const QString& suggestedName) {
    // The file is loaded first, so a missing file leaves the current id, name and title unchanged.
    if (!loadFile(file)) return false;
    startNew(suggestedName);
    // The title is set after startNew, which leaves the title alone.
    setPageTitle(pageTitle);
    return true;
}

bool SavedReportModel::loadFile(const QString& path) {
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        prompts().message(QStringLiteral("Cannot find target report file to display - ") + QDir::toNativeSeparators(path),
                          PromptKind::Error);
        return false;
    }
    html_ = readHtmlFile(source.readAll());
    // file_ changes only on success, so refresh after a failed load reads the earlier file again.
    file_ = path;
    return true;
}

void SavedReportModel::exportTo(const QString& path) const {
    if (!hasReport()) {
        prompts().message(QStringLiteral("Internal error. Unable to save."), PromptKind::Error);
        return;
    }
    // The export is always written as UTF-8, whatever encoding the source file declared.
    rewriteFile(path, html_.toUtf8());
}

void SavedReportModel::readContent(const db::DbQuery& row) {
    const QString path = workingFilePath(QStringLiteral("saved_rep.html"));
    const QString text = row.field(QStringLiteral("report")).asText();
    // The stored text is written to a working file as UTF-8, so the page has a file to display.
    rewriteFile(path, text.toUtf8());
    file_ = path;
    // A null column value becomes an empty, non-null text, so an opened row always counts as
    // having a report.
    html_ = text.isNull() ? QLatin1String("") : text;
    // The default title is restored, since an unsaved report may have been shown under another
    // title.
    setPageTitle(QString::fromLatin1(kPageTitle));
}

QString SavedReportModel::missingContent() const {
    return hasReport() ? QString() : QStringLiteral("There is no report to save.");
}

void SavedReportModel::bindContent(db::DbStatement& statement) const {
    statement.setOutputClob(QStringLiteral("Report"), html_);
}

}  // namespace orx
