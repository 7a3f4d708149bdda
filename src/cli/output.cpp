#include "cli/output.h"

#include <json/writer.h>

#include <cstdio>
#include <memory>

namespace quorvex::cli {

void Output::Line(std::string_view text) {
  if (json_) return;
  out_ << text << '\n';
}

void Output::Document(const Json::Value& value) {
  if (!json_) return;
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "  ";
  builder["emitUTF8"] = true;
  const std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
  writer->write(value, &out_);
  out_ << '\n';
}

int Output::Fail(int status, std::string_view reason) {
  out_.flush();
  err_ << "quorvexctl: " << reason << '\n';
  return status;
}

std::string ColourText(int colour_value) {
  const int red = colour_value & 0xFF;
  const int green = (colour_value >> 8) & 0xFF;
  const int blue = (colour_value >> 16) & 0xFF;
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", red, green, blue);
  return text;
}

std::string HexText(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02x", static_cast<unsigned>(value));
  return text;
}

}  // namespace quorvex::cli
