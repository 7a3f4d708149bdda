#include "update/unzip.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "update/zip_entry_name.h"

namespace quorvex {

namespace {

// Host systems in "version made by" whose external attributes carry a Unix file type.
constexpr unsigned kUnixHost = 3;
constexpr unsigned kMacOsHost = 19;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool IsSymbolicLink(const unz_file_info64& info) {
  const unsigned host = static_cast<unsigned>(info.version >> 8);
  if (host != kUnixHost && host != kMacOsHost) return false;
  return ((info.external_fa >> 16) & S_IFMT) == S_IFLNK;
}

// Opens (creating when missing) the folder `name` inside `parent`, never through a link.
Fd OpenFolder(int parent, const std::string& name) {
  if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) return Fd();
  return Fd(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Walks `relative` ("a/b/c" or "a/b/") from `base`: the folder that holds the last
// component and that component (empty for a folder entry).
std::optional<std::pair<Fd, std::string>> OpenParent(int base, std::string_view relative) {
  Fd folder(::dup(base));
  if (!folder.Valid()) return std::nullopt;
  while (true) {
    const std::size_t slash = relative.find('/');
    if (slash == std::string_view::npos) {
      return std::make_pair(std::move(folder), std::string(relative));
    }
    Fd next = OpenFolder(folder.Get(), std::string(relative.substr(0, slash)));
    if (!next.Valid()) return std::nullopt;
    folder = std::move(next);
    relative.remove_prefix(slash + 1);
  }
}

bool WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

// Copies the current entry's data into a new file; on any failure the file is removed.
bool ExtractFile(unzFile zip, int folder, const std::string& name) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  const int fd =
      ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    unzCloseCurrentFile(zip);
    return false;
  }
  // A file left behind by an earlier run may carry other permissions.
  bool ok = ::fchmod(fd, 0600) == 0;
  std::array<char, 65536> buffer;
  while (ok) {
    const int read = unzReadCurrentFile(zip, buffer.data(), buffer.size());
    if (read <= 0) {
      ok = read == 0;
      break;
    }
    ok = WriteAll(fd, buffer.data(), static_cast<std::size_t>(read));
  }
  // Closing the entry checks its CRC.
  ok &= unzCloseCurrentFile(zip) == UNZ_OK;
  ok &= ::close(fd) == 0;
  if (!ok) ::unlinkat(folder, name.c_str(), 0);
  return ok;
}

// The path under the unpack folder that the current entry goes to ("a/b/" for a
// folder entry); none for an entry that is skipped whatever the folder holds.
std::optional<std::string> EntryPath(unzFile zip) {
  unz_file_info64 info;
  std::array<char, kMaxZipEntryNameLength + 2> name{};
  if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) !=
      UNZ_OK) {
    return std::nullopt;
  }
  if (info.size_filename > kMaxZipEntryNameLength || IsSymbolicLink(info)) return std::nullopt;
  return ZipEntryRelativePath(name.data());
}

bool ExtractEntry(unzFile zip, int base) {
  const std::optional<std::string> relative = EntryPath(zip);
  if (!relative) return false;
  auto parent = OpenParent(base, *relative);
  if (!parent) return false;
  auto& [folder, file] = *parent;
  if (file.empty()) return true;  // a folder entry: its folders now exist
  return ExtractFile(zip, folder.Get(), file);
}

// Reads the current entry's data whole; false when it is damaged (its CRC included).
bool ReadEntryData(unzFile zip, std::string& data) {
  data.clear();
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  std::array<char, 65536> buffer;
  bool ok = true;
  while (true) {
    const int read = unzReadCurrentFile(zip, buffer.data(), buffer.size());
    if (read <= 0) {
      ok = read == 0;
      break;
    }
    data.append(buffer.data(), static_cast<std::size_t>(read));
  }
  ok &= unzCloseCurrentFile(zip) == UNZ_OK;
  return ok;
}

// minizip's file functions over an archive held in memory.
struct MemoryArchive {
  std::string_view bytes;
  std::uint64_t at = 0;
};

voidpf OpenMemory(voidpf opaque, const void*, int) {
  return opaque;
}

uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* archive = static_cast<MemoryArchive*>(stream);
  const std::uint64_t left =
      archive->bytes.size() - std::min<std::uint64_t>(archive->at, archive->bytes.size());
  const std::uint64_t count = std::min<std::uint64_t>(size, left);
  if (count > 0) std::memcpy(buffer, archive->bytes.data() + archive->at, count);
  archive->at += count;
  return static_cast<uLong>(count);
}

uLong WriteMemory(voidpf, voidpf, const void*, uLong) {
  return 0;
}

ZPOS64_T TellMemory(voidpf, voidpf stream) {
  return static_cast<MemoryArchive*>(stream)->at;
}

long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* archive = static_cast<MemoryArchive*>(stream);
  std::uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
    base = archive->at;
  } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
    base = archive->bytes.size();
  } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
    return -1;
  }
  if (offset > archive->bytes.size() || base > archive->bytes.size() - offset) return -1;
  archive->at = base + offset;
  return 0;
}

int CloseMemory(voidpf, voidpf) {
  return 0;
}

int MemoryError(voidpf, voidpf) {
  return 0;
}

}  // namespace

UnzipResult Unzip(const std::filesystem::path& archive, const std::filesystem::path& folder) {
  UnzipResult result;
  unzFile zip = unzOpen64(archive.c_str());
  if (zip == nullptr) return result;
  result.opened = true;
  const Fd base(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  int status = base.Valid() ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE;
  while (status == UNZ_OK) {
    if (ExtractEntry(zip, base.Get())) {
      ++result.unpacked;
    } else {
      ++result.skipped;
    }
    status = unzGoToNextFile(zip);
  }
  unzClose(zip);
  return result;
}

UnzipResult ReadZipEntries(std::string_view archive, const ZipEntryVisitor& visit) {
  UnzipResult result;
  MemoryArchive memory{archive};
  zlib_filefunc64_def functions{OpenMemory, ReadMemory,  WriteMemory, TellMemory,
                                SeekMemory, CloseMemory, MemoryError, &memory};
  unzFile zip = unzOpen2_64("", &functions);
  if (zip == nullptr) return result;
  result.opened = true;
  std::string data;
  int status = unzGoToFirstFile(zip);
  while (status == UNZ_OK) {
    const std::optional<std::string> relative = EntryPath(zip);
    bool kept = false;
    if (relative && !relative->empty() && relative->back() == '/') {
      kept = true;
      visit(*relative, {});
    } else if (relative && ReadEntryData(zip, data)) {
      kept = true;
      visit(*relative, data);
    }
    ++(kept ? result.unpacked : result.skipped);
    status = unzGoToNextFile(zip);
  }
  unzClose(zip);
  return result;
}

}  // namespace quorvex
