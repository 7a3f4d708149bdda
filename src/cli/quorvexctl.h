#pragma once
// quorvexctl: every workflow of the window for scripts, through the same services, the
// same settings store, data folder and profile database as quorvex.

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace quorvex::cli {

// The command table: every command with its help and handler, in help order.
std::span<const CommandSpec> Commands();

// Runs one command line (without the program name); the exit status of the process.
int RunQuorvexCtl(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace quorvex::cli
