// Secrets and digests from OpenSSL (already with us through the HTTP library): the system's
// strong random source for tokens, tickets and the days' secrets, and SHA-256 for what is kept
// of a token and for telling one recording from another.
#pragma once

#include <string>
#include <string_view>

namespace lava::server {

// `count` bytes from the strong random source, as 2 * count lowercase hex digits.
std::string RandomHex(size_t count);
// The same bytes raw.
std::string RandomBytes(size_t count);

std::string Sha256(std::string_view data);  // 32 raw bytes
std::string Sha256Hex(std::string_view data);

std::string Hex(std::string_view bytes);

}  // namespace lava::server
