#include "engine/values/ora_error.h"

#include <cstdio>

namespace orx::engine {
namespace {

std::string fullText(int code, const std::string& message) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
    return prefix + message;
}

}  // namespace

OraError::OraError(int code, const std::string& message) : std::runtime_error(fullText(code, message)), code_(code) {}

std::string OraError::message() const { return std::string(what()).substr(11); }

}  // namespace orx::engine
