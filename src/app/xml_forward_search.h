#pragma once
// config.xml is read with a forward search: each element is looked for among the
// siblings that follow the one found before, so an element placed before one searched
// earlier is passed over. The application part (app_config) and the device catalogue
// both read the file this way.

#include <pugixml.hpp>
#include <string_view>

namespace quorvex {

class ForwardSiblingSearch {
 public:
  // The search starts at `first` (usually a parent's first child).
  explicit ForwardSiblingSearch(pugi::xml_node first) : next_(first) {}

  // The first element named `name` at or after the position; a found element moves the
  // position past itself, a missing one (an empty node) leaves it where it was.
  pugi::xml_node Find(std::string_view name) {
    for (pugi::xml_node node = next_; node; node = node.next_sibling()) {
      if (node.type() == pugi::node_element && name == node.name()) {
        next_ = node.next_sibling();
        return node;
      }
    }
    return {};
  }

 private:
  pugi::xml_node next_;
};

}  // namespace quorvex
