#include "model/keyboard_layout.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/paths.h"
#include "app/text_file.h"
#include "app/trace.h"
#include "app/utf8.h"

namespace quorvex {

namespace {

// Space left between neighbouring keys, in pixels.
constexpr int kKeyGap = 4;

std::optional<int> ToInt(double value) {
  const double truncated = std::trunc(value);
  if (!(truncated >= std::numeric_limits<int>::min() &&
        truncated <= std::numeric_limits<int>::max())) {
    return std::nullopt;  // also NaN
  }
  return static_cast<int>(truncated);
}

std::optional<int> Sum(std::int64_t value) {
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

// Reads the members of one JSON object. A member that is present must have the type the
// layout gives it and a value the numbers can hold; otherwise the reader marks the whole
// document unusable, as a parse failure would.
class MemberReader {
 public:
  explicit MemberReader(const Json::Value& object) : object_(object) {}

  // Whole numbers truncate a fractional value toward zero.
  bool ReadInt(const char* name, int& out) const {
    if (!object_.isMember(name)) return true;
    const Json::Value& value = object_[name];
    if (!value.isNumeric()) return Fail(name);
    const std::optional<int> number = ToInt(value.asDouble());
    if (!number) return Fail(name);
    out = *number;
    return true;
  }

  bool ReadDouble(const char* name, double& out) const {
    if (!object_.isMember(name)) return true;
    const Json::Value& value = object_[name];
    if (!value.isNumeric() || !std::isfinite(value.asDouble())) return Fail(name);
    out = value.asDouble();
    return true;
  }

  bool ReadText(const char* name, std::wstring& out) const {
    if (!object_.isMember(name)) return true;
    const Json::Value& value = object_[name];
    if (!value.isString()) return Fail(name);
    out = FromUtf8(value.asString());
    return true;
  }

 private:
  static bool Fail(const char* name) {
    Trace("LoadKeyboardLayout: member %s has the wrong type or is out of range\n", name);
    return false;
  }

  const Json::Value& object_;
};

bool ReadBackground(const Json::Value& layouts, KeyboardBackground& background, int& rows,
                    int& cols) {
  const MemberReader reader(layouts);
  return reader.ReadInt("bg_left", background.left) && reader.ReadInt("bg_top", background.top) &&
         reader.ReadInt("bg_w", background.width) && reader.ReadInt("bg_h", background.height) &&
         reader.ReadInt("cols", cols) && reader.ReadInt("rows", rows) &&
         reader.ReadText("bkg_file", background.image_file) &&
         reader.ReadDouble("unit_width", background.unit_width) &&
         reader.ReadDouble("unit_height", background.unit_height) &&
         reader.ReadInt("base_x", background.base_x) && reader.ReadInt("base_y", background.base_y);
}

// The picture's right and bottom edges must be representable.
bool BackgroundFits(const KeyboardBackground& background) {
  return Sum(std::int64_t{background.left} + background.width) &&
         Sum(std::int64_t{background.top} + background.height);
}

// Pixel rectangle of a key: the unit position scaled and truncated, offset by the base,
// less the gap on the right and bottom.
bool PlaceKey(const KeyboardBackground& background, KeyItem& key) {
  const std::optional<int> x = ToInt(key.x * background.unit_width);
  const std::optional<int> y = ToInt(key.y * background.unit_height);
  const std::optional<int> w = ToInt(key.w * background.unit_width);
  const std::optional<int> h = ToInt(key.h * background.unit_height);
  if (!x || !y || !w || !h) return false;
  const std::optional<int> left = Sum(std::int64_t{background.base_x} + *x);
  const std::optional<int> top = Sum(std::int64_t{background.base_y} + *y);
  if (!left || !top) return false;
  const std::optional<int> right = Sum(std::int64_t{*left} + *w - kKeyGap);
  const std::optional<int> bottom = Sum(std::int64_t{*top} + *h - kKeyGap);
  if (!right || !bottom) return false;
  key.left = *left;
  key.top = *top;
  key.right = *right;
  key.bottom = *bottom;
  return true;
}

// Reads one element of "keys". Returns false when the document is unusable; a key
// without "code" or "name" is skipped (accepted stays false).
bool ReadKey(const Json::Value& element, const KeyboardBackground& background, KeyItem& key,
             bool& accepted) {
  accepted = false;
  if (!element.isObject()) {
    Trace("LoadKeyboardLayout: a key is not an object\n");
    return false;
  }
  if (!element.isMember("code") || !element.isMember("name")) return true;
  const MemberReader reader(element);
  if (!reader.ReadInt("code", key.code) || !reader.ReadText("name", key.name) ||
      !reader.ReadDouble("x", key.x) || !reader.ReadDouble("y", key.y) ||
      !reader.ReadDouble("w", key.w) || !reader.ReadDouble("h", key.h) ||
      !reader.ReadInt("index", key.index) || !reader.ReadInt("lightIndex", key.light_index)) {
    return false;
  }
  if (!PlaceKey(background, key)) {
    Trace("LoadKeyboardLayout: the rectangle of key %d is out of range\n", key.code);
    return false;
  }
  accepted = true;
  return true;
}

void AddToTables(const KeyItem& key, KeyboardLayout& layout) {
  layout.keyIndexByCode[key.code] = key.index;
  layout.colorIndexByCode[key.code] = key.index;
  layout.keyCodeByIndex[key.index] = key.code;
  layout.keyCodeByLightIndex[key.light_index] = key.code;
  // Keys outside the grid have no cell; they stay in the picture and the maps.
  const double row = std::trunc(key.y);
  const double column = std::trunc(key.x);
  if (row >= 0 && row < kKeyGridRows && column >= 0 && column < kKeyGridCols) {
    layout.keyGrid[static_cast<int>(row)][static_cast<int>(column)] = key.code;
  }
}

std::optional<KeyboardLayout> ReadLayout(const Json::Value& root) {
  if (!root.isObject() || !root.isMember("layouts") || !root["layouts"].isObject() ||
      !root["layouts"].isMember("keys") || !root["layouts"]["keys"].isArray()) {
    Trace("LoadKeyboardLayout: no \"layouts\" object with a \"keys\" array\n");
    return std::nullopt;
  }
  const Json::Value& layouts = root["layouts"];
  const Json::Value& keys = layouts["keys"];

  KeyboardLayout layout;
  int rows = 6;
  int cols = 18;
  if (!ReadBackground(layouts, layout.background, rows, cols)) return std::nullopt;
  if (!BackgroundFits(layout.background)) {
    Trace("LoadKeyboardLayout: the picture's edges are out of range\n");
    return std::nullopt;
  }
  // Consumers walk gridRows x gridCols cells of the fixed grid; a larger extent in the
  // file would send them past its end.
  layout.gridRows = std::clamp(rows, 0, kKeyGridRows);
  layout.gridCols = std::clamp(cols, 0, kKeyGridCols);

  for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
    KeyItem key;
    bool accepted = false;
    if (!ReadKey(keys[i], layout.background, key, accepted)) return std::nullopt;
    if (!accepted) continue;
    AddToTables(key, layout);
    layout.keys.push_back(std::move(key));
  }
  layout.usable = true;
  return layout;
}

}  // namespace

KeyboardLayout ParseKeyboardLayout(std::string_view document) {
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  try {
    if (!reader->parse(document.data(), document.data() + document.size(), &root, &errors)) {
      Trace("LoadKeyboardLayout: %s", errors.c_str());
      return {};
    }
  } catch (const std::exception& error) {  // for example nesting deeper than the limit
    Trace("LoadKeyboardLayout: %s\n", error.what());
    return {};
  }
  std::optional<KeyboardLayout> layout = ReadLayout(root);
  if (!layout) return {};
  return std::move(*layout);
}

KeyboardLayout LoadKeyboardLayout(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    Trace("LoadKeyboardLayout: no file %s\n", file.c_str());
    return {};
  }
  const std::optional<std::string> document = ReadTextFile(file);
  if (!document) {
    Trace("LoadKeyboardLayout: cannot read %s\n", file.c_str());
    return {};
  }
  return ParseKeyboardLayout(*document);
}

std::filesystem::path KeyboardLayoutPath(std::uint16_t vendor_id, std::uint16_t product_id) {
  char name[32];
  std::snprintf(name, sizeof name, "%04x_%04x.json", vendor_id, product_id);
  return ShippedDataFolder() / "layouts" / name;
}

std::vector<KeyLabel> KeyLabelsOf(const KeyboardLayout& layout) {
  std::vector<KeyLabel> keys;
  keys.reserve(layout.keys.size());
  for (const KeyItem& key : layout.keys) keys.push_back({key.code, key.name});
  return keys;
}

void ApplyKeyboardLayout(const KeyboardLayout& layout, KeyboardPicture& picture) {
  picture.ClearItem();
  if (!layout.usable) return;
  const KeyboardBackground& background = layout.background;
  picture.SetRect(background.left, background.top, background.left + background.width,
                  background.top + background.height);
  picture.SetKeyboardImage(L"keyboard/" + background.image_file);
  picture.SetWidthAndHeight(background.width, background.height);
  picture.SetKeyboardColor(kKeyboardBackgroundColour);
  for (const KeyItem& key : layout.keys) {
    picture.AddKeyItem(key.name, key.name, key.code, key.left, key.top, key.right, key.bottom,
                       std::wstring(), kKeyItemColour);
  }
  picture.SetLightModeColor(0, kKeyItemColour);
}

}  // namespace quorvex
