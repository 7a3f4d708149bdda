#include "common/fuzz_database.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "common/fuzz_scratch.h"

namespace quorvex::fuzz {

namespace {

constexpr wchar_t kModel[] = L"fuzz";

}  // namespace

FuzzDatabase::FuzzDatabase(std::string_view name, const std::function<void(ProfileDatabase&)>& fill)
    : folder_(ScratchFolder(name)), file_(ProfileDatabase::DatabaseFile(folder_, kModel)) {
  std::filesystem::create_directories(folder_ / "db");
  if (!db_.OpenForDevice(folder_, kModel)) std::abort();
  fill(db_);
  // Closing the last connection folds the write-ahead log into the file.
  db_.CloseIfOpen();
  std::ifstream in(file_, std::ios::binary);
  pristine_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (pristine_.empty()) std::abort();
}

ProfileDatabase& FuzzDatabase::Restore() {
  db_.CloseIfOpen();
  if (!ProfileDatabase::DeleteDatabaseFile(folder_, kModel)) std::abort();
  std::ofstream(file_, std::ios::binary)
      .write(pristine_.data(), static_cast<std::streamsize>(pristine_.size()));
  if (!db_.OpenForDevice(folder_, kModel)) std::abort();
  return db_;
}

}  // namespace quorvex::fuzz
