#pragma once
// A private home for one test: a fresh temporary folder with HOME and the XDG
// variables pointing into it, restored when the object goes away.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace quorvex::testing {

// Sets (or, with nullopt, unsets) an environment variable for the object's life.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path ConfigHome() const { return root_ / "config"; }
  std::filesystem::path DataHome() const { return root_ / "data"; }
  std::filesystem::path RuntimeDir() const { return root_ / "runtime"; }

  // The variables that point a child process at this home, with `extra` added (or
  // replacing one of them).
  std::map<std::string, std::string> Environment(
      std::map<std::string, std::string> extra = {}) const;

 private:
  std::filesystem::path root_;
  std::optional<ScopedEnv> home_, config_, data_, runtime_;
};

// A fresh empty temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes text to a file, creating its folder.
void WriteFile(const std::filesystem::path& file, const std::string& content);
std::string ReadFile(const std::filesystem::path& file);

// Folder of the test's own data files (tests/data in the source tree).
std::filesystem::path TestDataFolder();

}  // namespace quorvex::testing
