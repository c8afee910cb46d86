#pragma once

#include <string>
#include <string_view>

namespace orx::engine {

// Passwords are kept only as PBKDF2-HMAC-SHA256 with a random salt per hash, in the text form
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
std::string hashPassword(std::string_view password);
// Constant-time comparison; a malformed stored text never matches.
bool passwordMatches(std::string_view password, std::string_view stored);

}  // namespace orx::engine
