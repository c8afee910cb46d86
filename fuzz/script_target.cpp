/*
 * Splits the fuzz bytes, decoded as UTF-8, into script items and discards the result.
 */
#include "fuzz_targets.h"

#include "repository/db/script_splitter.h"

namespace orx::fuzz {

int fuzzScript(const std::uint8_t* data, std::size_t size) {
    db::splitScript(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}

}  // namespace orx::fuzz
