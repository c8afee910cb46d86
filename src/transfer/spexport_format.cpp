/*
 * Converts between database field values and the text an SPEXPORT file carries, and maps column
 * kinds to the type names written in COL elements. On export a field type goes through
 * spexportTypeOf, then spexportValueText. On import a COL's type name goes through
 * spexportTypeOfName, its text through unescapedSpexportText, then spexportValueOf turns it back
 * into a value.
 */
#include "transfer/spexport_format.h"

#include "reports/exchange/exchange_values.h"
#include "repository/db/day_number.h"

#include <QRegularExpression>

namespace orx::transfer {
namespace {

struct TypeName {
    SpexportType type;
    const char* name;
};
constexpr TypeName kTypeNames[] = {{SpexportType::DateTime, "ftDateTime"},
                                   {SpexportType::Float, "ftFloat"},
                                   {SpexportType::VarBytes, "ftVarBytes"},
                                   {SpexportType::String, "ftString"}};

// Ten fraction digits of a day are under a hundredth of a millisecond.
constexpr int kDayNumberDecimals = 10;

// Matches only pairs of hex digits, anchored at both ends, so an odd count such as "ABC" fails and
// the empty text matches.
bool isHexText(const QString& text) {
    static const QRegularExpression hex(QStringLiteral("^(?:[0-9A-Fa-f]{2})*$"));
    return hex.match(text).hasMatch();
}

// The character an entity at `at` stands for and the entity's length; nullopt for a bare `&`.
std::optional<std::pair<QChar, qsizetype>> entityAt(const QString& text, qsizetype at) {
    static const std::pair<QLatin1StringView, QChar> named[] = {{QLatin1StringView("&amp;"), u'&'},
                                                                {QLatin1StringView("&quot;"), u'"'},
                                                                {QLatin1StringView("&lt;"), u'<'},
                                                                {QLatin1StringView("&gt;"), u'>'},
                                                                {QLatin1StringView("&apos;"), u'\''}};
    const QStringView rest = QStringView(text).mid(at);
    for (const auto& [entity, character] : named)
        if (rest.startsWith(entity)) return std::pair{character, entity.size()};
    // Decimal of up to five digits, or hexadecimal of up to four after a lower-case x. "&#65;"
    // gives 'A' with length 5, and "&#x41;" gives 'A' with length 6.
    static const QRegularExpression numeric(QStringLiteral("^&#(?:([0-9]{1,5})|x([0-9A-Fa-f]{1,4}));"));
    const QRegularExpressionMatch match = numeric.match(rest);
    if (!match.hasMatch()) return std::nullopt;
    const uint code = match.capturedLength(1) > 0 ? match.captured(1).toUInt() : match.captured(2).toUInt(nullptr, 16);
    // Zero and codes beyond one UTF-16 unit, such as "&#99999;", are not taken as entities, so
    // their text is kept literally.
    if (code == 0 || code > 0xFFFF) return std::nullopt;
    return std::pair{QChar(static_cast<char16_t>(code)), match.capturedLength(0)};
}

}  // namespace

QString spexportTypeName(SpexportType type) {
    for (const TypeName& entry : kTypeNames)
        if (entry.type == type) return QString::fromLatin1(entry.name);
    return QStringLiteral("ftString");
}

SpexportType spexportTypeOfName(const QString& name) {
    for (const TypeName& entry : kTypeNames)
        if (name == QLatin1StringView(entry.name)) return entry.type;
    return SpexportType::String;
}

SpexportType spexportTypeOf(db::FieldType fieldType) {
    switch (fieldType) {
        case db::FieldType::DateTime: return SpexportType::DateTime;
        case db::FieldType::Number: return SpexportType::Float;
        case db::FieldType::Blob: return SpexportType::VarBytes;
        // Any other field type is written as ftString.
        default: return SpexportType::String;
    }
}

QString spexportValueText(const db::FieldValue& value, SpexportType type) {
    if (value.isNull()) return {};
    switch (type) {
        case SpexportType::DateTime:
            return QString::number(db::dayNumberOf(value.asDateTime()), 'f', kDayNumberDecimals);
        case SpexportType::Float: return reports::exchangeValueText(value, reports::ExchangeValueKind::Number);
        // Upper-case hex, two digits per byte: bytes 0x0A, 0xFF become "0AFF".
        case SpexportType::VarBytes: return QString::fromLatin1(value.asBytes().toHex().toUpper());
        case SpexportType::String: return value.asText();
    }
    return {};
}

std::optional<db::FieldValue> spexportValueOf(const QString& text, SpexportType type) {
    // The empty text is null for every type, so an exported empty string also reads back as null.
    if (text.isEmpty()) return db::FieldValue{};
    switch (type) {
        case SpexportType::DateTime: return reports::exchangeValueOf(text, reports::ExchangeValueKind::Date);
        case SpexportType::Float: return reports::exchangeValueOf(text, reports::ExchangeValueKind::Number);
        case SpexportType::VarBytes: {
            // Blanks around the hex are dropped; a text of blanks only passes isHexText as zero
            // pairs and becomes null below.
            const QString hex = text.trimmed();
            if (!isHexText(hex)) return std::nullopt;
            if (hex.isEmpty()) return db::FieldValue{};
            return db::FieldValue::blob(QByteArray::fromHex(hex.toLatin1()));
        }
        case SpexportType::String: return db::FieldValue::text(text);
    }
    // Reached only for a type value outside the four enumerators.
    return std::nullopt;
}

QString unescapedSpexportText(const QString& text) {
    if (!text.contains(u'&')) return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (const auto entity = entityAt(text, i)) {
                plain += entity->first;
                // The loop's ++i adds the last step: for "a&lt;b", i goes from 1 to 4 here and
                // then to 5, the 'b'.
                i += entity->second - 1;
                continue;
            }
        }
        plain += text.at(i);
    }
    return plain;
}

}  // namespace orx::transfer
