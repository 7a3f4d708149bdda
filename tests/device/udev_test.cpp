// Hot-plug events built from udev's hidraw events, and the udev rule generated from the
// catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/paths.h"
#include "device/catalogue.h"
#include "device/hid_backend.h"
#include "device/udev_hotplug.h"
#include "device/udev_rules.h"

namespace quorvex {
namespace {

constexpr char kUsbHidraw[] =
    "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.1/0003:1209:0001.000A/hidraw/hidraw3";

TEST(UdevHotplug, EventNamesMatchTheCataloguePatterns) {
  struct Case {
    const char* action;
    const char* syspath;
    bool event;
    HotplugKind kind;
    const char* ids;  // what the interface name must contain
  };
  const Case cases[] = {
      {"add", kUsbHidraw, true, HotplugKind::kArrival, "VID_1209&PID_0001&MI_01#HIDRAW3#"},
      {"remove", kUsbHidraw, true, HotplugKind::kRemoval, "VID_1209&PID_0001&MI_01"},
      // Hubs in the port path, interface 10 (hex 0A), lower-case ids upper-cased.
      {"add", "/sys/devices/x/usb3/3-1/3-1.4/3-1.4:1.10/0003:abcd:00ef.0001/hidraw/hidraw0", true,
       HotplugKind::kArrival, "VID_ABCD&PID_00EF&MI_0A#"},
      // Not USB (a Bluetooth keyboard): no interface number.
      {"add", "/sys/devices/virtual/misc/uhid/0005:1209:0001.0002/hidraw/hidraw1", true,
       HotplugKind::kArrival, "VID_1209&PID_0001#"},
      {"change", kUsbHidraw, false, HotplugKind::kArrival, ""},
      {"bind", kUsbHidraw, false, HotplugKind::kArrival, ""},
      {"add", "/sys/devices/pci0000:00/hidraw/hidraw3", false, HotplugKind::kArrival, ""},
      {"add", "/sys/devices/1-2:1.1/0003:12G9:0001.000A/hidraw/hidraw3", false,
       HotplugKind::kArrival, ""},
      {"add", "", false, HotplugKind::kArrival, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.syspath);
    const std::string devnode =
        std::string("/dev/") +
        (std::strrchr(c.syspath, '/') ? std::strrchr(c.syspath, '/') + 1 : "");
    const std::optional<HotplugEvent> event = HotplugEventFromUdev(c.action, c.syspath, devnode);
    ASSERT_EQ(event.has_value(), c.event);
    if (!event) continue;
    EXPECT_EQ(event->kind, c.kind);
    EXPECT_NE(event->interface_name.find(c.ids), std::string::npos) << event->interface_name;
    EXPECT_EQ(event->path, devnode) << "the path is what hidapi opens";
    EXPECT_EQ(event->interface_name, [&] {
      std::string upper = event->interface_name;
      for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      return upper;
    }());
  }
}

TEST(UdevHotplug, TypingAndCommandInterfacesGetDifferentNames) {
  const auto typing = HotplugEventFromUdev(
      "add", "/sys/devices/p/usb1/1-2/1-2:1.0/0003:1209:0001.0009/hidraw/hidraw2", "/dev/hidraw2");
  ASSERT_TRUE(typing);
  EXPECT_EQ(typing->interface_name.find("VID_1209&PID_0001&MI_01"), std::string::npos);
  EXPECT_NE(typing->interface_name.find("VID_1209&PID_0001&MI_00"), std::string::npos);
}

std::vector<std::string> RuleLines(const std::string& rules) {
  std::vector<std::string> lines;
  std::istringstream in(rules);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

TEST(UdevRules, TagTheCommandInterfacesReceiverAndBootloaderOfTheShippedCatalogue) {
  const Catalogue catalogue = LoadCatalogueFile(ShippedDataFolder());
  ASSERT_FALSE(catalogue.modes.empty());
  const std::string rules = UdevRulesFor(catalogue);

  // Every tagging line names ids; collect (vid, pid, interface or "").
  const std::regex tag_line(
      R"re(ATTRS\{idVendor\}=="([0-9a-f]{4})", ATTRS\{idProduct\}=="([0-9a-f]{4})", )re"
      R"re((?:ENV\{QUORVEX_INTERFACE\}=="([0-9a-f]{2})", )?TAG\+="uaccess")re");
  std::set<std::tuple<std::string, std::string, std::string>> tagged;
  for (const std::string& line : RuleLines(rules)) {
    std::smatch match;
    if (line.find("uaccess") == std::string::npos) continue;
    ASSERT_TRUE(std::regex_match(line, match, tag_line)) << line;
    tagged.insert({match[1], match[2], match[3]});
  }

  std::set<std::tuple<std::string, std::string, std::string>> expected;
  auto hex = [](unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return std::string(text);
  };
  for (const CatalogueMode& mode : catalogue.modes) {
    const int number = InterfaceNumberFromPath(mode.interface_pattern);
    ASSERT_GE(number, 0) << "every shipped pattern names its interface";
    expected.insert({hex(mode.vendor_id, 4), hex(mode.product_id, 4), hex(number, 2)});
  }
  for (const CatalogueKeyboard& keyboard : catalogue.keyboards) {
    expected.insert(
        {hex(keyboard.bootloader_vendor_id, 4), hex(keyboard.bootloader_product_id, 4), ""});
  }
  EXPECT_EQ(tagged, expected);
  // The typing interface of the cable (interface 0) is not tagged.
  EXPECT_EQ(tagged.count({"1209", "0001", "00"}), 0u);
  EXPECT_EQ(tagged.count({"1209", "0001", ""}), 0u);

  // Only hidraw nodes, never on removal, and the interface number is taken from the USB
  // interface the node belongs to.
  const std::vector<std::string> lines = RuleLines(rules);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], R"(ACTION=="remove", GOTO="quorvex_end")");
  EXPECT_EQ(lines[1], R"(SUBSYSTEM!="hidraw", GOTO="quorvex_end")");
  EXPECT_EQ(lines[2], R"(SUBSYSTEMS=="usb", ATTRS{bInterfaceNumber}=="?*", )"
                      R"(ENV{QUORVEX_INTERFACE}="$attr{bInterfaceNumber}")");
  EXPECT_EQ(lines.back(), R"(LABEL="quorvex_end")");
  EXPECT_LT(std::string(kUdevRulesFileName), std::string("73-seat-late.rules"));
}

TEST(UdevRules, TheInstalledFileIsGeneratedFromTheShippedCatalogue) {
  // The build writes the rule next to the packaging files of the build tree.
  const std::filesystem::path generated =
      ExecutableFolder().parent_path() / "packaging" / kUdevRulesFileName;
  std::ifstream in(generated);
  ASSERT_TRUE(in) << generated;
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), UdevRulesFor(LoadCatalogueFile(ShippedDataFolder())));
}

TEST(UdevRules, NamesCannotBreakOutOfTheirComment) {
  Catalogue catalogue = ParseCatalogue(
      "<config><device.info><keyboard name='A&#10;RUN+=&quot;/bin/x&quot;' device_type='101'>"
      "<mode value='0' vid='0x1209' pid='0x0001' hid_interface='VID_1209&amp;PID_0001&amp;MI_01'/>"
      "</keyboard></device.info></config>",
      "/");
  ASSERT_EQ(catalogue.modes.size(), 1u);
  for (const std::string& line : RuleLines(UdevRulesFor(catalogue))) {
    EXPECT_EQ(line.find("RUN"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace quorvex
