/*
 * Writes report exchange files from the repository. A file is the XML declaration followed by one
 * SPREPORTS document per version key. Each document holds REPORT elements whose field children
 * follow the exchangeFields order and, on request, their STATPROP elements with nested BASELINE
 * and SCHED elements. All the text is built in memory as UTF-8 with CR LF line ends and handed to
 * writeExportFile at the end. exportVersions groups reports by the version keys the caller lists;
 * exportReports groups them by the document version of each chosen report.
 */
#include "reports/exchange/report_exchange_writer.h"

#include "prompt/prompt_service.h"
#include "reports/exchange/exchange_fields.h"
#include "reports/exchange/exchange_values.h"
#include "reports/grid/export_file.h"
#include "repository/db/db_query.h"

#include <QFile>

#include <map>

namespace orx::reports {
namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QByteArray kDeclaration = QByteArrayLiteral("<?xml version=\"1.0\"?>\r\n");

// How far each level of a document is indented.
constexpr int kReportChildIndent = 2;
// The indent of a STATPROP's own fields and of its BASELINE and SCHED tags; the fields of those
// children sit at the inner indent.
constexpr int kPropertyChildIndent = 5;
constexpr int kInnerChildIndent = 8;

// Encodes as UTF-8, which is the scanner's first choice when reading.
QByteArray line(int indent, const QString& text) { return QByteArray(indent, ' ') + text.toUtf8() + kLineEnd; }

// A value ends with a line break, so its closing tag starts the next line; an empty value stays
// on one line.
QByteArray valueElement(int indent, const QString& tag, const QString& value) {
    const QString open = u'<' + tag + u'>';
    const QString close = QStringLiteral("</") + tag + u'>';
    // An empty value, null included, becomes an empty element; the scanner gives no text for it,
    // so on import the field keeps its default.
    if (value.isEmpty()) return line(indent, open + close);
    // The line break after the value is the one the scanner removes again. For "a<b" under QUERY
    // at indent 2 this writes "  <QUERY>a&lt;b", CR LF, "</QUERY>", CR LF.
    return QByteArray(indent, ' ') + (open + withCrLf(escapedExchangeText(value))).toUtf8() + kLineEnd +
           close.toUtf8() + kLineEnd;
}

// The fields of the current row of `row`, in file order.
QByteArray fieldElements(const db::DbQuery& row, ExchangeElement element, int indent) {
    QByteArray text;
    // Every field is written in table order, so AWR is always the last child, which is what the
    // reader needs before it stores the element.
    for (const ExchangeField& field : exchangeFields(element))
        text += valueElement(indent, field.tag, exchangeValueText(row.field(field.tag), field.kind));
    return text;
}

// Every row of `sql` with :id bound, written as `element` elements.
QByteArray childElements(db::DbSession& repository, const QString& sql, qint64 parentId, ExchangeElement element) {
    db::DbQuery rows(repository);
    rows.setSql(sql);
    // Both child queries bind the parent property's id as :id.
    rows.setInteger(QStringLiteral("id"), parentId);
    rows.open();
    QByteArray text;
    const QString tag = exchangeTag(element);
    for (; !rows.eof(); rows.next()) {
        text += line(kPropertyChildIndent, u'<' + tag + u'>');
        text += fieldElements(rows, element, kInnerChildIndent);
        text += line(kPropertyChildIndent, QStringLiteral("</") + tag + u'>');
    }
    return text;
}

// Awr is written as "1" or "0", which is what documentIsAwr tests; the version key is escaped
// because it sits inside a double-quoted attribute.
QByteArray documentStart(const QString& versionKey, bool awr) {
    return line(0, QStringLiteral("<SPREPORTS Version=\"%1\" Awr=\"%2\">")
                       .arg(escapedExchangeText(versionKey), awr ? QStringLiteral("1") : QStringLiteral("0")));
}

const QByteArray kDocumentEnd = QByteArrayLiteral("</SPREPORTS>\r\n");

}  // namespace

QByteArray ReportExchangeWriter::reportElement(const db::DbQuery& report, bool withProperties) {
    // The id column is not among the written fields; it is read here only to select the report's
    // properties.
    const qint64 reportId = report.field(QStringLiteral("id")).asInteger();
    // Each report starts after a blank line.
    QByteArray text = kLineEnd + line(0, QStringLiteral("<REPORT>"));
    text += fieldElements(report, ExchangeElement::Report, kReportChildIndent);
    if (withProperties) {
        db::DbQuery properties(repository_);
        properties.setSql(QStringLiteral("select * from orx_alert_def where rep_id = :id"));
        properties.setInteger(QStringLiteral("id"), reportId);
        properties.open();
        // A property's baselines and schedules follow its fields inside the STATPROP, so on import
        // the property's AWR has already stored it before they start.
        for (; !properties.eof(); properties.next()) {
            const qint64 propertyId = properties.field(QStringLiteral("id")).asInteger();
            text += line(kReportChildIndent, QStringLiteral("<STATPROP>"));
            text += fieldElements(properties, ExchangeElement::Property, kPropertyChildIndent);
            text += childElements(repository_, QStringLiteral("select * from orx_baselines where stat_id = :id"),
                                  propertyId, ExchangeElement::Baseline);
            text += childElements(repository_, QStringLiteral("select * from orx_sched where stat_id = :id"),
                                  propertyId, ExchangeElement::Schedule);
            text += line(kReportChildIndent, QStringLiteral("</STATPROP>"));
        }
    }
    text += line(0, QStringLiteral("</REPORT>"));
    return text;
}

QByteArray ReportExchangeWriter::versionDocument(const QString& versionKey, bool awr, bool withProperties) {
    db::DbQuery reports(repository_);
    // The awr column is compared against "Y" or "N", not against the "1"/"0" used in the file.
    reports.setSql(QStringLiteral("select * from worx_reports Where version = :ver and awr = :awr order by id asc"));
    reports.setText(QStringLiteral("ver"), versionKey);
    reports.setText(QStringLiteral("awr"), awr ? QStringLiteral("Y") : QStringLiteral("N"));
    reports.open();
    // A version with no reports gives no document at all, not an empty SPREPORTS element.
    if (reports.eof()) return {};
    QByteArray document = documentStart(versionKey, awr);
    for (; !reports.eof(); reports.next())
        document += reportElement(reports, withProperties);
    return document + kLineEnd + kDocumentEnd;
}

int ReportExchangeWriter::exportVersions(const QString& fileName, const std::vector<ExchangeVersion>& versions,
                                          bool withProperties) {
    QFile::remove(fileName);
    QByteArray content = kDeclaration;
    int documents = 0;
    for (const ExchangeVersion& version : versions) {
        const QByteArray document = versionDocument(version.versionKey, version.awr, withProperties);
        // A version with no reports only produces a message, so the returned count covers just the
        // documents written; a file with none still gets the declaration.
        if (document.isEmpty())
            prompts_.message(QStringLiteral("There are no reports to export for version \"") + version.versionKey +
                             u'"');
        else
            ++documents;
        content += document;
    }
    writeExportFile(fileName, content);
    prompts_.message(QStringLiteral("Reports have been successfully exported to the ") + fileName +
                     QStringLiteral(" file."));
    return documents;
}

void ReportExchangeWriter::exportReports(const QString& fileName, const std::vector<qint64>& reportIds, bool awr,
                                         bool withProperties) {
    // A std::map keeps its keys sorted, so documents come out in version-key order whatever the
    // order of reportIds, while reports within one document keep the order they were given in.
    std::map<int, QByteArray> documents;  // by position in the version order
    for (const qint64 id : reportIds) {
        db::DbQuery report(repository_);
        report.setSql(QStringLiteral("select * from worx_reports Where id = :id"));
        report.setInteger(QStringLiteral("id"), id);
        report.open();
        // Ids that match no row are skipped without a message.
        if (report.eof()) continue;
        // A report whose version is not a key goes under the last key: a "12.1" report lands in
        // the "11.1." document.
        const QString key = exchangeDocumentVersion(report.field(QStringLiteral("version")).asText());
        // exchangeDocumentVersion always returns a listed key, so indexOf finds a real position
        // here.
        documents[static_cast<int>(exchangeVersionKeys().indexOf(key))] += reportElement(report, withProperties);
    }
    QByteArray content = kDeclaration;
    for (const auto& [position, reports] : documents)
        content += documentStart(exchangeVersionKeys().at(position), awr) + reports + kDocumentEnd;
    writeExportFile(fileName, content);
}

}  // namespace orx::reports
