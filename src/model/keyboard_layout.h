#pragma once
// The keyboard layout file (layouts/<vid>_<pid>.json): where the keyboard picture sits,
// where each key is drawn, and the tables that tie a key code to the key's slot in the
// keyboard's key and colour tables and to its LED and grid cell.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "db/records.h"
#include "model/keyboard_picture.h"

namespace quorvex {

inline constexpr int kKeyGridRows = 8;
inline constexpr int kKeyGridCols = 32;

// The picture's place and scale; the defaults apply to members a file leaves out.
struct KeyboardBackground {
  int left = 370;  // main-window coordinates
  int top = 100;
  int width = 850;
  int height = 330;
  std::wstring image_file = L"kb_bkg.png";  // in the skin's keyboard/ folder
  double unit_width = 43.0;                 // pixels per key unit
  double unit_height = 43.0;
  int base_x = 12;  // pixel offset of key unit 0 inside the picture
  int base_y = 10;
};

// One key of the file, with its pixel rectangle relative to the picture.
struct KeyItem {
  std::wstring name;
  int code = 0;
  double x = 0, y = 0, w = 0, h = 0;  // key units
  int index = 0;                      // slot in the keyboard's key and colour tables
  int light_index = 0;                // LED number
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct KeyboardLayout {
  // False after any failure: then everything below is empty and gridRows/gridCols are 0,
  // and the picture gets no background.
  bool usable = false;
  KeyboardBackground background;
  std::vector<KeyItem> keys;  // in drawing order

  std::map<int, int> keyIndexByCode;
  std::map<int, int> colorIndexByCode;  // the same values as keyIndexByCode
  std::map<int, int> keyCodeByIndex;
  std::map<int, int> keyCodeByLightIndex;
  // Key code per row and column (0 for no key); gridRows x gridCols is the part in use.
  std::array<std::array<int, kKeyGridCols>, kKeyGridRows> keyGrid{};
  int gridRows = 0;
  int gridCols = 0;
};

// Reads a layout file. Any failure (missing or unreadable file, invalid JSON, no
// "layouts"/"keys", a member of the wrong type or a number out of range) gives the
// unusable, empty layout. Never throws.
[[nodiscard]] KeyboardLayout LoadKeyboardLayout(const std::filesystem::path& file);

// The same for a document already in memory.
[[nodiscard]] KeyboardLayout ParseKeyboardLayout(std::string_view document);

// ShippedDataFolder()/layouts/<vid>_<pid>.json, ids as four lower-case hex digits.
std::filesystem::path KeyboardLayoutPath(std::uint16_t vendor_id, std::uint16_t product_id);

// The layout's keys (code and name) in drawing order, for the initial key mappings of
// new profiles.
std::vector<KeyLabel> KeyLabelsOf(const KeyboardLayout& layout);

// Fills the picture: clears it, and for a usable layout places it, sets its background,
// adds every key and sets the light-mode colour.
void ApplyKeyboardLayout(const KeyboardLayout& layout, KeyboardPicture& picture);

// Colours the layout gives the picture (alpha-red-green-blue).
inline constexpr std::uint32_t kKeyboardBackgroundColour = 0xFBFFFF;
inline constexpr std::uint32_t kKeyItemColour = 0x604E3A;

}  // namespace quorvex
