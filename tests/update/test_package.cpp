#include "update/test_package.h"

#include <minizip/zip.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/temp_home.h"

namespace quorvex::testing {

void WriteZip(const std::filesystem::path& archive, const std::vector<ZipEntry>& entries) {
  zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) throw std::runtime_error("cannot create " + archive.string());
  for (const ZipEntry& entry : entries) {
    zip_fileinfo info{};
    // Made on Unix (host 3), so the external attributes carry the file type.
    const uLong made_by = (3u << 8) | 20u;
    const uLong mode = entry.symbolic_link ? (S_IFLNK | 0777) : (S_IFREG | 0644);
    info.external_fa = mode << 16;
    if (zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, made_by, 0, 0) != ZIP_OK ||
        zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) !=
            ZIP_OK ||
        zipCloseFileInZip(zip) != ZIP_OK) {
      zipClose(zip, nullptr);
      throw std::runtime_error("cannot write zip entry " + entry.name);
    }
  }
  zipClose(zip, nullptr);
}

std::string ZipBytes(const std::vector<ZipEntry>& entries) {
  TempDir folder;
  const std::filesystem::path archive = folder.Path() / "package.zip";
  WriteZip(archive, entries);
  return ReadFile(archive);
}

TestPublisher::TestPublisher() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
  if (key_ == nullptr) throw std::runtime_error("cannot make an Ed25519 key");
}

TestPublisher::~TestPublisher() {
  EVP_PKEY_free(key_);
}

std::wstring TestPublisher::PublicKeyHex() const {
  unsigned char raw[32];
  size_t length = sizeof raw;
  EVP_PKEY_get_raw_public_key(key_, raw, &length);
  std::wstring hex;
  for (size_t i = 0; i < length; ++i) {
    wchar_t digits[3];
    std::swprintf(digits, 3, L"%02x", raw[i]);
    hex += digits;
  }
  return hex;
}

std::string TestPublisher::Sign(std::string_view message) const {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  std::string signature(64, '\0');
  size_t length = signature.size();
  if (EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_) != 1 ||
      EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1) {
    EVP_MD_CTX_free(context);
    throw std::runtime_error("cannot sign");
  }
  EVP_MD_CTX_free(context);
  signature.resize(length);
  return signature;
}

}  // namespace quorvex::testing
