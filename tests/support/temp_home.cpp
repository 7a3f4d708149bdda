#include "support/temp_home.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorvex::testing {

namespace {

std::filesystem::path MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) previous_ = old;
  if (value) {
    setenv(name_.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

ScopedEnv::~ScopedEnv() {
  if (previous_) {
    setenv(name_.c_str(), previous_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

TempHome::TempHome() : root_(MakeTempFolder()) {
  std::filesystem::create_directories(RuntimeDir());
  std::filesystem::permissions(RuntimeDir(), std::filesystem::perms::owner_all);
  home_.emplace("HOME", root_.string());
  config_.emplace("XDG_CONFIG_HOME", ConfigHome().string());
  data_.emplace("XDG_DATA_HOME", DataHome().string());
  runtime_.emplace("XDG_RUNTIME_DIR", RuntimeDir().string());
}

TempHome::~TempHome() {
  home_.reset();
  config_.reset();
  data_.reset();
  runtime_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::map<std::string, std::string> TempHome::Environment(
    std::map<std::string, std::string> extra) const {
  std::map<std::string, std::string> environment{{"HOME", root_.string()},
                                                 {"XDG_CONFIG_HOME", ConfigHome().string()},
                                                 {"XDG_DATA_HOME", DataHome().string()},
                                                 {"XDG_RUNTIME_DIR", RuntimeDir().string()}};
  for (auto& [name, value] : extra) environment.insert_or_assign(name, std::move(value));
  return environment;
}

TempDir::TempDir() : path_(MakeTempFolder()) {}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::filesystem::path& file, const std::string& content) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << content;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path TestDataFolder() {
  return QUORVEX_TEST_DATA_DIR;
}

}  // namespace quorvex::testing
