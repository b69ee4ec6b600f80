/*
 * Makes random hex strings, hashes text and passwords, and compares the results. The three
 * functions that produce bytes pass them through Hex, so callers handle only lowercase text of
 * twice the byte count. A failure of the random generator or of the key derivation throws
 * std::runtime_error, so a caller gets no unfilled buffer as a value.
 */
#include "GraphSecrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <stdexcept>
#include <vector>

namespace zarnivo::scored::secrets {

namespace {

std::string Hex(const unsigned char* data, std::size_t size) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High four bits first: the byte 0xA7 gives 'a' and then '7'.
        text.push_back(kHex[data[i] >> 4]);
        text.push_back(kHex[data[i] & 15]);
    }
    return text;
}

// A login costs a few tens of milliseconds of one core: nothing for a player, a lot for
// someone guessing passwords from a stolen database.
constexpr int kIterations = 60000;

} // namespace

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> data(bytes);
    if (RAND_bytes(data.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes");
    return Hex(data.data(), bytes);
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return Hex(digest, sizeof digest);
}

std::string PasswordHash(std::string_view password, std::string_view salt) {
    unsigned char key[32];
    // The 32 bytes asked for become 64 hex digits. Another iteration count, digest or length would
    // no longer match the hashes already stored.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kIterations, EVP_sha256(), sizeof key, key) != 1)
        throw std::runtime_error("password hash failed");
    return Hex(key, sizeof key);
}

bool SameSecret(std::string_view a, std::string_view b) {
    // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace zarnivo::scored::secrets
