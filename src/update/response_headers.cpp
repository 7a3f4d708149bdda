#include "update/response_headers.h"

#include <limits>

namespace quorvex {

namespace {

constexpr std::string_view kBlank = " \t";

std::string_view StripLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The value of `line` when its field name is `name`.
std::optional<std::string_view> FieldValue(std::string_view line, std::string_view name) {
  line = StripLineEnd(line);
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || !EqualsIgnoringCase(line.substr(0, colon), name)) {
    return std::nullopt;
  }
  return Trim(line.substr(colon + 1));
}

bool ContainsChunked(std::string_view value) {
  constexpr std::string_view kChunked = "chunked";
  for (std::size_t i = 0; i + kChunked.size() <= value.size(); ++i) {
    if (EqualsIgnoringCase(value.substr(i, kChunked.size()), kChunked)) return true;
  }
  return false;
}

}  // namespace

std::optional<uint64_t> ParseContentLength(std::string_view line) {
  const std::optional<std::string_view> value = FieldValue(line, "Content-Length");
  if (!value || value->empty()) return std::nullopt;
  uint64_t length = 0;
  for (const char c : *value) {
    if (c < '0' || c > '9') return std::nullopt;
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (length > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
    length = length * 10 + digit;
  }
  return length;
}

void ResponseHeaders::Add(std::string_view line) {
  const std::string_view text = StripLineEnd(line);
  if (text.substr(0, 5) == "HTTP/") {
    *this = ResponseHeaders();
    return;
  }
  if (text.empty()) {
    complete_ = true;
    return;
  }
  if (const auto encoding = FieldValue(text, "Transfer-Encoding")) {
    if (ContainsChunked(*encoding)) chunked_ = true;
    return;
  }
  if (!FieldValue(text, "Content-Length")) return;
  const std::optional<uint64_t> length = ParseContentLength(text);
  if (!length || (length_ && *length_ != *length)) {
    length_unusable_ = true;
  } else {
    length_ = length;
  }
}

std::optional<uint64_t> ResponseHeaders::AnnouncedLength() const {
  if (chunked_ || length_unusable_) return std::nullopt;
  return length_;
}

}  // namespace quorvex
