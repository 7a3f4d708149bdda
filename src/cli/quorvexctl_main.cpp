// quorvexctl: the command-line tool.
#include <iostream>
#include <string>
#include <vector>

#include "cli/quorvexctl.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return quorvex::cli::RunQuorvexCtl(arguments, std::cout, std::cerr);
}
