#include "update/installer_signature.h"

#include <openssl/evp.h>

#include <memory>

#include "app/shared_library.h"

namespace quorvex {

namespace {

// The crypto library, opened on the first check (see SharedLibrary for why).
struct CryptoLibrary {
  CryptoLibrary() : library("libcrypto.so.3") {
    complete = library.Resolve("EVP_PKEY_new_raw_public_key", new_raw_public_key) &&
               library.Resolve("EVP_PKEY_free", pkey_free) &&
               library.Resolve("EVP_MD_CTX_new", md_ctx_new) &&
               library.Resolve("EVP_MD_CTX_free", md_ctx_free) &&
               library.Resolve("EVP_DigestVerifyInit", digest_verify_init) &&
               library.Resolve("EVP_DigestVerify", digest_verify);
  }
  SharedLibrary library;
  decltype(&::EVP_PKEY_new_raw_public_key) new_raw_public_key = nullptr;
  decltype(&::EVP_PKEY_free) pkey_free = nullptr;
  decltype(&::EVP_MD_CTX_new) md_ctx_new = nullptr;
  decltype(&::EVP_MD_CTX_free) md_ctx_free = nullptr;
  decltype(&::EVP_DigestVerifyInit) digest_verify_init = nullptr;
  decltype(&::EVP_DigestVerify) digest_verify = nullptr;
  bool complete = false;
};

const CryptoLibrary& Crypto() {
  static const CryptoLibrary crypto;
  return crypto;
}

struct PkeyDeleter {
  void operator()(EVP_PKEY* key) const { Crypto().pkey_free(key); }
};
struct DigestDeleter {
  void operator()(EVP_MD_CTX* context) const { Crypto().md_ctx_free(context); }
};

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool IsSpace(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

}  // namespace

std::optional<PublisherKey> ParsePublisherKey(std::wstring_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (text.size() != 2 * kPublisherKeySize) return std::nullopt;
  PublisherKey key;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const int high = HexValue(text[2 * i]);
    const int low = HexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return key;
}

bool VerifyEd25519(const PublisherKey& key, std::span<const uint8_t> message,
                   std::span<const uint8_t> signature) {
  // Without the crypto library nothing can be shown to be signed.
  if (signature.size() != kSignatureSize || !Crypto().complete) return false;
  const std::unique_ptr<EVP_PKEY, PkeyDeleter> public_key(
      Crypto().new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
  const std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(Crypto().md_ctx_new());
  if (!public_key || !context) return false;
  if (Crypto().digest_verify_init(context.get(), nullptr, nullptr, nullptr, public_key.get()) !=
      1) {
    return false;
  }
  // Ed25519 signs the message itself, in one piece; an empty message is still signed.
  static const uint8_t kNothing = 0;
  const uint8_t* data = message.empty() ? &kNothing : message.data();
  return Crypto().digest_verify(context.get(), signature.data(), signature.size(), data,
                                message.size()) == 1;
}

}  // namespace quorvex
