/*
 * Wraps OpenSSL's random source and SHA-256 in functions that return strings, raw or through Hex.
 * A failure in OpenSSL throws, so no caller goes on with a buffer still full of zeros.
 */
#include "server/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace lava::server {

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(count)) != 1)
        throw std::runtime_error("the random source failed");
    return bytes;
}

std::string RandomHex(size_t count) {
    return Hex(RandomBytes(count));
}

std::string Sha256(std::string_view data) {
    std::string digest(32, '\0');
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), reinterpret_cast<unsigned char*>(digest.data()), &size,
                   EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

std::string Sha256Hex(std::string_view data) {
    return Hex(Sha256(data));
}

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        // High half first: byte 0x3f becomes "3f". The unsigned char in the loop keeps bytes over
        // 127 from giving a negative index.
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

}  // namespace lava::server
