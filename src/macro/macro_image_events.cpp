#include "macro/macro_image_events.h"

#include <string>
#include <string_view>

#include "model/key_code_table.h"

namespace quorvex {

namespace {

constexpr std::wstring_view kScrollUpText = L"Scroll Up";
constexpr std::wstring_view kScrollDownText = L"Scroll Down";

bool Names(const std::wstring& text, std::wstring_view what) {
  return text.find(what) != std::wstring::npos;
}

}  // namespace

MacroImageEvent ImageEventOf(const MacroEventRecord& record) {
  MacroImageEvent event{record.type, record.value, record.delay};
  switch (record.type) {
    case kMacroEventKeyDown:
    case kMacroEventKeyUp:
      event.value = KeyCodeTable::FromVirtualKey(record.value);
      break;
    case kMacroEventMouseDown:
    case kMacroEventMouseUp:
      if (Names(record.text, kScrollUpText)) {
        event.type = kMacroEventWheelUp;
      } else if (Names(record.text, kScrollDownText)) {
        event.type = kMacroEventWheelDown;
      }
      break;
    default:
      break;
  }
  return event;
}

MacroImage BuildLibraryImage(std::span<const std::vector<MacroEventRecord>> macros) {
  std::vector<std::vector<MacroImageEvent>> events(macros.size());
  for (std::size_t i = 0; i < macros.size(); ++i) {
    events[i].reserve(macros[i].size());
    for (const MacroEventRecord& record : macros[i]) events[i].push_back(ImageEventOf(record));
  }
  return BuildMacroImage(events);
}

}  // namespace quorvex
