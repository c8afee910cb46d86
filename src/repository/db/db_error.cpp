/*
 * Formats the error text once, in the constructor.
 */
#include "repository/db/db_error.h"

namespace orx::db {
namespace {

QString fullText(int code, const QString& text) {
    if (code <= 0) return text;
    // Pads the code to five digits: code 942 with text "x" gives "ORA-00942: x".
    return QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text);
}

}  // namespace

DbError::DbError(int code, const QString& text)
    : std::runtime_error(fullText(code, text).toStdString()), code_(code) {}

}  // namespace orx::db
