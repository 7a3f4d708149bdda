#pragma once
// Numbers of the language texts the window frame and the dialogs show (section
// "KB.DIALOG" unless noted).

namespace quorvex::text {

inline constexpr int kOemName = 1;  // section "OEM"

inline constexpr int kTipCloseDialog = 1;
inline constexpr int kTipMinimize = 3;
inline constexpr int kTipWebsite = 5;
inline constexpr int kTipSkins = 7;
inline constexpr int kTipSettings = 10;
inline constexpr int kButtonOk = 20;         // the message box's single button
inline constexpr int kButtonCancel = 21;     // the profile dialog's cancel button
inline constexpr int kButtonConfirm = 23;    // the message box's confirm button
inline constexpr int kButtonRefuse = 25;     // the message box's cancel button
inline constexpr int kButtonProfileOk = 40;  // the profile dialog's OK button
inline constexpr int kTabHome = 50;
inline constexpr int kTabLighting = 51;
inline constexpr int kTabMusic = 52;
inline constexpr int kTabKeys = 53;
inline constexpr int kTabMacros = 54;
inline constexpr int kTabDevice = 56;
inline constexpr int kDeviceListCaption = 63;
inline constexpr int kProfileCaption = 65;
inline constexpr int kAddProfile = 66;
inline constexpr int kProfiles = 67;  // profile button and profile dialog title
inline constexpr int kRestoreKey = 201;
inline constexpr int kRestoreAllKeys = 202;
inline constexpr int kTipCloseHides = 509;  // close button while "exit_mode" is 1
inline constexpr int kTipCloseQuits = 510;
inline constexpr int kProgress = 539;  // "%s: %d%%"

}  // namespace quorvex::text
