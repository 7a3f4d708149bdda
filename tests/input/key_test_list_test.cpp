// The key test's list and the capture box, driven by events as the monitors deliver
// them.
#include "input/key_test_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/key_capture.h"
#include "model/virtual_keys.h"

namespace quorvex {
namespace {

InputEvent Key(int vk, const wchar_t* name, bool up = false) {
  return {InputSource::kKeyboard, up, vk, name};
}

InputEvent Button(int code, const wchar_t* name, bool up = false) {
  return {InputSource::kMouse, up, code, name};
}

const KeyTestMouseLabels kLabels{L"Left button", L"Middle button", L"Right button"};

std::vector<std::wstring> Names(const KeyTestList& list) {
  std::vector<std::wstring> names;
  for (const KeyTestItem& item : list.Items()) names.push_back(item.name);
  return names;
}

TEST(KeyTestList, HeldKeyListedOnceAndRemovedOnRelease) {
  KeyTestList list(kLabels);
  const KeyTestChange first = list.Apply(Key('A', L"A"));
  EXPECT_EQ(first.kind, KeyTestChange::Kind::kAdded);
  EXPECT_EQ(first.item, (KeyTestItem{KeyTestItemKind::kKeyCode, 0x04, L"A"}));
  for (int repeat = 0; repeat < 30; ++repeat) {
    EXPECT_EQ(list.Apply(Key('A', L"A")).kind, KeyTestChange::Kind::kNone);
  }
  list.Apply(Key(VK_LCONTROL, L"Ctrl"));
  EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"A", L"Ctrl"}));
  const KeyTestChange released = list.Apply(Key('A', L"A", true));
  EXPECT_EQ(released.kind, KeyTestChange::Kind::kRemoved);
  EXPECT_EQ(released.item.id, 0x04);
  EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"Ctrl"}));
  // A release of something not listed changes nothing.
  EXPECT_EQ(list.Apply(Key('B', L"B", true)).kind, KeyTestChange::Kind::kNone);
  list.Clear();
  EXPECT_TRUE(list.Items().empty());
}

// Keys are listed by the label of their key code; keys whose code has none (the ISO
// key left of Z) or that have no key code (volume) by the Windows key name.
TEST(KeyTestList, NamesOfKeysAndButtons) {
  struct Case {
    InputEvent event;
    KeyTestItem item;
  };
  const Case cases[] = {
      {Key(VK_ESCAPE, L"Esc"), {KeyTestItemKind::kKeyCode, 0x29, L"Esc"}},
      {Key(VK_RCONTROL, L"RCtrl"), {KeyTestItemKind::kKeyCode, 0xE4, L"Ctrl"}},
      {Key(VK_NUMPAD7, L"Num 7"), {KeyTestItemKind::kKeyCode, 0x5F, L"Num 7"}},
      {Key(VK_RWIN, L"RWindows"), {KeyTestItemKind::kKeyCode, 0xE7, L"Win"}},
      {Key(VK_OEM_102, L"<"), {KeyTestItemKind::kVirtualKey, VK_OEM_102, L"<"}},
      {Key(VK_VOLUME_UP, L"Vol Up"), {KeyTestItemKind::kVirtualKey, VK_VOLUME_UP, L"Vol Up"}},
      {Button(1, L"MouseL"), {KeyTestItemKind::kMouseButton, 1, L"Left button"}},
      {Button(2, L"MouseM"), {KeyTestItemKind::kMouseButton, 2, L"Middle button"}},
      {Button(3, L"MouseR"), {KeyTestItemKind::kMouseButton, 3, L"Right button"}},
      {Button(7, L"Backward"), {KeyTestItemKind::kMouseButton, 7, L"Backward"}},
      {Button(8, L"Forward"), {KeyTestItemKind::kMouseButton, 8, L"Forward"}},
  };
  for (const Case& c : cases) {
    KeyTestList list(kLabels);
    const KeyTestChange change = list.Apply(c.event);
    EXPECT_EQ(change.kind, KeyTestChange::Kind::kAdded) << c.event.code;
    EXPECT_EQ(change.item, c.item) << c.event.code;
  }
  // Events without a name are not listed.
  KeyTestList list(kLabels);
  EXPECT_EQ(list.Apply(Key(0x07, L"")).kind, KeyTestChange::Kind::kNone);
  EXPECT_EQ(list.Apply(Button(9, L"")).kind, KeyTestChange::Kind::kNone);
  EXPECT_EQ(list.Apply(InputEvent{InputSource::kOther, false, 5, L"X"}).kind,
            KeyTestChange::Kind::kNone);
  EXPECT_TRUE(list.Items().empty());
}

// Ids of different kinds coincide: the ISO key left of Z is listed as virtual key 0xE2,
// left Alt by its key code 0xE2; keypad 5 without Num Lock as virtual key 0x0C, I by
// key code 0x0C; the back button is 7, the key code of D. Held together, each is
// listed and releasing one leaves the other.
TEST(KeyTestList, CoincidingIdsAreHeldApart) {
  const std::pair<InputEvent, InputEvent> pairs[] = {
      {Key(VK_OEM_102, L"<"), Key(VK_LMENU, L"Alt")},
      {Key(VK_CLEAR, L"Num 5"), Key('I', L"I")},
      {Button(7, L"Backward"), Key('D', L"D")},
      {Button(8, L"Forward"), Key('E', L"E")},
  };
  for (const auto& [first, second] : pairs) {
    KeyTestList list(kLabels);
    list.Apply(first);
    EXPECT_EQ(list.Apply(second).kind, KeyTestChange::Kind::kAdded) << second.name;
    InputEvent released = first;
    released.up = true;
    EXPECT_EQ(list.Apply(released).kind, KeyTestChange::Kind::kRemoved);
    EXPECT_EQ(Names(list), std::vector<std::wstring>{second.name});
  }
}

// The capture box shows the last key event typed into it.
TEST(KeyCapture, LastEventWins) {
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    int vk;
    const wchar_t* text;
  };
  const InputEvent ctrl = Key(VK_LCONTROL, L"Ctrl"), ctrl_up = Key(VK_LCONTROL, L"Ctrl", true);
  const InputEvent c = Key('C', L"C"), c_up = Key('C', L"C", true);
  const Case cases[] = {
      {"C released last", {ctrl, c, ctrl_up, c_up}, 'C', L"C"},
      {"Ctrl released last", {ctrl, c, c_up, ctrl_up}, VK_LCONTROL, L"Ctrl"},
      {"held", {ctrl, c, c, c}, 'C', L"C"},
      // Tab moved the focus into the box; its release is not a key typed into it.
      {"release from before", {Key(VK_TAB, L"Tab", true)}, 0, L""},
      {"mouse", {Button(1, L"MouseL"), Button(1, L"MouseL", true)}, 0, L""},
  };
  for (const Case& test : cases) {
    KeyCapture capture;
    for (const InputEvent& event : test.events) capture.Apply(event);
    EXPECT_EQ(capture.VirtualKey(), test.vk) << test.what;
    EXPECT_EQ(capture.Text(), test.text) << test.what;
  }
}

TEST(KeyCapture, ClearForgetsKeyAndPresses) {
  KeyCapture capture;
  EXPECT_TRUE(capture.Apply(Key('C', L"C")));
  EXPECT_FALSE(capture.Apply(Key('C', L"C")));  // nothing new to show
  capture.Clear();
  EXPECT_EQ(capture.VirtualKey(), 0);
  EXPECT_EQ(capture.Text(), L"");
  EXPECT_FALSE(capture.Apply(Key('C', L"C", true)));
}

}  // namespace
}  // namespace quorvex
