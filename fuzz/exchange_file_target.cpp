/*
 * Scans the fuzz bytes as a report exchange file and converts the content of every text event, so
 * the scanner and the value conversions both see arbitrary input; only UserError is caught, and
 * any other exception escapes to the fuzzer.
 */
#include "fuzz_targets.h"

#include "prompt/prompt_service.h"
#include "reports/exchange/exchange_scanner.h"
#include "reports/exchange/exchange_values.h"

#include <QByteArray>

namespace orx::fuzz {

int fuzzExchangeFile(const std::uint8_t* data, std::size_t size) {
    using reports::ExchangeScanner;
    ExchangeScanner scanner(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    try {
        for (auto event = scanner.next(); event != ExchangeScanner::Event::End; event = scanner.next()) {
            if (event != ExchangeScanner::Event::Text) continue;
            // Each text is tried as all three kinds, so every conversion routine sees every
            // scanned text, fitting or not.
            for (const auto kind : {reports::ExchangeValueKind::Number, reports::ExchangeValueKind::Text,
                                    reports::ExchangeValueKind::Date})
                reports::exchangeValueOf(scanner.text(), kind);
        }
    } catch (const UserError&) {
        // A malformed file is refused with the line where reading stopped.
    }
    return 0;
}

}  // namespace orx::fuzz
