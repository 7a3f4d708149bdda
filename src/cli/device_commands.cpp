// The commands that show the keyboard itself: its interfaces and its information.
#include <json/value.h>

#include <cstdio>
#include <set>
#include <vector>

#include "app/utf8.h"
#include "cli/commands.h"
#include "controller/task_codes.h"
#include "device/device_manager.h"
#include "device/hid_backend.h"
#include "protocol/version_captions.h"

namespace quorvex::cli {

namespace {

const char* KindWord(int kind) {
  switch (kind) {
    case kWiredInterface:
      return "wired";
    case kReceiverInterface:
      return "receiver";
    case kSecondInterface:
      return "second";
  }
  return "unknown";
}

const char* DirectionWord(int direction) {
  static constexpr const char* kDirections[] = {"right", "left", "up", "down"};
  return direction >= 0 && direction < 4 ? kDirections[direction] : "?";
}

}  // namespace

int RunDevices(Invocation& run) {
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);
  KeyboardSession& session = run.Session();
  // The window's start-up refresh: every supported interface opened, receivers asked.
  session.RunTask(kTaskStartup);
  // A receiver counts as linked until it says otherwise: ask each before listing it.
  session.Manager().AskReceiverLinks();
  const Catalogue& catalogue = run.GetCatalogue();
  Json::Value document(Json::arrayValue);
  for (const auto& entry : session.Manager().Entries()) {
    const CatalogueKeyboard* model = catalogue.FindKeyboard(entry->device_type);
    const std::string name = model ? ToUtf8(model->name) : std::string();
    Json::Value item(Json::objectValue);
    item["model"] = name;
    item["device_type"] = entry->device_type;
    item["kind"] = KindWord(entry->kind);
    item["linked"] = entry->linked == 1;
    item["battery"] = entry->battery;
    item["charging"] = entry->charging != 0;
    item["path"] = entry->path;
    document.append(item);

    char line[256];
    std::snprintf(line, sizeof line, "%-14s %4d  %-8s  %-10s  battery %3d%%%s  ", name.c_str(),
                  entry->device_type, KindWord(entry->kind),
                  entry->linked == 1 ? "linked" : "not linked", entry->battery,
                  entry->charging ? " charging" : "");
    run.Out().Line(line + entry->path);
  }
  // A keyboard in its bootloader is not a keyboard interface, but the user must see it
  // to know that an upgrade has to be run again. Models may share a bootloader: each
  // one is listed once, under the selected model where its ids are that model's.
  std::vector<const CatalogueKeyboard*> models{&run.Model()};
  for (const CatalogueKeyboard& model : catalogue.keyboards) models.push_back(&model);
  std::set<std::string> listed;
  for (const CatalogueKeyboard* model : models) {
    const std::string name = ToUtf8(model->name);
    for (const HidDeviceInfo& info :
         BootloaderInterfaces(session.Manager().Backend(), model->bootloader_vendor_id,
                              model->bootloader_product_id)) {
      if (!listed.insert(info.path).second) continue;
      Json::Value item(Json::objectValue);
      item["model"] = name;
      item["device_type"] = model->device_type;
      item["kind"] = "bootloader";
      item["linked"] = false;
      item["battery"] = 0;
      item["charging"] = false;
      item["path"] = info.path;
      document.append(item);
      char line[256];
      std::snprintf(line, sizeof line, "%-14s %4d  %-10s  %-10s  %-21s", name.c_str(),
                    model->device_type, "bootloader", "", "run 'firmware flash'");
      run.Out().Line(line + info.path);
    }
  }
  if (document.empty() && !run.Out().IsJson()) run.Out().Line("no keyboard interface present");
  run.Out().Document(document);
  return kExitSuccess;
}

int RunInfo(Invocation& run) {
  if (auto problem = run.Connect()) return run.Fail(*problem);
  KeyboardSession& session = run.Session();
  const auto sync = session.LastSynchronisation();
  if (!sync || !sync->device.information_read) {
    return run.Out().Fail(kExitNotUsable, run.Session().NoAnswerReason());
  }
  const DeviceInformation information = session.State().SyncState().information;
  const int version = information.firmware_version;
  const std::string caption = ToUtf8(VersionText(version));
  const bool update = sync->device.captions.offer_firmware;
  const std::string shipped = ToUtf8(VersionText(ShippedFirmwareVersion()));

  Json::Value document(Json::objectValue);
  document["firmware_version"] = version;
  document["firmware_caption"] = caption;
  document["layers"] = information.LayerCount();
  document["firmware_update_available"] = update;
  run.Out().Line("firmware: " + std::to_string(version) + " (" + caption + ")");
  run.Out().Line("layers: " + std::to_string(information.LayerCount()));
  if (const auto& lighting = sync->device.lighting) {
    Json::Value light(Json::objectValue);
    light["mode"] = lighting->mode;
    light["brightness"] = lighting->brightness;
    light["speed"] = lighting->speed;
    light["direction"] = lighting->direction;
    light["colorful"] = lighting->colorful != 0;
    light["color_index"] = lighting->color_index;
    light["color"] = ColourText(lighting->color_value);
    document["lighting"] = light;
    char line[200];
    std::snprintf(line, sizeof line,
                  "lighting: mode %d, brightness %d, speed %d, direction %d (%s), %s, colour "
                  "index %d, colour %s",
                  lighting->mode, lighting->brightness, lighting->speed, lighting->direction,
                  DirectionWord(lighting->direction),
                  lighting->colorful ? "colourful" : "single colour", lighting->color_index,
                  ColourText(lighting->color_value).c_str());
    run.Out().Line(line);
  } else {
    document["lighting"] = Json::Value();
    run.Out().Line("lighting: the keyboard did not report it");
  }
  run.Out().Line(update ? "firmware update: " + shipped + " ships with quorvex"
                        : "firmware update: none (" + shipped + " ships with quorvex)");
  run.Out().Document(document);
  return kExitSuccess;
}

}  // namespace quorvex::cli
