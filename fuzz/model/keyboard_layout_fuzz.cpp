// Fast parser target.
// The keyboard layout file reader, and the picture calls made from what it read.
#include <cstdint>
#include <string_view>

#include "model/keyboard_layout.h"

namespace {

class NullPicture : public quorvex::KeyboardPicture {
 public:
  void ClearItem() override {}
  void SetRect(int, int, int, int) override {}
  void SetKeyboardImage(const std::wstring&) override {}
  void SetWidthAndHeight(int, int) override {}
  void SetKeyboardColor(std::uint32_t) override {}
  void AddKeyItem(const std::wstring&, const std::wstring&, int, int, int, int, int,
                  const std::wstring&, std::uint32_t) override {}
  void SetLightModeColor(int, std::uint32_t) override {}
  void ResetAllItemCheck(int) override {}
  void ResetTipKey() override {}
  void SetKeyItemInfo(int, const std::wstring&, int, const std::wstring&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const quorvex::KeyboardLayout layout =
      quorvex::ParseKeyboardLayout(std::string_view(reinterpret_cast<const char*>(data), size));
  NullPicture picture;
  quorvex::ApplyKeyboardLayout(layout, picture);
  // What the music preview does with the grid: walk the part in use.
  int sum = 0;
  for (int row = 0; row < layout.gridRows; ++row) {
    for (int column = 0; column < layout.gridCols; ++column) sum += layout.keyGrid[row][column];
  }
  return sum == -1 ? 1 : 0;
}
