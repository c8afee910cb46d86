/*
 * Stores passwords as salted PBKDF2-HMAC-SHA256 digests and checks a password against such a
 * stored text. hashPassword draws a fresh 16-byte salt, derives a 32-byte hash with the fixed
 * round count and joins scheme, rounds, salt hex and hash hex with '$'. passwordMatches splits
 * that text apart again, re-derives with the stored rounds and salt, and compares in constant
 * time, so texts made with another round count still verify.
 */
#include "engine/catalog/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace orx::engine {
namespace {

constexpr std::string_view scheme = "pbkdf2-sha256";
// Only new hashes use this count; verification reads the count stored in each text.
constexpr int iterations = 20000;
constexpr std::size_t saltBytes = 16;
constexpr std::size_t hashBytes = 32;

std::string toHex(const std::vector<unsigned char>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 0xf];
    }
    return hex;
}

std::vector<unsigned char> fromHex(std::string_view hex) {
    std::vector<unsigned char> bytes;
    if (hex.size() % 2 != 0) return bytes;
    // Two hex digits per byte, e.g. "0aff" gives {0x0a, 0xff}; a non-hex pair makes stoi throw
    // invalid_argument, which passwordMatches catches as a logic_error.
    for (std::size_t i = 0; i < hex.size(); i += 2) bytes.push_back(static_cast<unsigned char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt, int rounds) {
    std::vector<unsigned char> out(hashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()), rounds,
                          EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1)
        throw std::runtime_error("password hashing failed");
    return out;
}

std::string format(int rounds, const std::vector<unsigned char>& salt, const std::vector<unsigned char>& hash) {
    return std::string(scheme) + "$" + std::to_string(rounds) + "$" + toHex(salt) + "$" + toHex(hash);
}

}  // namespace

std::string hashPassword(std::string_view password) {
    std::vector<unsigned char> salt(saltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw std::runtime_error("no random bytes for a salt");
    return format(iterations, salt, derive(password, salt, iterations));
}

bool passwordMatches(std::string_view password, std::string_view stored) {
    std::array<std::string_view, 4> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The first three parts end at a '$'; the fourth takes the rest of the text.
        const auto end = i + 1 < parts.size() ? stored.find('$', start) : stored.size();
        if (end == std::string_view::npos) return false;
        parts[i] = stored.substr(start, end - start);
        start = end + 1;
    }
    if (parts[0] != scheme) return false;
    try {
        const int rounds = std::stoi(std::string(parts[1]));
        const auto salt = fromHex(parts[2]);
        const auto expected = fromHex(parts[3]);
        // Odd-length or empty hex decodes to an empty vector, so it fails these checks too.
        if (rounds <= 0 || salt.empty() || expected.size() != hashBytes) return false;
        const auto actual = derive(password, salt, rounds);
        return CRYPTO_memcmp(actual.data(), expected.data(), hashBytes) == 0;
    } catch (const std::logic_error&) {
        return false;
    }
}

}  // namespace orx::engine
