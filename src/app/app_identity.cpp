#include "app/app_identity.h"

#include <mutex>

namespace quorvex {

namespace {

struct Identity {
  std::mutex mutex;
  std::wstring name = kDefaultApplicationName;
  std::wstring theme = kDefaultTheme;
};

Identity& TheIdentity() {
  static Identity identity;
  return identity;
}

}  // namespace

std::wstring ApplicationName() {
  std::lock_guard lock(TheIdentity().mutex);
  return TheIdentity().name;
}

void SetApplicationName(const std::wstring& name) {
  std::lock_guard lock(TheIdentity().mutex);
  TheIdentity().name = name;
}

std::wstring ThemeSkins() {
  std::lock_guard lock(TheIdentity().mutex);
  return TheIdentity().theme;
}

void SetThemeSkins(const std::wstring& theme) {
  std::lock_guard lock(TheIdentity().mutex);
  TheIdentity().theme = theme;
}

}  // namespace quorvex
