#pragma once

#include "reports/exchange/exchange_fields.h"
#include "repository/db/field_value.h"

#include <QString>

#include <optional>

namespace orx::reports {

// A column's value as the file carries it, before escaping. Numbers and the day numbers of dates
// use "." as the decimal separator whatever the locale, so files read the same everywhere; a null
// is the empty text.
QString exchangeValueText(const db::FieldValue& value, ExchangeValueKind kind);

// A value read from a file: texts as they are, numbers and day numbers with "." or "," as the
// decimal separator (older files used the writer's locale). nullopt when a number is no number.
std::optional<db::FieldValue> exchangeValueOf(const QString& text, ExchangeValueKind kind);

// `&`, `"`, `<` and `>` as entities, so that any text reads back unchanged.
QString escapedExchangeText(const QString& text);

// Every line break as CR LF.
QString withCrLf(const QString& text);

}  // namespace orx::reports
