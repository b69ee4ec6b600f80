#pragma once
// Tokens, one-time codes and passwords of the social graph. Tokens and codes are random
// and stored only as their SHA-256; passwords as a salted PBKDF2.
#include <string>
#include <string_view>

namespace zarnivo::scored::secrets {

// `bytes` random bytes from the system's generator, as lowercase hex.
std::string RandomHex(std::size_t bytes);
std::string Sha256Hex(std::string_view text);
// PBKDF2-HMAC-SHA-256 of the password with the salt, as hex.
std::string PasswordHash(std::string_view password, std::string_view salt);
// Compares without leaking, through the time it takes, how much of the two agree.
bool SameSecret(std::string_view a, std::string_view b);

} // namespace zarnivo::scored::secrets
