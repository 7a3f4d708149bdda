#pragma once
// The web client of the update check and the package download (libcurl): GET with our
// user agent and headers, never from a cache, through the proxy that the usual
// environment variables name (http_proxy, https_proxy, all_proxy, no_proxy), with
// time-outs so that a dead server cannot hold the caller for ever.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "update/download_progress.h"

namespace quorvex {

inline constexpr char kUpdateUserAgent[] = "IIC2.0/PC 5.5.0000";

struct WebRequestOptions {
  std::chrono::seconds connect_timeout{15};
  // A transfer that receives nothing for this long ends (a server that accepts the
  // connection and never answers, or stops sending half-way).
  std::chrono::seconds stall_timeout{30};
  // Longest a text document (the version document) may take as a whole.
  std::chrono::seconds text_timeout{60};
  // A text document larger than this is refused; a version is a few bytes.
  uint64_t max_text_size = uint64_t{64} * 1024;
  // A download body without an announced length is cut off beyond this size.
  uint64_t max_unannounced_size = uint64_t{512} << 20;
  // Set from another thread to end a transfer early (shutdown).
  const std::atomic<bool>* stop = nullptr;
};

enum class WebStatus {
  kComplete,       // the whole body arrived (and, for a download, is stored)
  kClientFailed,   // the web client could not be set up
  kRequestFailed,  // the address, the transfer, the server's answer or the file failed
};

struct [[nodiscard]] FetchTextResult {
  WebStatus status = WebStatus::kRequestFailed;
  std::wstring text;   // the body decoded from UTF-8; only when complete
  std::string reason;  // what failed, one line; empty when complete
  bool Ok() const { return status == WebStatus::kComplete; }
};

// Fetches a small text document. HTTP error answers (4xx, 5xx) count as failures, so
// an error page is never taken for a document.
FetchTextResult FetchText(std::wstring_view url, const WebRequestOptions& options = {});

struct [[nodiscard]] DownloadResult {
  WebStatus status = WebStatus::kRequestFailed;
  uint64_t bytes = 0;  // body bytes stored in the file
  std::string reason;  // what failed, one line; empty when complete
  bool Ok() const { return status == WebStatus::kComplete; }
};

// Downloads `url` into `path`, replacing any file there once the server has answered
// (the file is created private to the user and never through a symbolic link).
// Progress: 0, 2, 8, 10, then 10 + 90 × blocks / (announced length / 10240) after each
// 10240-byte block when the length is announced, then 100 when the body is complete.
// A body longer than announced, or longer than `max_unannounced_size` without an
// announced length, is cut off and the download fails; so does a body shorter than
// announced or a failed write. A failed download may leave a partial file.
DownloadResult DownloadFile(std::wstring_view url, const std::filesystem::path& path,
                            ProgressPoster& progress, const WebRequestOptions& options = {});

}  // namespace quorvex
