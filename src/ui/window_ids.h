#pragma once
// The numbers the main window is addressed by: the window messages other threads and
// the widget library post to it, the control ids of its frame and pages, and the
// control ids of the dialogs. Constants only.

namespace quorvex {

// ---- Window messages of the main window (wParam, lParam as noted).

// Standard messages, with the numbers the handlers expect.
inline constexpr unsigned kMsgInput = 0x00FF;           // raw input for the key test
inline constexpr unsigned kMsgCommand = 0x0111;         // wParam: command id
inline constexpr unsigned kMsgPowerBroadcast = 0x0218;  // wParam: power event
inline constexpr unsigned kMsgDeviceChange = 0x0219;    // wParam: device event
inline constexpr unsigned kCommandTrayQuit = 100;       // the tray menu's quit item

// Private messages.
inline constexpr unsigned kMsgDownloadProgress = 1684;  // lParam: percent
inline constexpr unsigned kMsgTrayIcon = 1690;          // wParam: icon id, lParam: mouse message
inline constexpr unsigned kMsgLibraryCommand = 1691;    // lParam: command id
inline constexpr unsigned kMsgKeyboardHook = 1692;      // 0x69C: wParam keyboard message
inline constexpr unsigned kMsgMouseHook = 1693;         // 0x69D: wParam mouse message
inline constexpr unsigned kMsgUpdateOffer = 1694;       // wParam 1 application, 2 firmware
inline constexpr unsigned kMsgUpdateFailed = 1695;      // lParam: why the update check failed
inline constexpr unsigned kMsgAddEventMenu = 1710;      // the add-event menu's choice
inline constexpr unsigned kMsgEventListMenu = 1711;     // the event list's context menu
inline constexpr unsigned kMsgLinkNotification = 1715;  // lParam: 1 linked
inline constexpr unsigned kMsgProfileMenu = 1825;       // lParam: profile menu command
inline constexpr unsigned kMsgSelectCategory = 1834;    // 0x72A: wParam category
inline constexpr unsigned kMsgLanguageChanged = 2024;
inline constexpr unsigned kMsgDragFunction = 2025;  // 0x7E9: drag over the picture
inline constexpr unsigned kMsgLibraryIdle = 2026;
// Of our own: the music page's sound capture changed its state (posted by its thread).
inline constexpr unsigned kMsgMusicSoundState = 2030;

inline constexpr long kLibraryCommandQuit = 610;  // lParam of kMsgLibraryCommand
inline constexpr long kProfileMenuDelete = 601;   // lParams of kMsgProfileMenu
inline constexpr long kProfileMenuExport = 602;
inline constexpr long kProfileMenuRename = 605;
// The tray icon's id (the wParam of kMsgTrayIcon) and the mouse messages of its lParam.
inline constexpr unsigned kTrayIconId = 109;
inline constexpr long kTrayLeftButtonDown = 513;
inline constexpr long kTrayLeftDoubleClick = 515;
inline constexpr long kTrayRightButtonUp = 517;

// ---- Pages (the data of the main tab strip's items).

inline constexpr int kPageHome = 0;
inline constexpr int kPageLighting = 1;
inline constexpr int kPageMusic = 2;
inline constexpr int kPageKeys = 3;
inline constexpr int kPageMacros = 4;
inline constexpr int kPageDevice = 6;
// The profile section of the left column: added as a page, but it has no tab.
inline constexpr int kSectionProfiles = 100;
// Not a tab: the update controls of the settings panel.
inline constexpr int kPageUpdate = 7;
// Not a tab: the rest of the settings panel (language, autorun, exit mode, links).
inline constexpr int kPageSettings = 8;
// No tab: the tray icon and the close button's exit mode.
inline constexpr int kSectionTray = 101;

// ---- Control ids of the main window.

// Frame.
inline constexpr unsigned kIdBackground = 30;
inline constexpr unsigned kIdLogo = 35;
inline constexpr unsigned kIdOemName = 36;
inline constexpr unsigned kIdProductName = 37;
inline constexpr unsigned kIdCloseButton = 38;
inline constexpr unsigned kIdMinimizeButton = 39;
inline constexpr unsigned kIdNoAction = 40;
inline constexpr unsigned kIdSettingsButton = 41;
inline constexpr unsigned kIdWebsiteButton = 42;
inline constexpr unsigned kIdStoreLink = 43;
inline constexpr unsigned kIdSkinsButton = 44;
inline constexpr unsigned kIdBattery = 45;
inline constexpr unsigned kIdConnectionPicture = 46;
inline constexpr unsigned kIdProfileIcon = 48;
inline constexpr unsigned kIdProfileButton = 49;
inline constexpr unsigned kIdProfileArea = 50;
inline constexpr unsigned kIdProfileCaption = 51;
inline constexpr unsigned kIdProfileList = 52;
inline constexpr unsigned kIdAddProfile = 53;
inline constexpr unsigned kIdImportProfile = 54;
inline constexpr unsigned kIdLayerControl = 55;
inline constexpr unsigned kIdKeyTest = 56;
inline constexpr unsigned kIdKeyboard = 57;
inline constexpr unsigned kIdRestoreKey = 58;
inline constexpr unsigned kIdRestoreAllKeys = 59;
inline constexpr unsigned kIdProfileButton2 = 60;
inline constexpr unsigned kIdOverlay = 61;
inline constexpr unsigned kIdMainTabs = 64;
inline constexpr unsigned kIdDeviceCaption = 73;
inline constexpr unsigned kIdDeviceList = 74;
// Decorations of our own frame (no part of the documented set).
inline constexpr unsigned kIdLeftColumn = 1001;
inline constexpr unsigned kIdHeaderRule = 1002;
inline constexpr unsigned kIdColumnRule = 1003;

// Layout panels.
inline constexpr unsigned kPanelHome = 65;
inline constexpr unsigned kPanelKeys = 66;
inline constexpr unsigned kPanelLighting = 67;
inline constexpr unsigned kPanelMacros = 68;
inline constexpr unsigned kPanelDevice = 69;
inline constexpr unsigned kPanelMusic = 70;
inline constexpr unsigned kPanelFull = 71;
inline constexpr unsigned kPanelSettings = 72;

// Key page.
inline constexpr unsigned kIdFunctionCategories = 81;
inline constexpr unsigned kIdFunctionList = 82;
inline constexpr unsigned kIdPlayModeFirst = 84;  // 84..87
inline constexpr unsigned kIdPlayModeLast = 87;
inline constexpr unsigned kIdRepeatCount = 88;
inline constexpr unsigned kIdCaptureBox = 108;
inline constexpr unsigned kIdApplyCombination = 109;
// Of our own: the note on what the key test sees, the captions of the play mode and of
// the combination panel, and the panel's eight modifier toggles (LCtrl, LShift, LAlt,
// LWin, RCtrl, RShift, RAlt, RWin).
inline constexpr unsigned kIdInputNote = 3100;
inline constexpr unsigned kIdPlayModeCaption = 3101;
inline constexpr unsigned kIdModifierCaption = 3102;
inline constexpr unsigned kIdCombinationKeyCaption = 3103;
inline constexpr unsigned kIdModifierToggleFirst = 3110;  // 3110..3117
inline constexpr unsigned kIdModifierToggleLast = 3117;

// Lighting page.
inline constexpr unsigned kIdLightZones = 110;
inline constexpr unsigned kIdLightSwitch = 116;
inline constexpr unsigned kIdKeySelectSwitch = 118;
inline constexpr unsigned kIdLightMode = 119;
inline constexpr unsigned kIdBrightness = 122;
inline constexpr unsigned kIdSpeed = 124;
inline constexpr unsigned kIdDirectionFirst = 126;  // 126..129: left, right, up, down
inline constexpr unsigned kIdDirectionLast = 129;
inline constexpr unsigned kIdColorSwatch = 130;
inline constexpr unsigned kIdColorful = 131;
inline constexpr unsigned kIdPalette = 134;
inline constexpr unsigned kIdRedField = 138;
inline constexpr unsigned kIdGreenField = 139;
inline constexpr unsigned kIdBlueField = 140;
inline constexpr unsigned kIdPresetColorFirst = 141;  // 141..149
inline constexpr unsigned kIdPresetColorLast = 149;
inline constexpr unsigned kIdApplyLighting = 150;
inline constexpr unsigned kIdCustomMode = 152;

// Music page.
inline constexpr unsigned kIdMusicArea = 153;
inline constexpr unsigned kIdMusicForegroundCaption = 154;
inline constexpr unsigned kIdMusicForeground = 155;
inline constexpr unsigned kIdMusicAmplitudeCaption = 156;
inline constexpr unsigned kIdMusicAmplitude = 157;
inline constexpr unsigned kIdMusicBrightnessCaption = 158;
inline constexpr unsigned kIdMusicBrightness = 159;
inline constexpr unsigned kIdMusicBackgroundCaption = 160;
inline constexpr unsigned kIdMusicBackground = 161;
inline constexpr unsigned kIdMusicBackgroundBrightnessCaption = 162;
inline constexpr unsigned kIdMusicBackgroundBrightness = 163;
// Of our own: what the sound capture is doing (no sound server, no playback device).
inline constexpr unsigned kIdMusicSoundState = 1004;

// Macro page.
inline constexpr unsigned kIdMacroList = 170;
inline constexpr unsigned kIdNewMacro = 171;
inline constexpr unsigned kIdDeleteMacro = 172;
inline constexpr unsigned kIdEventList = 181;
inline constexpr unsigned kIdAddEvent = 182;
inline constexpr unsigned kIdDeleteEvent = 183;
inline constexpr unsigned kIdDeleteAllEvents = 184;
inline constexpr unsigned kIdRecord = 187;
inline constexpr unsigned kIdDelayTypeFirst = 189;  // 189..191
inline constexpr unsigned kIdDelayTypeLast = 191;
inline constexpr unsigned kIdDelayField = 193;
inline constexpr unsigned kIdEventKind = 196;
inline constexpr unsigned kIdEventValue = 197;
inline constexpr unsigned kIdMouseButton = 198;
inline constexpr unsigned kIdMoveEventUp = 200;
inline constexpr unsigned kIdMoveEventDown = 201;

// Device page.
inline constexpr unsigned kIdFirmwareUpgrade = 206;
inline constexpr unsigned kIdFactoryReset = 213;

// Settings page.
inline constexpr unsigned kIdSettingsBack = 215;
inline constexpr unsigned kIdLanguage = 218;
inline constexpr unsigned kIdAutorun = 223;
inline constexpr unsigned kIdStartMinimized = 224;
inline constexpr unsigned kIdExitHide = 227;
inline constexpr unsigned kIdExitQuit = 228;
inline constexpr unsigned kIdUpdateCheck = 232;
inline constexpr unsigned kIdWebsiteLink = 234;
inline constexpr unsigned kIdFeedbackLink = 235;
inline constexpr unsigned kIdQuestionsLink = 236;
// Of our own: the panel's caption and the captions of its rows.
inline constexpr unsigned kIdSettingsCaption = 3200;
inline constexpr unsigned kIdLanguageCaption = 3201;
inline constexpr unsigned kIdAutorunCaption = 3202;
inline constexpr unsigned kIdStartMinimizedCaption = 3203;
inline constexpr unsigned kIdExitModeCaption = 3204;
inline constexpr unsigned kIdUpdateCaption = 3205;
// Of our own: the version captions, each in its place (the application's on the settings
// page, the firmware's and its update caption on the device page).
inline constexpr unsigned kIdApplicationVersionCaption = 3206;
inline constexpr unsigned kIdFirmwareVersionCaption = 3207;
inline constexpr unsigned kIdFirmwareUpdateCaption = 3208;

// ---- Control ids of the dialogs.

namespace dialog_ids {

// Message box.
inline constexpr unsigned kBoxTitle = 31;
inline constexpr unsigned kBoxMessage = 32;
inline constexpr unsigned kBoxConfirm = 33;  // result 1
inline constexpr unsigned kBoxCancel = 34;   // result 2

// Profile dialog.
inline constexpr unsigned kProfileHeader = 31;
inline constexpr unsigned kProfileTitle = 32;
inline constexpr unsigned kProfileClose = 33;
inline constexpr unsigned kProfileAdd = 34;
inline constexpr unsigned kProfileList = 35;
inline constexpr unsigned kProfileCancel = 36;
inline constexpr unsigned kProfileOk = 37;

// Progress dialog.
inline constexpr unsigned kProgressText = 31;
inline constexpr unsigned kProgressBar = 32;

// Wait indicator.
inline constexpr unsigned kWaitAnimation = 30;

}  // namespace dialog_ids

}  // namespace quorvex
