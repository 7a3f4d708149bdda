#pragma once
// Where quorvexctl's results and complaints go: text lines or one JSON document on
// standard output, and one-line reasons on standard error.

#include <json/value.h>

#include <ostream>
#include <string>
#include <string_view>

namespace quorvex::cli {

class Output {
 public:
  Output(std::ostream& out, std::ostream& err, bool json) : out_(out), err_(err), json_(json) {}

  bool IsJson() const { return json_; }

  // A line of text output (nothing in JSON mode, where the command prints a document).
  void Line(std::string_view text);
  // The command's JSON document (only in JSON mode).
  void Document(const Json::Value& value);
  // "quorvexctl: <reason>" on standard error; gives `status` back for `return`.
  int Fail(int status, std::string_view reason);

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool json_;
};

// A colour value (red in bits 0..7, green 8..15, blue 16..23) as "RRGGBB".
std::string ColourText(int colour_value);

// "0x29" style, two digits at least.
std::string HexText(int value);

}  // namespace quorvex::cli
