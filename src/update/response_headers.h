#pragma once
// The header lines of an HTTP response as the web client receives them, one at a time:
// enough to know where the final response starts and what length it announces.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex {

class ResponseHeaders {
 public:
  // One header line, with or without its line end. A status line ("HTTP/1.1 200 OK")
  // starts a new response (redirects and interim answers come first); an empty line
  // ends the header block.
  void Add(std::string_view line);

  // True once the empty line after the current response's headers has arrived.
  bool Complete() const { return complete_; }

  // The Content-Length of the current response. Absent when it was not sent, when the
  // body is sent in chunks (the length is then meaningless), or when the value is not
  // a plain decimal number or differs between repeated headers.
  std::optional<uint64_t> AnnouncedLength() const;

 private:
  bool complete_ = false;
  bool chunked_ = false;
  bool length_unusable_ = false;
  std::optional<uint64_t> length_;
};

// The value of a "Content-Length" header line: decimal digits between optional spaces
// and tabs. Nothing for another header or a malformed value.
std::optional<uint64_t> ParseContentLength(std::string_view line);

}  // namespace quorvex
