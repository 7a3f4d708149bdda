#include "update/web_request.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "app/shared_library.h"
#include "app/utf8.h"
#include "update/response_headers.h"

namespace quorvex {

namespace {

// libcurl, opened on the first request (see SharedLibrary for why).
struct CurlFunctions {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

struct CurlLibrary {
  CurlLibrary() : library("libcurl.so.4") {
    complete = library.Resolve("curl_global_init", functions.global_init) &&
               library.Resolve("curl_easy_init", functions.easy_init) &&
               library.Resolve("curl_easy_setopt", functions.easy_setopt) &&
               library.Resolve("curl_easy_perform", functions.easy_perform) &&
               library.Resolve("curl_easy_getinfo", functions.easy_getinfo) &&
               library.Resolve("curl_easy_cleanup", functions.easy_cleanup) &&
               library.Resolve("curl_easy_strerror", functions.easy_strerror) &&
               library.Resolve("curl_slist_append", functions.slist_append) &&
               library.Resolve("curl_slist_free_all", functions.slist_free_all);
  }
  SharedLibrary library;
  CurlFunctions functions;
  bool complete = false;
};

const CurlLibrary& LoadedCurl() {
  static const CurlLibrary curl;
  return curl;
}

// Only called once LoadedCurl() is complete: every request starts with SetUp.
const CurlFunctions& Curl() {
  return LoadedCurl().functions;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { Curl().easy_cleanup(curl); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
};
using CurlPtr = std::unique_ptr<CURL, CurlDeleter>;
using HeaderListPtr = std::unique_ptr<curl_slist, HeaderListDeleter>;

// libcurl's global set-up is not safe to race with itself on every build of it.
bool InitialiseCurl() {
  static std::once_flag once;
  static CURLcode result = CURLE_FAILED_INIT;
  std::call_once(once, [] { result = Curl().global_init(CURL_GLOBAL_DEFAULT); });
  return result == CURLE_OK;
}

int OnTransferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* stop = static_cast<const std::atomic<bool>*>(user);
  return stop != nullptr && stop->load() ? 1 : 0;
}

// A configured easy handle, or null when libcurl cannot give one.
struct Request {
  CurlPtr curl;
  HeaderListPtr headers;
  char error[CURL_ERROR_SIZE] = {};
};

bool AppendHeader(HeaderListPtr& list, const char* header) {
  curl_slist* extended = Curl().slist_append(list.get(), header);
  if (extended == nullptr) return false;
  // The extended list starts with the old one: hand that over instead of freeing it.
  (void)list.release();
  list.reset(extended);
  return true;
}

// Prepares `request`; false, with `reason` set, when the web client cannot be set up.
bool SetUp(Request& request, const std::string& url, const WebRequestOptions& options,
           bool is_download, std::string& reason) {
  reason = "the web client could not be set up";
  if (!LoadedCurl().complete) {
    reason.append(": ").append(LoadedCurl().library.Error());
    return false;
  }
  if (!InitialiseCurl()) return false;
  request.curl.reset(Curl().easy_init());
  if (!request.curl) return false;
  for (const char* header : {"Accept: */*", "Cache-Control: no-cache", "Pragma: no-cache"}) {
    if (!AppendHeader(request.headers, header)) return false;
  }
  // The download counts the body against the announced length itself (see
  // DownloadFile), so the server must end the body by closing the connection.
  if (is_download && !AppendHeader(request.headers, "Connection: close")) return false;

  CURL* curl = request.curl.get();
  bool ok = Curl().easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_ERRORBUFFER, request.error) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_USERAGENT, kUpdateUserAgent) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_HTTPHEADER, request.headers.get()) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_MAXREDIRS, 5L) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_FAILONERROR, 1L) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                           static_cast<long>(options.connect_timeout.count())) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                           static_cast<long>(options.stall_timeout.count())) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnTransferInfo) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, options.stop) == CURLE_OK;
  return ok;
}

// One line naming what libcurl reported.
std::string CurlReason(const Request& request, CURLcode code) {
  if (code == CURLE_ABORTED_BY_CALLBACK) return "the transfer was stopped";
  if (request.error[0] != '\0') return request.error;
  return Curl().easy_strerror(code);
}

long ResponseCode(CURL* curl) {
  long code = 0;
  Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  return code;
}

bool IsSuccessCode(long code) {
  return code >= 200 && code < 300;
}

// ---- text documents

struct TextBody {
  std::string bytes;
  uint64_t limit = 0;
  bool too_large = false;
};

size_t OnTextData(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<TextBody*>(user);
  const size_t length = size * count;
  if (body->bytes.size() + length > body->limit) {
    body->too_large = true;
    return 0;
  }
  body->bytes.append(data, length);
  return length;
}

// ---- downloads

class DownloadTarget {
 public:
  DownloadTarget(CURL* curl, const std::filesystem::path& path, ProgressPoster& progress,
                 const WebRequestOptions& options)
      : curl_(curl), path_(path), progress_(progress), options_(options) {}
  ~DownloadTarget() { Close(); }

  size_t OnHeader(std::string_view line) {
    headers_.Add(line);
    if (!headers_.Complete() || !IsSuccessCode(ResponseCode(curl_))) return line.size();
    return Begin() ? line.size() : 0;
  }

  size_t OnData(const char* data, size_t length) {
    if (fd_ < 0) {  // a body of an answer that is not the package
      failure_ = "the server answered with HTTP " + std::to_string(ResponseCode(curl_));
      return 0;
    }
    if (announced_ && bytes_ + length > *announced_) {
      failure_ =
          "the server sent more than the " + std::to_string(*announced_) + " bytes it announced";
      return 0;
    }
    if (!announced_ && bytes_ + length > options_.max_unannounced_size) {
      failure_ = "the package is larger than " +
                 std::to_string(options_.max_unannounced_size >> 20) +
                 " MiB and its length was not announced";
      return 0;
    }
    if (!WriteAll(data, length)) return 0;
    bytes_ += length;
    if (steps_ != 0) {
      const uint64_t blocks = bytes_ / kDownloadBlockSize;
      for (; blocks_shown_ < blocks; ++blocks_shown_) {
        progress_.Post(BodyPercent(blocks_shown_ + 1, steps_));
      }
    }
    return length;
  }

  // What remains to check once libcurl reports a complete transfer.
  bool Finish() {
    if (fd_ < 0) {
      failure_ = "the server answered with HTTP " + std::to_string(ResponseCode(curl_));
      return false;
    }
    if (announced_ && bytes_ < *announced_) {
      failure_ = "the connection ended after " + std::to_string(bytes_) + " of " +
                 std::to_string(*announced_) + " bytes";
      return false;
    }
    if (!Close()) return false;
    progress_.Post(kProgressDone);
    return true;
  }

  const std::string& Failure() const { return failure_; }
  uint64_t Bytes() const { return bytes_; }

 private:
  // The final answer's headers are in: replace the file and start counting.
  bool Begin() {
    progress_.Post(kProgressServerAnswered);
    Close();
    bytes_ = 0;
    blocks_shown_ = 0;
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return FileFailed("cannot replace");
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) return FileFailed("cannot create");
    announced_ = headers_.AnnouncedLength();
    steps_ = announced_ ? *announced_ / kDownloadBlockSize : 0;
    progress_.Post(kProgressBodyStarts);
    return true;
  }

  bool WriteAll(const char* data, size_t length) {
    while (length > 0) {
      const ssize_t written = ::write(fd_, data, length);
      if (written < 0) {
        if (errno == EINTR) continue;
        return FileFailed("cannot write");
      }
      data += written;
      length -= static_cast<size_t>(written);
    }
    return true;
  }

  bool Close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 || FileFailed("cannot write");
  }

  bool FileFailed(const char* what) {
    failure_ = std::string(what) + " " + path_.string() + ": " + std::strerror(errno);
    return false;
  }

  CURL* curl_;
  std::filesystem::path path_;
  ProgressPoster& progress_;
  const WebRequestOptions& options_;
  ResponseHeaders headers_;
  int fd_ = -1;
  std::optional<uint64_t> announced_;
  uint64_t steps_ = 0;
  uint64_t bytes_ = 0;
  uint64_t blocks_shown_ = 0;
  std::string failure_;
};

size_t OnDownloadHeader(char* data, size_t size, size_t count, void* user) {
  return static_cast<DownloadTarget*>(user)->OnHeader(std::string_view(data, size * count));
}

size_t OnDownloadData(char* data, size_t size, size_t count, void* user) {
  return static_cast<DownloadTarget*>(user)->OnData(data, size * count);
}

}  // namespace

FetchTextResult FetchText(std::wstring_view url, const WebRequestOptions& options) {
  FetchTextResult result;
  Request request;
  if (!SetUp(request, ToUtf8(url), options, /*is_download=*/false, result.reason)) {
    result.status = WebStatus::kClientFailed;
    return result;
  }
  result.reason.clear();
  CURL* curl = request.curl.get();
  TextBody body;
  body.limit = options.max_text_size;
  bool ok = Curl().easy_setopt(curl, CURLOPT_TIMEOUT,
                               static_cast<long>(options.text_timeout.count())) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnTextData) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_WRITEDATA, &body) == CURLE_OK;
  if (!ok) {
    result.status = WebStatus::kClientFailed;
    result.reason = "the web client could not be set up";
    return result;
  }
  const CURLcode code = Curl().easy_perform(curl);
  if (body.too_large) {
    result.reason = "the document is larger than " + std::to_string(body.limit) + " bytes";
  } else if (code != CURLE_OK) {
    result.reason = CurlReason(request, code);
  } else if (!IsSuccessCode(ResponseCode(curl))) {
    result.reason = "the server answered with HTTP " + std::to_string(ResponseCode(curl));
  } else {
    result.status = WebStatus::kComplete;
    result.text = FromUtf8(body.bytes);
  }
  return result;
}

DownloadResult DownloadFile(std::wstring_view url, const std::filesystem::path& path,
                            ProgressPoster& progress, const WebRequestOptions& options) {
  DownloadResult result;
  progress.Post(kProgressStart);
  Request request;
  if (!SetUp(request, ToUtf8(url), options, /*is_download=*/true, result.reason)) {
    result.status = WebStatus::kClientFailed;
    return result;
  }
  result.reason.clear();
  CURL* curl = request.curl.get();
  DownloadTarget target(curl, path, progress, options);
  bool ok = Curl().easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnDownloadHeader) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_HEADERDATA, &target) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnDownloadData) == CURLE_OK;
  ok &= Curl().easy_setopt(curl, CURLOPT_WRITEDATA, &target) == CURLE_OK;
  if (!ok) {
    result.status = WebStatus::kClientFailed;
    result.reason = "the web client could not be set up";
    return result;
  }
  progress.Post(kProgressClientReady);
  const CURLcode code = Curl().easy_perform(curl);
  result.bytes = target.Bytes();
  if (code != CURLE_OK) {
    result.reason = target.Failure().empty() ? CurlReason(request, code) : target.Failure();
  } else if (!target.Finish()) {
    result.reason = target.Failure();
  } else {
    result.status = WebStatus::kComplete;
  }
  return result;
}

}  // namespace quorvex
