// Writes the udev rule that gives the user at the seat access to the keyboards, from
// the catalogue in config.xml:
//   quorvex_make_udev_rules <folder holding config.xml> <rule file>
#include <cstdio>
#include <fstream>

#include "device/catalogue.h"
#include "device/udev_rules.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder holding config.xml> <rule file>\n", argv[0]);
    return 2;
  }
  const quorvex::Catalogue catalogue = quorvex::LoadCatalogueFile(argv[1]);
  if (catalogue.modes.empty()) {
    std::fprintf(stderr, "%s: no keyboard interfaces in %s/config.xml\n", argv[0], argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << quorvex::UdevRulesFor(catalogue);
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
