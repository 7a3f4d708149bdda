#pragma once
// The functions a user can pick for a key, by category, in the order the function
// lists show them. Labels that are language texts are read when the catalogue is
// built, so the owner rebuilds it whenever the user-interface language changes.

#include <string>
#include <utility>
#include <vector>

namespace quorvex {

struct CatalogueEntry {
  int category = 0;  // kFunction* of remap/key_function_category.h
  int value = 0;
  std::wstring label;
  std::wstring extra_text;  // always empty; the function list takes it as its third column
};

class KeyFunctionCatalogue {
 public:
  KeyFunctionCatalogue() = default;
  explicit KeyFunctionCatalogue(std::vector<CatalogueEntry> entries)
      : entries_(std::move(entries)) {}

  const std::vector<CatalogueEntry>& Entries() const { return entries_; }
  // The function list of one category: its entries in catalogue order (none for the
  // macro category, whose list comes from the database).
  std::vector<CatalogueEntry> EntriesOf(int category) const;

 private:
  std::vector<CatalogueEntry> entries_;
};

// The 162 fixed functions: keys, mouse, multimedia, shortcuts, keyboard functions, with
// the labels of the current language.
[[nodiscard]] KeyFunctionCatalogue BuildKeyFunctionCatalogue();

}  // namespace quorvex
