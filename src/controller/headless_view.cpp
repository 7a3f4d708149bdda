#include "controller/headless_view.h"

#include "app/language_text.h"
#include "app/text_ids.h"

namespace quorvex {

void HeadlessView::SetMessageSink(MessageSink sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  sink_ = std::move(sink);
}

void HeadlessView::SetPicture(KeyboardPicture* picture) {
  std::lock_guard<std::mutex> lock(mutex_);
  picture_ = picture;
}

std::vector<PostedMessage> HeadlessView::Posted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return posted_;
}

bool HeadlessView::LooksConnected() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connected_look_;
}

int HeadlessView::Looks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return looks_;
}

std::wstring HeadlessView::Caption() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return caption_;
}

std::wstring HeadlessView::ApplicationVersionCaption() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (application_version_.empty()) return {};
  return GetText(kTextSoftwareVersion) + L": " + application_version_;
}

VersionCaptions HeadlessView::FirmwareCaptions() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return firmware_version_ ? MakeVersionCaptions(*firmware_version_) : VersionCaptions{};
}

bool HeadlessView::BusyDialogOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return busy_open_;
}

bool HeadlessView::WindowEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return window_enabled_;
}

std::vector<StoreFailure> HeadlessView::StoreFailures() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return store_failures_;
}

void HeadlessView::ShowStoreFailure(int text, const std::string& reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  store_failures_.push_back({text, reason});
}

void HeadlessView::ShowConnectedLook() {
  std::lock_guard<std::mutex> lock(mutex_);
  connected_look_ = true;
  ++looks_;
}

void HeadlessView::ShowDisconnectedLook() {
  std::lock_guard<std::mutex> lock(mutex_);
  connected_look_ = false;
  ++looks_;
}

int HeadlessView::CurrentTabIndex() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tab_;
}

void HeadlessView::SelectTab(int tab_index) {
  std::lock_guard<std::mutex> lock(mutex_);
  tab_ = tab_index;
}

void HeadlessView::ShowModelCaption(const std::wstring& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  caption_ = name;
}

void HeadlessView::ShowApplicationVersion(const std::wstring& version) {
  std::lock_guard<std::mutex> lock(mutex_);
  application_version_ = version;
}

void HeadlessView::ShowFirmwareVersion(std::uint16_t version) {
  std::lock_guard<std::mutex> lock(mutex_);
  firmware_version_ = version;
}

KeyboardPicture* HeadlessView::Picture() {
  std::lock_guard<std::mutex> lock(mutex_);
  return picture_;
}

void HeadlessView::ShowBusyDialog() {
  std::lock_guard<std::mutex> lock(mutex_);
  busy_open_ = true;
}

bool HeadlessView::EndBusyDialog() {
  std::lock_guard<std::mutex> lock(mutex_);
  const bool was_open = busy_open_;
  busy_open_ = false;
  return was_open;
}

void HeadlessView::EnableMainWindow(bool enable) {
  std::lock_guard<std::mutex> lock(mutex_);
  window_enabled_ = enable;
}

void HeadlessView::PostWindowMessage(unsigned message, std::uintptr_t wparam,
                                     std::intptr_t lparam) {
  MessageSink sink;
  const PostedMessage posted{message, wparam, lparam};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(posted);
    sink = sink_;
  }
  if (sink) sink(posted);
}

}  // namespace quorvex
