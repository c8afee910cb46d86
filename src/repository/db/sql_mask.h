#pragma once

#include <QString>

namespace orx::db {

// The text with its comments blanked and its quoted parts ('literals', q'[literals]' and
// "identifiers", quotes included) filled with '_', newlines kept everywhere. Same length as the
// text, so positions found in the mask (a ";", a WHERE, a parenthesis) are positions in the text.
QString maskSqlText(const QString& text);

// Words of SQL code: letters, digits, '_', '$' and '#'.
bool isWordCharacter(QChar c);

}  // namespace orx::db
