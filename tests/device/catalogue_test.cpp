#include "device/catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "app/paths.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

TEST(Catalogue, ShippedConfigDescribesEveryInterface) {
  const Catalogue catalogue = LoadCatalogueFile(ShippedDataFolder());
  ASSERT_EQ(catalogue.keyboards.size(), 2u);
  EXPECT_EQ(catalogue.keyboards[0].name, L"Velmora K104");
  EXPECT_EQ(catalogue.keyboards[0].device_type, 101);
  EXPECT_EQ(catalogue.keyboards[0].connected_picture,
            ShippedDataFolder() / "device" / "k104_connected.png");
  EXPECT_EQ(catalogue.keyboards[1].device_type, 160);
  EXPECT_EQ(catalogue.version, L"1.0.0");
  EXPECT_EQ(catalogue.links.upgrade, L"https://quorvex.example/updates/");
  ASSERT_EQ(catalogue.modes.size(), 4u);
  ASSERT_EQ(catalogue.table.Rows().size(), 4u);

  std::set<std::pair<uint16_t, uint16_t>> ids;
  for (const CatalogueMode& mode : catalogue.modes) {
    SCOPED_TRACE(mode.interface_pattern);
    EXPECT_TRUE(ids.insert({mode.vendor_id, mode.product_id}).second) << "ids used twice";
    // Hot-plug matches patterns against upper-cased interface names.
    char own_ids[32];
    std::snprintf(own_ids, sizeof own_ids, "VID_%04X&PID_%04X&MI_", mode.vendor_id,
                  mode.product_id);
    EXPECT_EQ(mode.interface_pattern.find(own_ids), 0u);
    for (char c : mode.interface_pattern) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c)));
    EXPECT_EQ(mode.keyboard.bootloader_vendor_id, 0x1209);
    EXPECT_EQ(mode.keyboard.bootloader_product_id, 0x0004);
    EXPECT_NE(mode.product_id, mode.keyboard.bootloader_product_id);
  }
  EXPECT_EQ(catalogue.table.DeviceTypeOf(0x1209, 0x0002, L""), 101);
  EXPECT_EQ(catalogue.table.KindOf(0x1209, 0x0002, L""), kReceiverInterface);
  EXPECT_EQ(catalogue.table.KindOf(0x1209, 0x0003, L""), kSecondInterface);
  EXPECT_EQ(catalogue.table.DeviceTypeOf(0x1209, 0x0005, L""), 160);
  EXPECT_FALSE(catalogue.table.IsSupported(0x1209, 0x0004, L""));
}

TEST(Catalogue, FirstMatchingRowWinsAndNamedRowsNeedTheirProduct) {
  const auto load = [](const char* first, const char* second) {
    std::string xml = "<config><device.info>";
    xml += std::string("<keyboard name='A' device_type='101'>") + first + "</keyboard>";
    xml += std::string("<keyboard name='B' device_type='102'>") + second + "</keyboard>";
    xml += "</device.info></config>";
    return ParseCatalogue(xml, "/opt/q").table;
  };
  const char* unnamed = "<mode value='0' vid='1209' pid='0001' product_name=''/>";
  const char* named = "<mode value='1' vid='1209' pid='0001' product_name='Pro'/>";

  const CatalogueTable unnamed_first = load(unnamed, named);
  EXPECT_EQ(unnamed_first.DeviceTypeOf(0x1209, 0x0001, L"Pro"), 101);
  EXPECT_EQ(unnamed_first.DeviceTypeOf(0x1209, 0x0001, L"Other"), 101);

  const CatalogueTable named_first = load(named, unnamed);
  EXPECT_EQ(named_first.DeviceTypeOf(0x1209, 0x0001, L"Pro"), 101);
  EXPECT_EQ(named_first.KindOf(0x1209, 0x0001, L"Pro"), 1);
  EXPECT_EQ(named_first.DeviceTypeOf(0x1209, 0x0001, L"Other"), 102);
  EXPECT_EQ(named_first.DeviceTypeOf(0x1209, 0x0001, L""), 102);
  EXPECT_EQ(named_first.DeviceTypeOf(0x1209, 0x0001, L"pro"), 102)
      << "product names are case-sensitive";

  const CatalogueTable only_named = load(named, "");
  EXPECT_FALSE(only_named.IsSupported(0x1209, 0x0001, L""));
  EXPECT_EQ(only_named.DeviceTypeOf(0x1209, 0x0001, L""), 0);
  EXPECT_EQ(only_named.KindOf(0x1209, 0x0001, L""), 0);
  EXPECT_FALSE(only_named.IsSupported(0x1209, 0x0002, L"Pro"));
}

TEST(Catalogue, AttributeValueRules) {
  struct Case {
    const char* text;
    uint16_t id;
  };
  const Case ids[] = {
      {"0x1209", 0x1209}, {"1209", 0x1209}, {"0X1209", 0x1209}, {" 0x1209 ", 0x1209},
      {"0xabcd", 0xABCD}, {"ABCD", 0xABCD}, {"0x00ff", 0x00FF}, {"", 0},
      {"0x", 0},          {"zz12", 0},      {"12zz", 0},        {"0x12345", 0},
      {"-1", 0},          {"0x0x12", 0},    {"12 34", 0},
  };
  for (const Case& c : ids) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseHexIdAttribute(c.text), c.id);
  }
  struct Decimal {
    const char* text;
    int value;
  };
  const Decimal decimals[] = {{"101", 101}, {" 7 ", 7}, {"+5", 5},  {"-3", -3},
                              {"10x", 0},   {"", 0},    {"1e3", 0}, {"99999999999", 0}};
  for (const Decimal& c : decimals) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDecimalAttribute(c.text), c.value);
  }

  // Missing attributes read as empty text and 0; our own ids fall back to the defaults.
  const Catalogue catalogue = ParseCatalogue(
      "<config><device.info><keyboard><mode/></keyboard>"
      "<keyboard device_type='abc' bootloader_vid='nonsense' bootloader_pid='0x0009'/>"
      "</device.info></config>",
      "/opt/q");
  ASSERT_EQ(catalogue.keyboards.size(), 2u);
  ASSERT_EQ(catalogue.modes.size(), 1u);
  const CatalogueMode& mode = catalogue.modes[0];
  EXPECT_EQ(mode.keyboard.name, L"");
  EXPECT_EQ(mode.keyboard.device_type, 0);
  EXPECT_EQ(mode.kind, 0);
  EXPECT_EQ(mode.vendor_id, 0);
  EXPECT_EQ(mode.interface_pattern, "");
  EXPECT_FALSE(mode.present);
  EXPECT_EQ(mode.keyboard.bootloader_vendor_id, kDefaultBootloaderVendorId);
  EXPECT_EQ(catalogue.keyboards[1].device_type, 0);
  EXPECT_EQ(catalogue.keyboards[1].bootloader_vendor_id, kDefaultBootloaderVendorId);
  EXPECT_EQ(catalogue.keyboards[1].bootloader_product_id, 0x0009);
  EXPECT_EQ(catalogue.keyboards[1].wireless_vendor_id, kDefaultWirelessVendorId);
}

TEST(Catalogue, ForwardSearchOrder) {
  struct Case {
    const char* name;
    const char* xml;
    std::size_t keyboards;
    const wchar_t* version;
    const wchar_t* website;
    const wchar_t* upgrade;
  };
  const Case cases[] = {
      {"document order",
       "<config><device.info><keyboard/></device.info><language.info/>"
       "<software version='2'><website url='w'/><upgrade url='u'/></software></config>",
       1, L"2", L"w", L"u"},
      {"software before device.info is passed over",
       "<config><software version='2'><website url='w'/></software>"
       "<device.info><keyboard/></device.info></config>",
       1, L"", L"", L""},
      {"software before language.info is passed over",
       "<config><software version='2'/><language.info/></config>", 0, L"", L"", L""},
      {"a link before an earlier one is passed over",
       "<config><software version='3'><upgrade url='u'/><website url='w'/></software></config>", 0,
       L"3", L"w", L""},
      {"comments and other elements in between",
       "<config><!-- c --><x/><device.info/><y/><software version='4'><z/><upgrade url='u'/>"
       "</software></config>",
       0, L"4", L"", L"u"},
      {"no config root", "<settings><device.info><keyboard/></device.info></settings>", 0, L"", L"",
       L""},
      {"malformed document", "<config><device.info><keyboard></config>", 0, L"", L"", L""},
      {"empty text", "", 0, L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Catalogue catalogue = ParseCatalogue(c.xml, "/opt/q");
    EXPECT_EQ(catalogue.keyboards.size(), c.keyboards);
    EXPECT_EQ(catalogue.version, c.version);
    EXPECT_EQ(catalogue.links.website, c.website);
    EXPECT_EQ(catalogue.links.upgrade, c.upgrade);
  }
}

TEST(Catalogue, UpgradeLinkCarriesThePublisherKey) {
  const Catalogue with_key = ParseCatalogue(
      "<config><software version='1'><upgrade url='u' public_key='00ff'/></software></config>",
      "/opt/q");
  EXPECT_EQ(with_key.links.upgrade_public_key, L"00ff");
  // A key on a link the forward search passes over is not taken either.
  const Catalogue passed_over = ParseCatalogue(
      "<config><software><upgrade url='u' public_key='00ff'/><website url='w'/></software>"
      "</config>",
      "/opt/q");
  EXPECT_EQ(passed_over.links.upgrade_public_key, L"");
}

TEST(Catalogue, ModesCopyTheirKeyboardInLoadOrder) {
  const Catalogue catalogue = ParseCatalogue(
      "<config><device.info>"
      "<keyboard name='K1' device_type='101' device_info='one' img_connected='c.png'>"
      "<mode value='0' desc='cable' vid='0x1209' pid='0x0001' product_name='K1 Wired' "
      "hid_interface='VID_1209&amp;PID_0001&amp;MI_01'/>"
      "<mode value='1' vid='0x1209' pid='0x0002'/></keyboard>"
      "<keyboard name='K2' device_type='170'><mode value='2' vid='0x1209' pid='0x0005'/></keyboard>"
      "</device.info></config>",
      "/opt/q");
  ASSERT_EQ(catalogue.modes.size(), 3u);
  EXPECT_EQ(catalogue.modes[0].keyboard.name, L"K1");
  EXPECT_EQ(catalogue.modes[0].keyboard.device_info, L"one");
  EXPECT_EQ(catalogue.modes[0].keyboard.connected_picture, "/opt/q/device/c.png");
  EXPECT_EQ(catalogue.modes[0].product_name, L"K1 Wired");
  EXPECT_EQ(catalogue.modes[0].description, L"cable");
  EXPECT_EQ(catalogue.modes[0].interface_pattern, "VID_1209&PID_0001&MI_01");
  EXPECT_EQ(catalogue.modes[2].keyboard.device_type, 170);
  EXPECT_EQ(catalogue.modes[2].kind, kSecondInterface);

  const auto& rows = catalogue.table.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].product_name, L"K1 Wired");
  EXPECT_EQ(rows[1].device_type, 101);
  EXPECT_EQ(rows[1].kind, 1);
  EXPECT_EQ(rows[2].device_type, 170);
  ASSERT_NE(catalogue.FindKeyboard(170), nullptr);
  EXPECT_EQ(catalogue.FindKeyboard(170)->name, L"K2");
  EXPECT_EQ(catalogue.FindKeyboard(999), nullptr);
}

TEST(Catalogue, UnreadableFileGivesAnEmptyCatalogue) {
  testing::TempDir folder;
  EXPECT_TRUE(LoadCatalogueFile(folder.Path()).keyboards.empty());
  testing::WriteFile(folder.Path() / "config.xml", "<config><device.info><keyboard name='x'>");
  const Catalogue broken = LoadCatalogueFile(folder.Path());
  EXPECT_TRUE(broken.keyboards.empty());
  EXPECT_TRUE(broken.table.Rows().empty());
  EXPECT_EQ(broken.version, L"");
}

}  // namespace
}  // namespace quorvex
