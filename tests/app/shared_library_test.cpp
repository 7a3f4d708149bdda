#include "app/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quorvex {
namespace {

// What a user without the library sees is the error: it must name what is missing.
TEST(SharedLibrary, NamesWhatIsMissing) {
  SharedLibrary absent("libquorvex-absent.so.1");
  EXPECT_FALSE(absent.Loaded());
  EXPECT_NE(absent.Error().find("libquorvex-absent.so.1 cannot be loaded"), std::string::npos)
      << absent.Error();
  int (*function)() = nullptr;
  EXPECT_FALSE(absent.Resolve("anything", function));

  SharedLibrary c("libc.so.6");
  ASSERT_TRUE(c.Loaded()) << c.Error();
  decltype(&::strlen) length = nullptr;
  ASSERT_TRUE(c.Resolve("strlen", length));
  EXPECT_EQ(length("four"), 4u);
  EXPECT_TRUE(c.Error().empty());
  EXPECT_FALSE(c.Resolve("quorvex_no_such_function", function));
  EXPECT_EQ(c.Error(), "libc.so.6 has no quorvex_no_such_function");
}

}  // namespace
}  // namespace quorvex
