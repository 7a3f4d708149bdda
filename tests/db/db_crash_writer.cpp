// Writes 416-row key-mapping batches, one profile id per batch, until it is killed.
// Prints each profile id once its batch has been written.
//   db_crash_writer <data folder> <model name> <first profile id>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/utf8.h"
#include "db/profile_database.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: db_crash_writer <data folder> <model name> <first id>\n");
    return 2;
  }
  quorvex::ProfileDatabase db;
  if (!db.OpenForDevice(argv[1], quorvex::FromUtf8(argv[2]))) {
    std::fprintf(stderr, "cannot open the database\n");
    return 1;
  }
  for (int profile = std::atoi(argv[3]);; ++profile) {
    std::vector<quorvex::KeyMappingRecord> batch;
    for (int layer = 0; layer < 4; ++layer) {
      for (int code = 4; code < 108; ++code) {
        quorvex::KeyMappingRecord& r = batch.emplace_back();
        r.profile = profile;
        r.fn_layer = layer;
        r.key_code = code;
        r.layout_value = code;
        r.layout_text = L"key name";
        r.function_type = 2;
        r.function_value = code;
        r.function_text = L"function name";
      }
    }
    if (!db.InsertKeyMappings(batch)) return 1;
    std::printf("%d\n", profile);
    std::fflush(stdout);
  }
}
