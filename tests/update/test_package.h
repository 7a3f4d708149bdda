#pragma once
// Update packages for tests: zip archives with any entry names (including links and
// names that try to leave the unpack folder), and a publisher key pair that signs.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;

namespace quorvex::testing {

struct ZipEntry {
  std::string name;  // stored as it stands
  std::string data;  // for a link: its target
  bool symbolic_link = false;
};

void WriteZip(const std::filesystem::path& archive, const std::vector<ZipEntry>& entries);
std::string ZipBytes(const std::vector<ZipEntry>& entries);

class TestPublisher {
 public:
  TestPublisher();
  ~TestPublisher();
  TestPublisher(const TestPublisher&) = delete;
  TestPublisher& operator=(const TestPublisher&) = delete;

  // The public key as config.xml carries it: 64 hexadecimal digits.
  std::wstring PublicKeyHex() const;
  // The 64 raw bytes of an Ed25519 signature of `message`.
  std::string Sign(std::string_view message) const;

 private:
  EVP_PKEY* key_ = nullptr;
};

}  // namespace quorvex::testing
