#include "db_test_support.h"

namespace quorvex::testing {

std::vector<KeyLabel> SampleKeys(int count) {
  std::vector<KeyLabel> keys;
  for (int i = 0; i < count; ++i) {
    keys.push_back({4 + i, std::wstring(1, static_cast<wchar_t>(L'A' + i % 26))});
  }
  return keys;
}

DatabaseTest::DatabaseTest() : folder_(home_.DataHome() / "Quorvex Files") {
  std::filesystem::create_directories(folder_ / "db");
}

}  // namespace quorvex::testing
