#include "profile/profile_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <system_error>
#include <utility>

#include "app/utf8.h"
#include "db/profile_database.h"
#include "db/schema.h"
#include "profile/profile_list.h"

namespace quorvex {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

ProfileFileBytes FailedRead(ProfileFileProblem problem, int error = 0) {
  ProfileFileBytes read;
  read.result.problem = problem;
  if (error != 0) read.result.detail = FromUtf8(std::generic_category().message(error));
  return read;
}

ImportedProfile Failed(ProfileFileProblem problem) {
  return {{problem, {}}, 0, {}};
}

// Only the last item of each (layer, key code) decides, as replacing the row item by
// item would leave it; storing just those spares a search of the key table for every
// repeated item. Document order is kept.
std::vector<const KeyMappingRecord*> LastItemPerKey(const std::vector<KeyMappingRecord>& rows) {
  std::map<std::pair<int, int>, std::size_t> last;
  for (std::size_t i = 0; i < rows.size(); ++i) last[{rows[i].fn_layer, rows[i].key_code}] = i;
  std::vector<const KeyMappingRecord*> kept;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (last[{rows[i].fn_layer, rows[i].key_code}] == i) kept.push_back(&rows[i]);
  }
  return kept;
}

}  // namespace

ProfileFileBytes ReadProfileFileBytes(const std::filesystem::path& file) {
  // Non-blocking, so that a named pipe chosen by mistake cannot hang the open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return FailedRead(ProfileFileProblem::kFileMissing);
    return FailedRead(ProfileFileProblem::kReadFailed, error);
  }
  ProfileFileBytes read;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    read = FailedRead(ProfileFileProblem::kReadFailed, errno);
  } else if (!S_ISREG(status.st_mode)) {
    read = FailedRead(ProfileFileProblem::kNotAFile);
  } else if (static_cast<std::uintmax_t>(status.st_size) > kMaxProfileFileBytes) {
    read = FailedRead(ProfileFileProblem::kTooLarge);
  } else {
    // Reads until the end, or one chunk past the limit for a file that grew meanwhile.
    std::string& bytes = read.bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[kReadChunk];
    while (bytes.size() <= kMaxProfileFileBytes) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        read = FailedRead(ProfileFileProblem::kReadFailed, errno);
        break;
      }
      if (n == 0) break;
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
    if (read.result.ok() && bytes.size() > kMaxProfileFileBytes) {
      read = FailedRead(ProfileFileProblem::kTooLarge);
    }
  }
  ::close(fd);
  return read;
}

ImportedProfile StoreImportedProfile(ProfileDatabase& db, const ProfileFileContent& content,
                                     const std::vector<KeyLabel>& keys) {
  ProfileFileProblem problem = ProfileFileProblem::kDatabaseFailed;
  int id = 0;
  const bool stored = db.Atomically([&] {
    std::vector<ProfileRecord> profiles;
    const int count = db.ReadAllProfiles(profiles);
    if (count < 0) return false;
    if (count >= kProfileLimit) {
      problem = ProfileFileProblem::kLimitReached;
      return false;
    }
    ProfileRecord profile;
    profile.name = content.name;
    profile.icon_image = kProfileIconImage;
    id = db.InsertProfile(profile);
    if (id <= 0 || db.CreateInitialKeyMappings(id, keys) < 0 || !db.InsertDefaultConfig(id)) {
      return false;
    }
    for (const KeyMappingRecord* item : LastItemPerKey(content.rows)) {
      KeyMappingRecord row = *item;
      row.id = 0;
      row.profile = id;
      if (db.ReplaceKeyMapping(row) < 0) return false;
    }
    return db.SetActiveProfile(id);
  });
  if (stored) return {{}, id, content.name};
  if (problem == ProfileFileProblem::kDatabaseFailed) {
    return {{problem, FromUtf8(db.LastError())}, 0, {}};
  }
  return Failed(problem);
}

ImportedProfile ImportProfileFile(ProfileDatabase& db, const std::filesystem::path& file,
                                  const std::vector<KeyLabel>& keys) {
  const ProfileFileBytes read = ReadProfileFileBytes(file);
  if (!read.result.ok()) return {read.result, 0, {}};
  const ParsedProfileFile parsed = ParseProfileDocument(read.bytes);
  if (!parsed.result.ok()) return {parsed.result, 0, {}};
  return StoreImportedProfile(db, parsed.content, keys);
}

}  // namespace quorvex
