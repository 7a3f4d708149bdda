#pragma once
// Authenticity of a downloaded installer: a detached Ed25519 signature (64 raw bytes,
// as "openssl pkeyutl -sign -rawin" writes them) checked against the publisher's public
// key from config.xml (the 32 raw key bytes as 64 hexadecimal digits).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvex {

inline constexpr std::size_t kPublisherKeySize = 32;
inline constexpr std::size_t kSignatureSize = 64;

using PublisherKey = std::array<uint8_t, kPublisherKeySize>;

// Exactly 64 hexadecimal digits (either case), surrounding white space allowed.
// Nothing for anything else, so a mistyped key never verifies anything.
std::optional<PublisherKey> ParsePublisherKey(std::wstring_view text);

// True only when `signature` is a valid Ed25519 signature of `message` by `key`.
bool VerifyEd25519(const PublisherKey& key, std::span<const uint8_t> message,
                   std::span<const uint8_t> signature);

}  // namespace quorvex
