#pragma once
// Unpacking a downloaded zip package (minizip) into a folder.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quorvex {

struct [[nodiscard]] UnzipResult {
  bool opened = false;  // false only when the archive cannot be opened at all
  int unpacked = 0;     // files written completely and folders created
  int skipped = 0;      // entries left out: unsafe names, links, damaged data
};

// Unpacks every entry of `archive`, in archive order, under `folder` (which must
// exist), at the path ZipEntryRelativePath gives it; folders are created as needed.
// Nothing is ever written outside `folder`: entries that are symbolic links, whose
// names leave the folder, or whose path would pass through a link already in the
// folder are skipped. An entry whose data is damaged leaves no file behind. Files are
// created readable and writable by the user only, never executable.
UnzipResult Unzip(const std::filesystem::path& archive, const std::filesystem::path& folder);

// Reads an archive held in memory the way Unzip reads a file, writing nothing: `visit`
// gets each entry Unzip would keep (by its own checks; the folder it unpacks to may
// refuse more), in archive order, with its path under the unpack folder ("a/b/" for a
// folder entry, whose data is empty) and its whole data, checked against its CRC. The
// counts are of the entries visited and left out.
using ZipEntryVisitor = std::function<void(const std::string& path, std::string_view data)>;
UnzipResult ReadZipEntries(std::string_view archive, const ZipEntryVisitor& visit);

}  // namespace quorvex
