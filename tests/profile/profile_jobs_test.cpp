// The profile service's jobs, as the window and quorvexctl run them: the profile-list
// reload with the synchronisation after a connection, what cannot be stored, and the
// factory reset.
#include "profile/profile_jobs.h"

#include <gtest/gtest.h>

#include "app/text_ids.h"
#include "protocol/version_captions.h"
#include "support/services_fixture.h"
#include "support/unwritable_database.h"

namespace quorvex::testing {
namespace {

constexpr int kKeyA = 0x04;
constexpr int kKeyEsc = 0x29;

using ProfileJobsTest = ServicesTest;

TEST_F(ProfileJobsTest, ConnectingFillsTheProfilesAndSynchronises) {
  Connect();
  std::vector<ProfileRecord> profiles;
  EXPECT_EQ(database_.ReadAllProfiles(profiles), 3);
  EXPECT_EQ(state().CurrentProfile(), 1);

  const auto sync = profiles_.LastSynchronisation();
  ASSERT_TRUE(sync);
  EXPECT_TRUE(sync->device.information_read);
  EXPECT_TRUE(state().SyncState().information_read);
  EXPECT_EQ(state().SyncState().information.firmware_version, 99);
  // The simulated keyboard's version 99 is older than the shipped image: the caption
  // shows it and the firmware is offered.
  EXPECT_EQ(view_.FirmwareCaptions(), MakeVersionCaptions(99));
  EXPECT_NE(view_.FirmwareCaptions().firmware_caption.find(L"v9.99"), std::wstring::npos);
  const PostedMessage offer{static_cast<unsigned>(kFirmwareOfferMessage), kFirmwareOfferWParam,
                            kFirmwareOfferLParam};
  const auto posted = view_.Posted();
  EXPECT_NE(std::find(posted.begin(), posted.end(), offer), posted.end());
}

// Without a keyboard, before any answered, the stored version is 0: the captions say so
// and the shipped firmware is offered all the same.
TEST_F(ProfileJobsTest, WithoutAKeyboardTheStoredVersionIsShownAndOffered) {
  Connect({.wired = false});
  ASSERT_FALSE(state().IsConnected());
  EXPECT_EQ(view_.FirmwareCaptions(), MakeVersionCaptions(0));
  EXPECT_NE(view_.FirmwareCaptions().firmware_caption.find(L"v0.0"), std::wstring::npos);
  const PostedMessage offer{static_cast<unsigned>(kFirmwareOfferMessage), kFirmwareOfferWParam,
                            kFirmwareOfferLParam};
  const auto posted = view_.Posted();
  EXPECT_EQ(std::count(posted.begin(), posted.end(), offer), 1);
}

TEST_F(ProfileJobsTest, WhatCannotBeStoredIsReported) {
  Connect();
  EXPECT_TRUE(view_.StoreFailures().empty());
  const auto file = ProfileDatabase::DatabaseFile(DataFolder(), state().Model().keyboard.name);
  database_.CloseIfOpen();
  MakeReadOnly(file);
  ASSERT_TRUE(database_.OpenForDevice(DataFolder(), state().Model().keyboard.name));
  worker().QueueTask(kTaskModelChosen);
  Settle();
  const StoreFailure failure{kTextCouldNotStoreKeyboardState,
                             "attempt to write a readonly database"};
  EXPECT_EQ(view_.StoreFailures(), (std::vector<StoreFailure>{failure}));

  // Without the profiles there is nothing to keep in step: no synchronisation.
  database_.CloseIfOpen();
  ASSERT_TRUE(std::filesystem::remove(file));
  std::filesystem::create_directory(file);
  sim_.simulator->ClearTraffic();
  worker().QueueTask(kTaskModelChosen);
  Settle();
  ASSERT_EQ(view_.StoreFailures().size(), 2u);
  EXPECT_EQ(view_.StoreFailures().back().text, kTextCouldNotLoadProfiles);
  EXPECT_TRUE(KeyboardCommandPorts().empty());
}

TEST_F(ProfileJobsTest, WithoutKeyboardTheProfilesLoadAndNothingIsSent) {
  Connections none;
  none.wired = false;
  Start(none);
  worker().QueueTask(kTaskModelChosen);
  Settle();
  std::vector<ProfileRecord> profiles;
  EXPECT_EQ(database_.ReadAllProfiles(profiles), 3);
  EXPECT_FALSE(profiles_.LastSynchronisation());
  EXPECT_EQ(WritesSeen(), 0);
}

// A keyboard that does not answer has not told its layer count (0 in a process that
// never heard it): task 6 cannot give it the newly active profile's keys, so it must not
// note the profile as the one the keyboard holds. The synchronisation once the keyboard
// answers then gives it the profile's keys instead of reading the previous ones into it.
TEST_F(ProfileJobsTest, AnActivationTheKeyboardDidNotAnswerIsGivenAtTheNextSynchronisation) {
  Start();
  sim_.simulator->DropReplies(1000);
  worker().QueueTask(kTaskModelChosen);
  Settle();
  ASSERT_TRUE(state().IsConnected());
  ASSERT_FALSE(state().SyncState().information_read);
  const auto factory = KeyboardEntry(0, kKeyA);
  KeyMappingRecord record;
  ASSERT_TRUE(database_.ReadKeyMapping(2, 0, kKeyA, record));
  record.function_value = kKeyEsc;
  ASSERT_TRUE(database_.UpdateKeyMapping(record));

  ASSERT_EQ(profiles_.Activate(2), ProfileChange::kDone);
  Settle();
  ASSERT_TRUE(profiles_.LastKeyPush());
  EXPECT_EQ(profiles_.LastKeyPush()->result, KeyPush::Result::kNoReply);
  EXPECT_EQ(database_.ReadKeyboardProfile(), ProfileDatabase::kKeyboardProfileStale);
  EXPECT_EQ(KeyboardEntry(0, kKeyA), factory);

  sim_.simulator->DropReplies(0);
  worker().QueueTask(kTaskModelChosen);
  Settle();
  EXPECT_EQ(KeyboardEntry(0, kKeyA), (std::array<uint8_t, 4>{0x20, 0x00, kKeyEsc, 0x00}));
  ASSERT_TRUE(database_.ReadKeyMapping(2, 0, kKeyA, record));
  EXPECT_EQ(record.function_value, kKeyEsc) << "the profile keeps its key";
  EXPECT_EQ(database_.ReadKeyboardProfile(), 2);
}

TEST_F(ProfileJobsTest, FactoryResetRestoresKeyboardAndProfiles) {
  Connect();
  const auto factory = KeyboardEntry(1, kKeyA);
  KeyMappingRecord record;
  ASSERT_TRUE(database_.ReadKeyMapping(1, 1, kKeyA, record));
  record.function_value = kKeyEsc;
  ASSERT_TRUE(database_.UpdateKeyMapping(record));
  worker().QueueTask(kTaskSendKeyFunctions, {.layer = 1, .key_code = kKeyA});
  Settle();
  ASSERT_NE(KeyboardEntry(1, kKeyA), factory);
  ProfileRecord extra;
  extra.name = L"Extra";
  ASSERT_EQ(database_.InsertProfile(extra), 4);

  ASSERT_EQ(runtime_.ResetModelDatabase().result, ControllerRuntime::ResetResult::kQueued);
  Settle();
  EXPECT_EQ(KeyboardEntry(1, kKeyA), factory);
  std::vector<ProfileRecord> profiles;
  EXPECT_EQ(database_.ReadAllProfiles(profiles), 3) << "a new database with the default profiles";
  EXPECT_EQ(state().CurrentProfile(), 1);
}

}  // namespace
}  // namespace quorvex::testing
