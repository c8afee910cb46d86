#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orx::reports {

// The elements of an exchange file that stand for one repository row each.
enum class ExchangeElement { Report, Property, Baseline, Schedule };

enum class ExchangeValueKind { Number, Text, Date };

// One child of an element: the tag is the column's name in capitals.
struct ExchangeField {
    QString tag;
    ExchangeValueKind kind;
};

// The children of an element in the order they are written; AWR is always the last, as the reader
// stores an element when its AWR arrives.
const std::vector<ExchangeField>& exchangeFields(ExchangeElement element);

// "REPORT", "STATPROP", "BASELINE", "SCHED".
QString exchangeTag(ExchangeElement element);
std::optional<ExchangeElement> exchangeElementOfTag(const QString& tag);

// The version keys of the documents, in the order documents follow each other in a file.
const QStringList& exchangeVersionKeys();
// The document a report of `version` is filed under: its own key, "11.1." for any other value.
QString exchangeDocumentVersion(const QString& version);

}  // namespace orx::reports
