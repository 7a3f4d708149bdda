#include "update/installer_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace quorvex {

namespace {

class OpenFile {
 public:
  explicit OpenFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)) {
    if (fd_ >= 0 && ::fstat(fd_, &status_) != 0) Close();
  }
  ~OpenFile() { Close(); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool Valid() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  const struct stat& Status() const { return status_; }
  bool IsUsersRegularFile() const {
    return S_ISREG(status_.st_mode) && status_.st_uid == ::geteuid();
  }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_;
  struct stat status_ {};
};

// The file's bytes, mapped read-only for the time of one check.
class MappedFile {
 public:
  MappedFile(int fd, std::size_t size) : size_(size) {
    if (size_ == 0) return;
    void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) data_ = static_cast<const uint8_t*>(data);
  }
  ~MappedFile() {
    if (data_ != nullptr) ::munmap(const_cast<uint8_t*>(data_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool Valid() const { return size_ == 0 || data_ != nullptr; }
  std::span<const uint8_t> Bytes() const { return {data_, data_ ? size_ : 0}; }

 private:
  std::size_t size_;
  const uint8_t* data_ = nullptr;
};

InstallerFileCheck Refused(std::string reason) {
  return {false, std::move(reason)};
}

}  // namespace

InstallerFileCheck VerifyInstallerFile(const std::filesystem::path& installer,
                                       const std::filesystem::path& signature,
                                       const PublisherKey& key) {
  const OpenFile signature_file(signature);
  if (!signature_file.Valid() || !signature_file.IsUsersRegularFile()) {
    return Refused("the package holds no signature file " + signature.filename().string());
  }
  if (signature_file.Status().st_size != static_cast<off_t>(kSignatureSize)) {
    return Refused("the signature file holds " + std::to_string(signature_file.Status().st_size) +
                   " bytes instead of " + std::to_string(kSignatureSize));
  }
  std::array<uint8_t, kSignatureSize> signature_bytes{};
  if (::pread(signature_file.Fd(), signature_bytes.data(), signature_bytes.size(), 0) !=
      static_cast<ssize_t>(signature_bytes.size())) {
    return Refused("cannot read " + signature.string() + ": " + std::strerror(errno));
  }

  const OpenFile installer_file(installer);
  if (!installer_file.Valid() || !installer_file.IsUsersRegularFile()) {
    return Refused("the installer " + installer.filename().string() + " is not a regular file");
  }
  const MappedFile bytes(installer_file.Fd(),
                         static_cast<std::size_t>(installer_file.Status().st_size));
  if (!bytes.Valid()) {
    return Refused("cannot read " + installer.string() + ": " + std::strerror(errno));
  }
  if (!VerifyEd25519(key, bytes.Bytes(), signature_bytes)) {
    return Refused("the signature does not match the installer and the publisher's key");
  }
  // The installer is executable only from here on, and only this file.
  struct stat current {};
  if (::stat(installer.c_str(), &current) != 0 ||
      current.st_ino != installer_file.Status().st_ino ||
      current.st_dev != installer_file.Status().st_dev) {
    return Refused("the installer was replaced while it was checked");
  }
  if (::fchmod(installer_file.Fd(), 0700) != 0) {
    return Refused("cannot make " + installer.string() + " executable: " + std::strerror(errno));
  }
  return {true, {}};
}

}  // namespace quorvex
