// Loading the catalogue, selecting a model (its database and layout) and the database
// part of the factory reset.
#include "controller/model_selection.h"

#include <gtest/gtest.h>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "support/runtime_fixture.h"

namespace quorvex {
namespace {

// Counts what the layout loader draws.
struct CountingPicture : KeyboardPicture {
  void ClearItem() override {
    ++clears;
    keys = 0;
  }
  void SetRect(int, int, int, int) override {}
  void SetKeyboardImage(const std::wstring&) override {}
  void SetWidthAndHeight(int, int) override {}
  void SetKeyboardColor(std::uint32_t) override {}
  void AddKeyItem(const std::wstring&, const std::wstring&, int, int, int, int, int,
                  const std::wstring&, std::uint32_t) override {
    ++keys;
  }
  void SetLightModeColor(int, std::uint32_t) override {}
  void ResetAllItemCheck(int) override {}
  void ResetTipKey() override {}
  void SetKeyItemInfo(int, const std::wstring&, int, const std::wstring&) override {}
  int clears = 0;
  int keys = 0;
};

class ModelSelectionTest : public testing::RuntimeTest {
 protected:
  ModelSelectionTest() { view_.SetPicture(&picture_); }
  CountingPicture picture_;
};

TEST_F(ModelSelectionTest, TheStoredModelIsSelectedAtLoading) {
  struct Case {
    const wchar_t* stored;  // nullptr: not stored
    int selected;
    const wchar_t* name;
    std::size_t keys;
  };
  const Case cases[] = {
      {nullptr, 101, L"Velmora K104", 104}, {L"0", 101, L"Velmora K104", 104},
      {L"99", 101, L"Velmora K104", 104},   {L"160", 160, L"Velmora K87", 87},
      {L"101", 101, L"Velmora K104", 104},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored != nullptr ? std::string(c.stored, c.stored + wcslen(c.stored)) : "none");
    WriteSettingString(kSettingDeviceType, c.stored != nullptr ? c.stored : L"");
    runtime_.Models().LoadCatalogue();
    EXPECT_EQ(state().DeviceList().GetDeviceCount(), 2);
    EXPECT_EQ(state().DeviceList().GetCurDeviceType(), c.selected);
    EXPECT_EQ(state().SelectedModel(), c.selected);
    EXPECT_EQ(view_.Caption(), c.name);
    EXPECT_EQ(state().Model().keyboard.name, c.name);
    EXPECT_TRUE(database_.IsOpen());
    EXPECT_TRUE(std::filesystem::exists(ProfileDatabase::DatabaseFile(DataFolder(), c.name)));
    const auto layout = state().Layout();
    EXPECT_TRUE(layout->usable);
    EXPECT_EQ(layout->keys.size(), c.keys);
    EXPECT_EQ(static_cast<std::size_t>(picture_.keys), c.keys);
  }
  EXPECT_EQ(view_.ApplicationVersionCaption(), GetText(kTextSoftwareVersion) + L": 1.0.0");
  EXPECT_EQ(state().Links().website, L"https://quorvex.example/");
}

// The window leaves the database and layout to its start-up task: opened once, by the
// task's own selection or else for the model loading made current, never over a model
// chosen in between.
TEST_F(ModelSelectionTest, DeferredModelDataIsOpenedOnceForTheCurrentModel) {
  WriteSettingString(kSettingDeviceType, L"160");
  runtime_.Models().LoadCatalogue(ModelSelection::ModelData::kOnStartup);
  EXPECT_EQ(state().SelectedModel(), 160);
  EXPECT_EQ(view_.Caption(), L"Velmora K87");
  EXPECT_FALSE(database_.IsOpen());
  EXPECT_EQ(picture_.clears, 0);

  runtime_.Models().OpenDeferredModelData();
  EXPECT_TRUE(database_.IsOpen());
  EXPECT_TRUE(std::filesystem::exists(ProfileDatabase::DatabaseFile(DataFolder(), L"Velmora K87")));
  EXPECT_EQ(state().Layout()->keys.size(), 87u);
  EXPECT_EQ(picture_.clears, 1);
  runtime_.Models().OpenDeferredModelData();
  EXPECT_EQ(picture_.clears, 1) << "opened once";

  runtime_.Models().LoadCatalogue(ModelSelection::ModelData::kOnStartup);
  runtime_.Models().SelectModel(101);
  EXPECT_EQ(picture_.clears, 2);
  runtime_.Models().OpenDeferredModelData();
  EXPECT_EQ(picture_.clears, 2) << "the selection has opened the data";
  EXPECT_EQ(state().Layout()->keys.size(), 104u);
  EXPECT_TRUE(
      std::filesystem::exists(ProfileDatabase::DatabaseFile(DataFolder(), L"Velmora K104")));
}

TEST_F(ModelSelectionTest, AnUnknownModelKeepsThePicturesAndLosesItsName) {
  runtime_.Models().LoadCatalogue();
  const std::filesystem::path picture = state().Model().keyboard.connected_picture;
  ASSERT_FALSE(picture.empty());
  runtime_.Models().SelectModel(777);
  EXPECT_EQ(state().SelectedModel(), 777);
  EXPECT_EQ(state().Model().keyboard.name, L"");
  EXPECT_EQ(state().Model().keyboard.device_info, L"");
  EXPECT_EQ(state().Model().keyboard.connected_picture, picture);
  EXPECT_TRUE(state().Model().modes.empty());
  EXPECT_EQ(view_.Caption(), L"");
  EXPECT_FALSE(state().Layout()->usable);
  EXPECT_EQ(picture_.keys, 0) << "the picture is cleared";
}

TEST_F(ModelSelectionTest, AMissingCatalogueGivesAnEmptyList) {
  testing::TempDir empty;
  SetExecutableFolder(empty.Path());
  runtime_.Models().LoadCatalogue();
  SetExecutableFolder({});
  EXPECT_EQ(state().DeviceList().GetDeviceCount(), 0);
  EXPECT_EQ(state().DeviceList().GetCurDeviceType(), 0);
  EXPECT_TRUE(state().Modes().empty());
  EXPECT_FALSE(manager_.Table().IsSupported(0x1209, 0x0001, L""));
}

TEST_F(ModelSelectionTest, FactoryResetRecreatesTheDatabaseOnlyWithAKeyboard) {
  Start({.wired = false});
  ProfileRecord kept;
  kept.name = L"kept";
  ASSERT_NE(database_.InsertProfile(kept), 0);
  EXPECT_EQ(runtime_.ResetModelDatabase().result, ControllerRuntime::ResetResult::kNoInterface);
  std::vector<ProfileRecord> profiles;
  EXPECT_EQ(database_.ReadAllProfiles(profiles), 1) << "no keyboard: the database stays";
  EXPECT_TRUE(worker().Queue().Empty());
  EXPECT_TRUE(view_.WindowEnabled());

  sim_.simulator->Plug(sim::SimConnection::kWired);
  Settle();
  ASSERT_EQ(runtime_.ResetModelDatabase().result, ControllerRuntime::ResetResult::kQueued);
  EXPECT_TRUE(database_.IsOpen());
  EXPECT_EQ(database_.ReadAllProfiles(profiles), 0) << "an empty database";
  EXPECT_FALSE(view_.WindowEnabled());
  EXPECT_TRUE(view_.BusyDialogOpen());
  EXPECT_EQ(worker().Queue().Snapshot(), (std::vector<int>{kTaskFactoryReset}));
  Settle();
  EXPECT_TRUE(view_.WindowEnabled());
  EXPECT_FALSE(view_.BusyDialogOpen());
}

TEST_F(ModelSelectionTest, AFactoryResetThatCannotRecreateTheDatabaseLeavesTheKeyboardAlone) {
  Start();
  // Without its folder the database file cannot be created again.
  std::filesystem::remove_all(DataFolder() / "db");
  const ControllerRuntime::ResetOutcome reset = runtime_.ResetModelDatabase();
  EXPECT_EQ(reset.result, ControllerRuntime::ResetResult::kDatabaseFailed);
  EXPECT_EQ(reset.reason, "unable to open database file");
  EXPECT_TRUE(worker().Queue().Empty()) << "no factory reset of the keyboard";
  EXPECT_TRUE(view_.WindowEnabled());
  EXPECT_FALSE(view_.BusyDialogOpen());
}

}  // namespace
}  // namespace quorvex
