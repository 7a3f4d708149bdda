#include "ui/widgets/manager.h"

#include <atomic>

#include "app/app_identity.h"

namespace quorvex {

namespace {
std::atomic<void*> g_instance{nullptr};
}  // namespace

void Manager::SetInstance(void* instance) {
  g_instance.store(instance);
}

void* Manager::GetInstance() {
  return g_instance.load();
}

void Manager::SetDeviceName(const std::wstring& name) {
  SetApplicationName(name);
}

std::wstring Manager::GetDeviceName() {
  return ApplicationName();
}

std::wstring Manager::GetThemeSkins() {
  return ThemeSkins();
}

}  // namespace quorvex
