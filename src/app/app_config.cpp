#include "app/app_config.h"

#include <pugixml.hpp>

#include "app/app_identity.h"
#include "app/language_text.h"
#include "app/paths.h"
#include "app/utf8.h"
#include "app/xml_forward_search.h"

namespace quorvex {

namespace {

AppConfig FromDocument(const pugi::xml_document& document) {
  AppConfig config;
  const pugi::xml_node root = document.child("config");
  if (!root) return config;
  ForwardSiblingSearch search(root.first_child());
  if (const pugi::xml_node languages = search.Find("language.info")) {
    config.default_language = languages.attribute("default_lan").as_int();
    for (pugi::xml_node lan = languages.child("lan"); lan; lan = lan.next_sibling("lan")) {
      config.languages.insert(lan.attribute("value").as_int());
    }
  }
  if (const pugi::xml_node software = search.Find("software")) {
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
  const AppConfig config = LoadAppConfig(ShippedDataFolder() / "config.xml");
  SetSupportedLanguages(config.languages);
  SetDefaultLanguage(config.default_language);
  if (config.name) SetApplicationName(*config.name);
}

}  // namespace quorvex
