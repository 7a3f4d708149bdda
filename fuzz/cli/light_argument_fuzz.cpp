// Fast parser target of the values of quorvexctl's `light` commands: --brightness,
// --speed and --preset ranges, colours (RRGGBB), modes (a number or a name) and
// KEY=RRGGBB. The input is one argument, read as each of them; the layout and the mode
// list (the key backlight's default modes, named by language texts, and one named by
// the user) are made once. A refusal is bad usage with a one-line reason; a colour that
// is read must come back from the text written for it; a key colour names a key with a
// light of its own. Most of the time goes to the language texts of the mode names.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/language_text.h"
#include "cli/light_argument.h"
#include "common/shipped_data.h"
#include "lighting/light_modes.h"
#include "model/keyboard_layout.h"
#include "protocol/colour_value.h"
#include "protocol/lighting_commands.h"

namespace {

struct Fixture {
  Fixture() {
    // Mode names are texts of the source tree's English language file.
    quorvex::SetCurrentLanguage(1033);
    // The key backlight's modes, as LoadModeList gives a zone's list.
    for (const quorvex::LightRecord& row : quorvex::DefaultLightRows(1)) {
      if (row.group == 0) modes.rows.push_back(row);
    }
    quorvex::LightRecord own;
    own.mode = 128;
    own.name = L"Mein Licht \u00e9";
    modes.rows.push_back(own);
  }
  quorvex::KeyboardLayout layout = quorvex::fuzz::ShippedLayout();
  quorvex::ModeList modes;
};

template <typename T>
void CheckRefusal(const quorvex::cli::Parsed<T>& parsed) {
  if (parsed.ok()) return;
  if (parsed.problem().status != quorvex::cli::kExitUsage) std::abort();
  if (parsed.problem().message.find_first_of("\r\n") != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Fixture fixture;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto ranged = quorvex::cli::RangeOption("--speed", std::string(text), 1, 5);
  CheckRefusal(ranged);
  if (ranged.ok() && (*ranged < 1 || *ranged > 5)) std::abort();

  const auto colour = quorvex::cli::ParseColour(text);
  CheckRefusal(colour);
  if (colour.ok()) {
    if (*colour > quorvex::kColourMask) std::abort();
    char written[8];
    std::snprintf(written, sizeof written, "%02X%02X%02X", quorvex::RedOf(*colour),
                  quorvex::GreenOf(*colour), quorvex::BlueOf(*colour));
    const auto again = quorvex::cli::ParseColour(written);
    if (!again.ok() || *again != *colour) std::abort();
  }

  const auto mode = quorvex::cli::ParseMode(text, fixture.modes, 0);
  CheckRefusal(mode);
  if (mode.ok()) {
    bool listed = false;
    for (const auto& row : fixture.modes.rows) listed = listed || row.mode == *mode;
    if (!listed) std::abort();
  }

  const auto key = quorvex::cli::ParseKeyColour(text, fixture.layout);
  if (!key.ok()) {
    // Key names are refused by the KEY argument's own reader, whose reasons quote the
    // text as given; the status is always bad usage or not usable.
    const int status = key.problem().status;
    if (status != quorvex::cli::kExitUsage && status != quorvex::cli::kExitNotUsable) std::abort();
  } else if (quorvex::ColourIndexOf(key->key_code, fixture.layout.colorIndexByCode) < 0 ||
             key->colour > quorvex::kColourMask) {
    std::abort();
  }
  return 0;
}
