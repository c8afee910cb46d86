#pragma once

#include <stdexcept>
#include <string>

namespace orx::engine {

// An Oracle error: what() is the full "ORA-nnnnn: message" text callers show as it is.
class OraError : public std::runtime_error {
public:
    OraError(int code, const std::string& message);
    int code() const { return code_; }
    // The message without the "ORA-nnnnn: " prefix.
    std::string message() const;

private:
    int code_;
};

}  // namespace orx::engine
