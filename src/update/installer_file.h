#pragma once
// Checking an unpacked installer file against its detached signature before it may run.

#include <filesystem>
#include <string>

#include "update/installer_signature.h"

namespace quorvex {

struct [[nodiscard]] InstallerFileCheck {
  bool authentic = false;
  std::string reason;  // why it may not run; empty when authentic
};

// Verifies the bytes of `installer` against the 64-byte signature in `signature` and,
// only when they verify, makes the installer executable by the user. Both files are
// read without following links and must be regular files of the user; the installer
// is verified through the same open file that is then marked executable, so a file
// put in its place while it was checked is refused.
InstallerFileCheck VerifyInstallerFile(const std::filesystem::path& installer,
                                       const std::filesystem::path& signature,
                                       const PublisherKey& key);

}  // namespace quorvex
