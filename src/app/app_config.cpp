#include "app/app_config.h"

#include <pugixml.hpp>

#include "app/app_identity.h"
#include "app/language_text.h"
#include "app/paths.h"
#include "app/utf8.h"

namespace quorvex {

namespace {

// First sibling named `name` at or after `from`; an empty node when there is none.
pugi::xml_node FindForward(pugi::xml_node from, const char* name) {
  for (pugi::xml_node node = from; node; node = node.next_sibling()) {
    if (node.type() == pugi::node_element && std::string_view(node.name()) == name) return node;
  }
  return {};
}

AppConfig FromDocument(const pugi::xml_document& document) {
  AppConfig config;
  const pugi::xml_node root = document.child("config");
  if (!root) return config;
  pugi::xml_node position = root.first_child();
  if (const pugi::xml_node languages = FindForward(position, "language.info")) {
    config.default_language = languages.attribute("default_lan").as_int();
    for (pugi::xml_node lan = languages.child("lan"); lan; lan = lan.next_sibling("lan")) {
      config.languages.insert(lan.attribute("value").as_int());
    }
    position = languages.next_sibling();
  }
  if (const pugi::xml_node software = FindForward(position, "software")) {
    config.name = FromUtf8(software.attribute("name").value());
  }
  return config;
}

}  // namespace

AppConfig ParseAppConfig(std::string_view xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return {};
  return FromDocument(document);
}

AppConfig LoadAppConfig(const std::filesystem::path& file) {
  pugi::xml_document document;
  if (!document.load_file(file.c_str())) return {};
  return FromDocument(document);
}

void ReadAppConfig() {
  const AppConfig config = LoadAppConfig(ExecutableFolder() / "config.xml");
  SetSupportedLanguages(config.languages);
  if (config.name) SetApplicationName(*config.name);
}

}  // namespace quorvex
