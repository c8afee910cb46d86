/*
 * Imports exchange files into the repository and tells whether a file is an AWR one. The whole
 * file is read, decoded by ExchangeScanner, and its events drive an ImportRun inside one
 * transaction. A start event opens a SPREPORTS document or a fresh record, and text events fill
 * the record's fields. The text of the AWR field stores the record and remembers its new id as the
 * parent for the elements that follow. The import therefore relies on the order the writer
 * produces: a REPORT, then its STATPROPs, each followed by its BASELINEs and SCHEDs.
 */
#include "reports/exchange/report_exchange_reader.h"

#include "prompt/prompt_service.h"
#include "reports/exchange/exchange_inserts.h"
#include "reports/exchange/exchange_scanner.h"
#include "reports/exchange/exchange_values.h"
#include "repository/db/db_error.h"
#include "repository/db/db_transaction.h"
#include "repository/dependents/dependent_rows.h"

#include <QFile>

#include <algorithm>

namespace orx::reports {
namespace {

const QString kDocumentTag = QStringLiteral("SPREPORTS");

// A missing file and one that cannot be opened get different messages; the content is read all at
// once because the scanner takes the whole file.
QByteArray fileContent(const QString& fileName) {
    QFile file(fileName);
    if (!file.exists()) throw UserError(QStringLiteral("Cannot find file \"") + fileName + u'"');
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Cannot open ") + fileName + QStringLiteral(": ") + file.errorString());
    return file.readAll();
}

// Only the exact value "1" counts as AWR; "0", "true" and a missing attribute all read as not AWR.
bool documentIsAwr(const ExchangeScanner& scanner) {
    return scanner.attributes().value(QStringLiteral("Awr")) == QLatin1String("1");
}

// One import: the element being read and the new ids of the report and property that the next
// children belong to. A parent that was not stored leaves no id, so its children are refused
// rather than linked to an earlier element.
class ImportRun {
public:
    ImportRun(db::DbSession& repository, ExchangeScanner& scanner, bool awr, bool removeExisting)
        : repository_(repository), scanner_(scanner), awr_(awr), removeExisting_(removeExisting) {}

    // Database errors are rethrown with the scanner's current line, while UserErrors from refuse
    // pass straight through; either way the transaction around run is abandoned.
    int run() {
        for (auto event = scanner_.next(); event != ExchangeScanner::Event::End; event = scanner_.next()) {
            try {
                if (event == ExchangeScanner::Event::Start) start();
                if (event == ExchangeScanner::Event::Text) text();
            } catch (const db::DbError& error) {
                throw UserError(exchangeReadFailure(scanner_.line(), error.message()));
            }
        }
        return reports_;
    }

private:
    // Tags that name no element, such as SRC_ID, are left to text(). A new element replaces any
    // record still waiting for its AWR, and a REPORT clears both parent ids, so its STATPROPs
    // cannot attach to an earlier report.
    void start() {
        if (scanner_.tag() == kDocumentTag) return startDocument();
        const std::optional<ExchangeElement> element = exchangeElementOfTag(scanner_.tag());
        if (!element) return;
        if (!inDocument_) refuse(scanner_.tag() + QStringLiteral(" outside of a SPREPORTS element"));
        switch (*element) {
            case ExchangeElement::Report:
                reportId_.reset();
                propertyId_.reset();
                break;
            case ExchangeElement::Property:
                if (!reportId_) refuse(QStringLiteral("STATPROP without a stored REPORT before it"));
                propertyId_.reset();
                break;
            case ExchangeElement::Baseline:
            case ExchangeElement::Schedule:
                // A property's id is kept across its children, so every BASELINE and SCHED after
                // one STATPROP attaches to that same property.
                if (!propertyId_) refuse(scanner_.tag() + QStringLiteral(" without a stored STATPROP before it"));
                break;
        }
        record_ = ExchangeRecord::empty(*element);
    }

    void startDocument() {
        const bool awr = documentIsAwr(scanner_);
        if (awr != awr_) throw UserError(QStringLiteral("AWR attribute does not match to the import type requested."));
        // Removal happens as each document is met, so in a file of two documents each version's
        // set is removed just before that document's reports are inserted.
        if (removeExisting_)
            repository::removeReportSet(repository_, scanner_.attributes().value(QStringLiteral("Version")).toString(),
                                        awr);
        inDocument_ = true;
        reportId_.reset();
        propertyId_.reset();
        // A record left unfinished by the previous document is dropped, not stored under the new
        // one.
        record_.reset();
    }

    void text() {
        // Text outside any element, or after the element has been stored, is ignored.
        if (!record_) return;
        const std::vector<ExchangeField>& fields = exchangeFields(record_->element);
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const ExchangeField& f) { return f.tag == scanner_.tag(); });
        // Tags that are not fields of the current element are skipped, so unknown children do not
        // stop an import.
        if (field == fields.end()) return;
        const std::optional<db::FieldValue> value = exchangeValueOf(scanner_.text(), field->kind);
        if (!value) refuse(QStringLiteral("\"%1\" is not a number (%2)").arg(scanner_.text(), field->tag));
        // A repeated tag overwrites the earlier value; fields the file leaves out keep the
        // defaults from ExchangeRecord::empty.
        record_->values[field->tag] = *value;
        // An element whose AWR is missing or blank gives no text event for it, so the element is
        // never stored; its children are then refused for lack of a parent id.
        if (field->tag == QLatin1String("AWR")) store();
    }

    void store() {
        const ExchangeElement element = record_->element;
        // start() has already refused any property, baseline or schedule without a parent id, so
        // the fallback of 0 matters only for a report, whose parent is ignored.
        const qint64 parent = element == ExchangeElement::Property ? reportId_.value_or(0) : propertyId_.value_or(0);
        const qint64 id = insertExchangeRecord(repository_, *record_, parent);
        if (element == ExchangeElement::Report) {
            reportId_ = id;
            // Only reports are counted; this count is what import returns.
            ++reports_;
        }
        if (element == ExchangeElement::Property) propertyId_ = id;
        record_.reset();
    }

    [[noreturn]] void refuse(const QString& reason) const {
        throw UserError(exchangeReadFailure(scanner_.line(), reason));
    }

    db::DbSession& repository_;
    ExchangeScanner& scanner_;
    const bool awr_;
    const bool removeExisting_;
    bool inDocument_ = false;
    std::optional<ExchangeRecord> record_;
    std::optional<qint64> reportId_;
    std::optional<qint64> propertyId_;
    int reports_ = 0;
};

}  // namespace

// The scanner is built before the transaction, so a missing or unreadable file fails without
// opening one; XML errors appear later, inside run, and abandon the transaction.
int ReportExchangeReader::import(const QString& fileName, bool awr, bool removeExisting) {
    ExchangeScanner scanner(fileContent(fileName));
    int reports = 0;
    db::inTransaction(repository_,
                      [&] { reports = ImportRun(repository_, scanner, awr, removeExisting).run(); });
    return reports;
}

std::optional<bool> exchangeFileIsAwr(const QString& fileName) {
    // Stops at the first SPREPORTS start, so XML errors that come after it are not seen; an error
    // before it throws.
    ExchangeScanner scanner(fileContent(fileName));
    for (auto event = scanner.next(); event != ExchangeScanner::Event::End; event = scanner.next())
        if (event == ExchangeScanner::Event::Start && scanner.tag() == kDocumentTag) return documentIsAwr(scanner);
    return std::nullopt;
}

}  // namespace orx::reports
