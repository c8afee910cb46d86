#pragma once

#include <cstddef>
#include <cstdint>

// Entry points that feed arbitrary bytes to the code reading outside input. Each swallows only the
// errors its code is meant to raise for bad input; anything else escapes, so libFuzzer and the
// tests see it as the fault it is. Each returns 0, as libFuzzer wants.
namespace orx::fuzz {

// The bytes as a script: every statement and PL/SQL unit is parsed, and queries and DML are
// translated against a throw-away instance made once per process. OraError is expected.
int fuzzSqlText(const std::uint8_t* data, std::size_t size);
// The bytes as a script for the script splitter, which has no error of its own.
int fuzzScript(const std::uint8_t* data, std::size_t size);
// The bytes as a connection profile file, which reports damage instead of raising it.
int fuzzProfileFile(const std::uint8_t* data, std::size_t size);
// The bytes as a stored credential to decipher. CipherError is expected.
int fuzzDecipher(const std::uint8_t* data, std::size_t size);
// The bytes as a report exchange file, scanned and every value converted. UserError is expected.
int fuzzExchangeFile(const std::uint8_t* data, std::size_t size);

}  // namespace orx::fuzz
