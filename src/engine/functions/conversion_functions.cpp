/*
 * Provides Oracle's TO_CHAR, TO_NUMBER, TO_DATE, RAWTOHEX and HEXTORAW as orx_ SQLite scalar
 * functions. Dates travel as day-number doubles and are formatted or parsed by the oracle_date
 * helpers, falling back to the default date model when no model is given. Numbers go through the
 * oracle_number formatting and parsing helpers, and hex conversion maps between bytes and
 * upper-case digits.
 */
#include <cctype>
#include <vector>

#include "engine/functions/function_groups.h"
#include "engine/values/ora_error.h"
#include "engine/values/oracle_date.h"
#include "engine/values/oracle_number.h"

namespace orx::engine {
namespace {

void toCharNum(const SqlCall& call) {
    const Value n = call.number(0);
    // Without a format model the number's own text form is returned.
    call.resultText(call.has(1) ? formatNumber(n, call.text(1)) : n.asText());
}

void toCharDate(const SqlCall& call) {
    call.resultText(formatDate(call.real(0), call.has(1) ? call.text(1) : std::string(kDefaultDateFormat)));
}

void dateToText(const SqlCall& call) { call.resultText(formatDate(call.real(0), kDefaultDateFormat)); }

void toNumber(const SqlCall& call) {
    if (call.has(1))
        call.result(parseNumber(call.text(0), call.text(1)));
    else
        call.result(call.number(0));
}

void toDate(const SqlCall& call) {
    const std::string model = call.has(1) ? call.text(1) : std::string(kDefaultDateFormat);
    // The current time is passed so the parser can fill fields the text leaves out.
    sqlite3_result_double(call.context(), parseDate(call.text(0), model, call.env().now()));
}

void rawToHex(const SqlCall& call) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Blobs and text are hexed byte for byte as stored; any other value is hexed through its text
    // form.
    const bool binary = call.type(0) == SQLITE_BLOB || call.type(0) == SQLITE_TEXT;
    const std::string text = binary ? std::string(call.bytes(0)) : call.text(0);
    std::string out;
    for (unsigned char b : text) {
        // Each byte gives two digits, high nibble first: byte 0x4F gives "4F".
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    call.resultText(out);
}

int hexDigit(char c) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) throw OraError::invalidHexNumber();
    // Digits give their value and letters of either case give 10 to 15, so 'b' gives 11; any other
    // character raises an invalid-hex error.
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
}

// An odd number of digits reads as if led by a zero, as Oracle reads it.
void hexToRaw(const SqlCall& call) {
    // A blob argument is already raw and is returned unchanged.
    if (call.type(0) == SQLITE_BLOB) return sqlite3_result_value(call.context(), call.raw(0));
    std::string hex = call.text(0);
    // "ABC" becomes "0ABC", which gives bytes 0x0A and 0xBC.
    if (hex.size() % 2 != 0) hex = "0" + hex;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1])));
    call.result(Value::blob(std::move(bytes)));
}

constexpr ScalarFunction kFunctions[] = {
    {"orx_to_char_num", 1, 2, toCharNum},
    {"orx_to_char_date", 1, 2, toCharDate},
    {"orx_date_to_text", 1, 1, dateToText},
    {"orx_to_number", 1, 2, toNumber},
    // Not deterministic: fields the text leaves out default to the current year and month.
    {"orx_to_date", 1, 2, toDate, false},
    {"orx_rawtohex", 1, 1, rawToHex},
    {"orx_hextoraw", 1, 1, hexToRaw},
};

}  // namespace

std::span<const ScalarFunction> conversionFunctions() { return kFunctions; }

}  // namespace orx::engine
