// Fast parser target of profile files (profile_import_fuzz.cpp is the slower workflow
// target that imports them into a database): whatever the bytes, reading must not crash,
// and what it reads back must survive being written and read again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "profile/profile_file_format.h"

namespace {

void CheckRewrite(const quorvex::ProfileFileContent& content) {
  const quorvex::ParsedProfileFile again =
      quorvex::ParseProfileDocument(quorvex::WriteProfileDocument(content));
  // Text that was not UTF-8 comes back as U+FFFD, which takes more bytes.
  if (again.result.problem == quorvex::ProfileFileProblem::kValueTooLong) return;
  if (!again.result.ok() || again.content.name != content.name ||
      again.content.rows.size() != content.rows.size()) {
    std::abort();
  }
  for (std::size_t i = 0; i < content.rows.size(); ++i) {
    const quorvex::KeyMappingRecord& a = content.rows[i];
    const quorvex::KeyMappingRecord& b = again.content.rows[i];
    if (a.fn_layer != b.fn_layer || a.key_code != b.key_code || a.layout_value != b.layout_value ||
        a.layout_text != b.layout_text || a.function_type != b.function_type ||
        a.function_value != b.function_value || a.function_value2 != b.function_value2 ||
        a.function_value3 != b.function_value3 || a.function_text != b.function_text) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const quorvex::ParsedProfileFile parsed = quorvex::ParseProfileDocument(bytes);
  if (parsed.result.ok()) CheckRewrite(parsed.content);
  (void)quorvex::ReadProfileFileNumber(bytes);
  return 0;
}
