#include "cli/key_argument.h"

#include <algorithm>
#include <functional>
#include <set>

#include "app/utf8.h"
#include "cli/numbers.h"
#include "cli/output.h"
#include "model/key_code_table.h"
#include "remap/key_function_category.h"
#include "remap/macro_display_name.h"

namespace quorvex::cli {

namespace {

constexpr int kHighestKeyCode = 0xFF;
constexpr int kHighestRepeatCount = 255;
constexpr int kHighestPlayMode = 3;

// The sided modifier names of the combination panel; as key names they name the
// modifier keys themselves.
struct ModifierAlias {
  std::wstring_view name;
  int code;
  int bit;
};

constexpr ModifierAlias kModifierAliases[] = {
    {L"LCtrl", 0xE0, kModifierLeftCtrl},  {L"LShift", 0xE1, kModifierLeftShift},
    {L"LAlt", 0xE2, kModifierLeftAlt},    {L"LWin", 0xE3, kModifierLeftWin},
    {L"RCtrl", 0xE4, kModifierRightCtrl}, {L"RShift", 0xE5, kModifierRightShift},
    {L"RAlt", 0xE6, kModifierRightAlt},   {L"RWin", 0xE7, kModifierRightWin},
};

struct CategoryPrefix {
  std::string_view prefix;
  int category;
  const char* what;
};

constexpr CategoryPrefix kValueCategories[] = {
    {"mouse", kFunctionMouse, "mouse function"},
    {"media", kFunctionMultimedia, "multimedia function"},
    {"shortcut", kFunctionShortcut, "shortcut"},
    {"kbfn", kFunctionKeyboard, "keyboard function"},
};

wchar_t Fold(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return Fold(x) == Fold(y); });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

const ModifierAlias* FindAlias(std::wstring_view name) {
  for (const ModifierAlias& alias : kModifierAliases) {
    if (SameName(alias.name, name)) return &alias;
  }
  return nullptr;
}

// How the candidates of an ambiguous name are shown: the code and a name that tells
// them apart.
std::string CandidateText(int code) {
  for (const ModifierAlias& alias : kModifierAliases) {
    if (alias.code == code) return HexText(code) + " (" + ToUtf8(alias.name) + ")";
  }
  const std::wstring name = KeyCodeTable::KeyName(code);
  return name.empty() ? HexText(code) : HexText(code) + " (" + ToUtf8(name) + ")";
}

using Allowed = std::function<bool(int)>;

// A named source of key names.
struct NameSource {
  std::vector<std::pair<std::wstring, int>> names;
  void Add(std::wstring name, int code) {
    if (!name.empty()) names.emplace_back(std::move(name), code);
  }
};

std::set<int> Matching(const NameSource& source, std::wstring_view name, const Allowed& allowed) {
  std::set<int> codes;
  for (const auto& [candidate, code] : source.names) {
    if (allowed(code) && SameName(candidate, name)) codes.insert(code);
  }
  return codes;
}

// Keeps the codes that `source` gives the name, when that leaves some.
void Narrow(std::set<int>& codes, const NameSource& source, std::wstring_view name) {
  std::set<int> kept;
  for (const auto& [candidate, code] : source.names) {
    if (codes.contains(code) && SameName(candidate, name)) kept.insert(code);
  }
  if (!kept.empty()) codes = std::move(kept);
}

NameSource KeyCodeNames() {
  NameSource source;
  for (int code = 1; code <= kHighestKeyCode; ++code) source.Add(KeyCodeTable::KeyName(code), code);
  return source;
}

NameSource LayoutNames(const KeyboardLayout& layout) {
  NameSource source;
  for (const KeyItem& key : layout.keys) source.Add(key.name, key.code);
  return source;
}

NameSource CatalogueKeyNames(const KeyFunctionCatalogue& catalogue) {
  NameSource source;
  for (const CatalogueEntry& entry : catalogue.EntriesOf(kFunctionKey)) {
    source.Add(entry.label, entry.value);
  }
  return source;
}

Parsed<int> ResolveKey(std::string_view text, const Allowed& allowed,
                       const std::vector<const NameSource*>& sources,
                       const NameSource& catalogue_names, std::string_view not_allowed) {
  if (text.empty()) return NotUsable("no key given");
  if (IsHexCode(text)) {
    const auto code = ParseNumber(text, kHighestKeyCode);
    if (!code) return BadUsage(Quoted(text) + " is not a key code (0x01 to 0xff)");
    if (!allowed(*code)) return NotUsable(HexText(*code) + " " + std::string(not_allowed));
    return *code;
  }
  const std::wstring name = FromUtf8(text);
  if (const ModifierAlias* alias = FindAlias(name)) {
    if (!allowed(alias->code)) return NotUsable(std::string(text) + " " + std::string(not_allowed));
    return alias->code;
  }
  std::set<int> codes;
  for (const NameSource* source : sources) codes.merge(Matching(*source, name, allowed));
  if (codes.empty()) {
    const Allowed any = [](int) { return true; };
    for (const NameSource* source : sources) {
      if (!Matching(*source, name, any).empty()) {
        return NotUsable(std::string(text) + " " + std::string(not_allowed));
      }
    }
    return NotUsable("unknown key " + Quoted(text));
  }
  if (codes.size() > 1) Narrow(codes, KeyCodeNames(), name);
  if (codes.size() > 1) Narrow(codes, catalogue_names, name);
  if (codes.size() == 1) return *codes.begin();
  std::string candidates;
  for (const int code : codes) candidates += (candidates.empty() ? "" : ", ") + CandidateText(code);
  return NotUsable("key name " + Quoted(text) + " fits several keys: " + candidates +
                   "; give one of those");
}

// The label a key function gets: its entry in the key list, else its key name.
std::wstring FunctionKeyLabel(int code, const KeyFunctionCatalogue& catalogue) {
  for (const CatalogueEntry& entry : catalogue.Entries()) {
    if (entry.category == kFunctionKey && entry.value == code) return entry.label;
  }
  return KeyCodeTable::KeyName(code);
}

std::string ValueText(int category, int value) {
  return category == kFunctionKeyboard ? std::to_string(value) : HexText(value);
}

Parsed<FunctionArgument> ParseCombination(std::string_view rest, const FunctionContext& context) {
  FunctionArgument argument;
  argument.kind = FunctionKind::kCombination;
  // Leading parts that are modifier names are modifiers; the rest, '+' included, is the
  // key ("LCtrl++" is Control with the + key).
  std::string_view remaining = rest;
  while (!remaining.empty()) {
    const auto plus = remaining.find('+');
    const std::string_view part = Trim(remaining.substr(0, plus));
    const ModifierAlias* alias = FindAlias(FromUtf8(part));
    if (alias == nullptr) break;
    argument.modifiers |= alias->bit;
    remaining = plus == std::string_view::npos ? std::string_view() : remaining.substr(plus + 1);
  }
  remaining = Trim(remaining);
  if (!remaining.empty()) {
    const Parsed<int> key = ParseFunctionKey(remaining, context.catalogue, context.layout);
    if (!key.ok()) return NotUsable("combo:" + std::string(rest) + ": " + key.problem().message);
    argument.combined_key = *key;
    argument.key_text = KeyCodeTable::KeyName(*key);
  }
  if (argument.modifiers == 0 && argument.combined_key == 0) {
    return NotUsable(
        "combo: needs modifiers (LCtrl, LShift, LAlt, LWin, RCtrl, RShift, RAlt, "
        "RWin) joined by + and a key, e.g. combo:LCtrl+C");
  }
  return argument;
}

Parsed<FunctionArgument> ParseValueFunction(const CategoryPrefix& kind, std::string_view rest,
                                            const FunctionContext& context) {
  const std::vector<CatalogueEntry> entries = context.catalogue.EntriesOf(kind.category);
  std::string known;
  for (const CatalogueEntry& entry : entries) {
    if (!known.empty()) known += ' ';
    known += ValueText(kind.category, entry.value);
  }
  const auto value = ParseNumber(rest, 0xFFFF);
  if (!value) {
    return NotUsable(std::string(kind.prefix) + ":" + std::string(rest) + ": a " + kind.what +
                     " is a number (one of: " + known + ")");
  }
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&value](const CatalogueEntry& e) { return e.value == *value; });
  if (entry == entries.end()) {
    return NotUsable(ValueText(kind.category, *value) + " is not a " + kind.what +
                     " (one of: " + known + ")");
  }
  FunctionArgument argument;
  argument.choice = {kind.category, entry->value, entry->label};
  return argument;
}

Parsed<FunctionArgument> ParseMacro(std::string_view rest, const FunctionContext& context) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto colon = rest.find(':');
    parts.push_back(rest.substr(0, colon));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  if (parts.size() > 3) return NotUsable("macro: takes ID[:MODE[:COUNT]]");
  const auto id = ParseNumber(parts[0]);
  if (!id) return NotUsable("macro:" + std::string(parts[0]) + ": a macro is named by its id");
  const auto macro = std::find_if(context.macros.begin(), context.macros.end(),
                                  [&id](const MacroChoice& m) { return m.id == *id; });
  if (macro == context.macros.end()) return NotUsable("no macro with id " + std::to_string(*id));
  if (macro->event_count < 1) {
    return NotUsable("macro " + std::to_string(*id) + " records nothing and cannot be assigned");
  }
  FunctionArgument argument;
  argument.kind = FunctionKind::kMacro;
  argument.choice = {kFunctionMacro, macro->id, KeyPageMacroName(macro->stored_name)};
  if (parts.size() >= 2) {
    const auto mode = ParseDecimal(parts[1], kHighestPlayMode);
    if (!mode) return BadUsage("macro play mode " + Quoted(parts[1]) + " is not 0 to 3");
    argument.play_mode = *mode;
  }
  if (parts.size() == 3) {
    if (argument.play_mode != 0) return NotUsable("a repeat count goes only with play mode 0");
    const auto count = ParseDecimal(parts[2], kHighestRepeatCount);
    if (!count || *count < 1) {
      return BadUsage("repeat count " + Quoted(parts[2]) + " is not 1 to 255");
    }
    argument.repeat_count = *count;
  }
  return argument;
}

}  // namespace

Parsed<int> ParseLayer(std::string_view text) {
  const auto layer = ParseNumber(text);
  if (!layer) return BadUsage("--layer needs a number, not " + Quoted(text));
  if (*layer > kHighestLayer) {
    return BadUsage("layer " + std::to_string(*layer) + " is not a key layer (0 to 3)");
  }
  return *layer;
}

Parsed<int> ParseLayoutKey(std::string_view text, const KeyboardLayout& layout) {
  const Allowed on_layout = [&layout](int code) { return layout.keyIndexByCode.contains(code); };
  const NameSource layout_names = LayoutNames(layout);
  const NameSource code_names = KeyCodeNames();
  const NameSource catalogue_names;
  return ResolveKey(Trim(text), on_layout, {&layout_names, &code_names}, catalogue_names,
                    "is not a key of this keyboard's layout");
}

Parsed<int> ParseFunctionKey(std::string_view text, const KeyFunctionCatalogue& catalogue,
                             const KeyboardLayout& layout) {
  const NameSource catalogue_names = CatalogueKeyNames(catalogue);
  const Allowed is_function = [&catalogue_names](int code) {
    if (code <= 0 || code == kFnKeyCode) return false;
    if (!KeyCodeTable::KeyName(code).empty()) return true;
    return std::any_of(catalogue_names.names.begin(), catalogue_names.names.end(),
                       [code](const auto& entry) { return entry.second == code; });
  };
  const NameSource layout_names = LayoutNames(layout);
  const NameSource code_names = KeyCodeNames();
  return ResolveKey(Trim(text), is_function, {&catalogue_names, &code_names, &layout_names},
                    catalogue_names, "cannot be given to a key");
}

Parsed<FunctionArgument> ParseFunctionArgument(std::string_view text,
                                               const FunctionContext& context) {
  const auto colon = text.find(':');
  const std::string prefix = Lower(text.substr(0, colon));
  const std::string_view rest =
      colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  if (colon == std::string_view::npos || rest.empty()) {
    return NotUsable("malformed function " + Quoted(text) +
                     ": expected key:NAME|CODE, combo:MODS+KEY, mouse:VALUE, media:VALUE, "
                     "shortcut:VALUE, kbfn:VALUE or macro:ID[:MODE[:COUNT]]");
  }
  if (prefix == "key") {
    const Parsed<int> key = ParseFunctionKey(rest, context.catalogue, context.layout);
    if (!key.ok()) return key.problem();
    FunctionArgument argument;
    argument.choice = {kFunctionKey, *key, FunctionKeyLabel(*key, context.catalogue)};
    return argument;
  }
  if (prefix == "combo") return ParseCombination(rest, context);
  if (prefix == "macro") return ParseMacro(rest, context);
  for (const CategoryPrefix& kind : kValueCategories) {
    if (prefix == kind.prefix) return ParseValueFunction(kind, rest, context);
  }
  return NotUsable("unknown function kind " + Quoted(text.substr(0, colon)) +
                   ": expected key, combo, mouse, media, shortcut, kbfn or macro");
}

std::string FunctionArgumentText(const KeyMappingRecord& record) {
  const int value = record.function_value;
  switch (record.function_type) {
    case kFunctionKey: {
      if (record.function_value2 == 0) return value > 0 ? "key:" + HexText(value) : std::string();
      std::string text = "combo:";
      for (const ModifierAlias& alias : kModifierAliases) {
        if (record.function_value2 & alias.bit) text += ToUtf8(alias.name) + "+";
      }
      if (value > 0) return text + HexText(value);
      text.pop_back();
      return text;
    }
    case kFunctionMacro: {
      std::string text = "macro:" + std::to_string(value);
      if (record.function_value2 == 0 && record.function_value3 == 0) return text;
      text += ":" + std::to_string(record.function_value2);
      if (record.function_value2 == 0) text += ":" + std::to_string(record.function_value3);
      return text;
    }
    case kFunctionMouse:
      return "mouse:" + HexText(value);
    case kFunctionMultimedia:
      return "media:" + HexText(value);
    case kFunctionShortcut:
      return "shortcut:" + HexText(value);
    case kFunctionKeyboard:
      return "kbfn:" + std::to_string(value);
    default:
      return {};
  }
}

std::string CategoryWord(int category) {
  switch (category) {
    case kFunctionNone:
      return "none";
    case kFunctionKey:
      return "key";
    case kFunctionMacro:
      return "macro";
    case kFunctionMouse:
      return "mouse";
    case kFunctionMultimedia:
      return "media";
    case kFunctionShortcut:
      return "shortcut";
    case kFunctionKeyboard:
      return "kbfn";
    default:
      return std::to_string(category);
  }
}

}  // namespace quorvex::cli
