#pragma once

#include "reports/exchange/exchange_fields.h"
#include "repository/db/field_value.h"

#include <map>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// One element of a file as read so far: its fields by tag.
struct ExchangeRecord {
    ExchangeElement element = ExchangeElement::Report;
    std::map<QString, db::FieldValue> values;

    // A fresh record: numbers 0 (a report's SRC_ID -1, as files without it mean no source), texts
    // and dates empty.
    static ExchangeRecord empty(ExchangeElement element);
};

// Stores the record with a new identifier, linked to `parentId` (the new id of its report for a
// property, of its property for a baseline or schedule; ignored for a report), and returns the new
// identifier. Database errors throw DbError.
qint64 insertExchangeRecord(db::DbSession& repository, const ExchangeRecord& record, qint64 parentId);

}  // namespace orx::reports
