/*
 * Describes how report exchange files are laid out. For each of the four element kinds it gives
 * the child tags, in the order they are written, and what kind of value each tag holds. It also
 * gives the element tag names and the version keys that group documents. The field tables are
 * function-local statics, built on the first call and handed out by reference, so the writer, the
 * reader and ExchangeRecord::empty all share one order. exchangeElementOfTag reverses exchangeTag
 * by trying each kind in turn, and exchangeDocumentVersion maps any version onto one of the fixed
 * keys.
 */
#include "reports/exchange/exchange_fields.h"

namespace orx::reports {
namespace {

using enum ExchangeValueKind;

// Keeps the order of the literal list, which is the order the tags are written in; the tags are
// plain ASCII, so converting them from Latin-1 leaves them unchanged.
std::vector<ExchangeField> fields(std::initializer_list<std::pair<const char*, ExchangeValueKind>> list) {
    std::vector<ExchangeField> result;
    for (const auto& [tag, kind] : list) result.push_back({QString::fromLatin1(tag), kind});
    return result;
}

}  // namespace

const std::vector<ExchangeField>& exchangeFields(ExchangeElement element) {
    // Each table lives for the rest of the run, so callers may keep the returned reference; every
    // table ends with AWR, the tag whose arrival makes the reader store the element.
    static const std::vector<ExchangeField> report =
        fields({{"SRC_ID", Number}, {"CATEGORY", Text}, {"VERSION", Text}, {"TITLE", Text}, {"QUERY", Text},
                {"QUERY1", Text}, {"SEQ", Number}, {"DESCR", Text}, {"AWR", Text}});
    static const std::vector<ExchangeField> property =
        fields({{"DBID", Number}, {"INST_NUM", Number}, {"FLD_NUM", Number}, {"REF_FIELD", Text},
                {"REF_VAL", Text}, {"STAT_NAME", Text}, {"THRESHOLD", Number}, {"OPERATION", Text},
                {"ACTIVE", Text}, {"QUERY", Text}, {"MESSAGE", Text}, {"COLOR", Text}, {"SERTYPE", Number},
                {"QUERY1", Text}, {"SNAP_ID", Number}, {"OVERVIEW", Text}, {"AWR", Text}});
    static const std::vector<ExchangeField> baseline =
        fields({{"NAME", Text}, {"START_ID", Number}, {"END_ID", Number}, {"COMMENTS", Text}, {"AWR", Text}});
    static const std::vector<ExchangeField> schedule =
        fields({{"NEXT_DATE", Date}, {"INTERVAL", Text}, {"ACTIVE", Text}, {"KIND", Number},
                {"WEEKDAYS", Text}, {"FROM_TM", Date}, {"TO_TM", Date}, {"WEEKCNT", Number},
                {"DAYCNT", Number}, {"STEP", Number}, {"PRINTER", Text}, {"PRINT_ACTIVE", Text},
                {"FILE_NAME", Text}, {"SAVE_FILE", Text}, {"AWR", Text}});
    switch (element) {
        case ExchangeElement::Report: return report;
        case ExchangeElement::Property: return property;
        case ExchangeElement::Baseline: return baseline;
        case ExchangeElement::Schedule: return schedule;
    }
    // Reached only for a value outside the four enumerators; it returns a valid table instead of
    // falling off the end.
    return report;
}

QString exchangeTag(ExchangeElement element) {
    switch (element) {
        case ExchangeElement::Report: return QStringLiteral("REPORT");
        case ExchangeElement::Property: return QStringLiteral("STATPROP");
        case ExchangeElement::Baseline: return QStringLiteral("BASELINE");
        case ExchangeElement::Schedule: return QStringLiteral("SCHED");
    }
    return {};
}

std::optional<ExchangeElement> exchangeElementOfTag(const QString& tag) {
    // Tries the four kinds one after another and compares case-sensitively, so "report" gives
    // nullopt, which the reader treats as a tag to skip.
    for (const ExchangeElement element : {ExchangeElement::Report, ExchangeElement::Property,
                                          ExchangeElement::Baseline, ExchangeElement::Schedule})
        if (exchangeTag(element) == tag) return element;
    return std::nullopt;
}

const QStringList& exchangeVersionKeys() {
    // Keys are compared as whole strings, so a version must equal a key exactly to get its own
    // document.
    static const QStringList keys = {QStringLiteral("8.1.7"), QStringLiteral("9.0.1"), QStringLiteral("9.2.0"),
                                     QStringLiteral("10.1."), QStringLiteral("10.2."), QStringLiteral("11.1.")};
    return keys;
}

QString exchangeDocumentVersion(const QString& version) {
    // Only an exact match is kept: "9.2.0" stays as it is, while "9.2" or an empty version goes to
    // the last key, "11.1.".
    return exchangeVersionKeys().contains(version) ? version : exchangeVersionKeys().last();
}

}  // namespace orx::reports
