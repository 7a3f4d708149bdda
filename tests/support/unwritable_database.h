#pragma once
// Profile database files that cannot take a write, for the tests of the write-error
// contract: a read-only file and a full one. Both leave every row readable.

#include <filesystem>
#include <string>

namespace quorvex::testing {

// Makes the file read-only for this process, also when the tests run as root (who may
// write any file): besides losing its write permission, the file is marked in its header
// as written by a newer SQLite, which SQLite opens read-only. Close every connection
// first.
void MakeReadOnly(const std::filesystem::path& file);

// While the object lives, every connection opened to `file` may not grow it beyond the
// pages it has when it is opened (SQLite's max_page_count), so a write that needs a new
// page fails with "database or disk is full".
class ScopedFullDatabase {
 public:
  explicit ScopedFullDatabase(const std::filesystem::path& file);
  ~ScopedFullDatabase();
  ScopedFullDatabase(const ScopedFullDatabase&) = delete;
  ScopedFullDatabase& operator=(const ScopedFullDatabase&) = delete;
};

// The result of PRAGMA integrity_check through a connection of its own ("ok" when sound).
std::string IntegrityCheck(const std::filesystem::path& file);

}  // namespace quorvex::testing
