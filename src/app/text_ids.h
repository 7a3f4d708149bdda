#pragma once
// Numbers of the language texts the program looks up (GetText, app/language_text.h).
// The texts themselves ship in language/<language id>.lan; every number named here
// must exist in every shipped language, which the tests check through kTextIds.
// Texts that are pieces of a formatted line carry no format specifier of their own:
// the caller's pattern is noted beside them.

#include <string_view>

#include "app/language_text.h"

namespace quorvex {

// --- Section "OEM" and "CAPTION"
inline constexpr int kOemHeaderText = 1;         // header text next to the logo
inline constexpr int kCaptionSettingsPanel = 2;  // caption of the settings panel

// --- Window frame: system buttons, tray menu
inline constexpr int kTextCloseTooltip = 1;  // profile dialog's close button
inline constexpr int kTextMinimiseTooltip = 3;
inline constexpr int kTextWebsiteTooltip = 5;
inline constexpr int kTextSkinsTooltip = 7;
inline constexpr int kTextSettingsTooltip = 10;
inline constexpr int kTextTrayQuit = 11;            // the tray menu's only item
inline constexpr int kTextCloseHidesTooltip = 509;  // close button, "exit_mode" 1
inline constexpr int kTextCloseQuitsTooltip = 510;  // close button, otherwise

// --- Dialog buttons
inline constexpr int kTextMessageOk = 20;       // message box, one button
inline constexpr int kTextMessageConfirm = 23;  // message box, two buttons: result 1
inline constexpr int kTextMessageCancel = 25;   // message box, two buttons: result 2
inline constexpr int kTextDialogOk = 40;        // profile dialog
inline constexpr int kTextDialogCancel = 21;    // profile dialog
inline constexpr int kTextApply = 22;           // lighting apply button

// --- Page tabs and home page
inline constexpr int kTextTabHome = 50;
inline constexpr int kTextTabLighting = 51;
inline constexpr int kTextTabMusic = 52;
inline constexpr int kTextTabKeys = 53;
inline constexpr int kTextTabMacros = 54;
inline constexpr int kTextTabDevice = 56;
inline constexpr int kTextDeviceListCaption = 63;

// --- Profiles
inline constexpr int kTextProfileNameWord = 65;        // "%s %d" names, main window
inline constexpr int kTextAddProfile = 66;             // tooltip, button, limit title
inline constexpr int kTextProfiles = 67;               // profile button, dialog title
inline constexpr int kTextDialogProfileNameWord = 68;  // "%s %d" names, profile dialog
inline constexpr int kTextProfileLimit = 69;           // limit message of the dialog

// --- Profile menu and profile files (texts followed by ": <detail>" where a
// system or parser message says more)
inline constexpr int kTextProfileMenuDelete = 3400;   // profile menu item 601
inline constexpr int kTextProfileMenuExport = 3401;   // profile menu item 602
inline constexpr int kTextProfileMenuRename = 3402;   // profile menu item 605
inline constexpr int kTextExportProfileTitle = 3403;  // title of export failures
inline constexpr int kTextImportProfileTitle = 3404;  // title of import failures
inline constexpr int kTextProfileFileWriteFailed = 3405;
inline constexpr int kTextProfileGone = 3406;
inline constexpr int kTextProfileFileMissing = 3407;
inline constexpr int kTextProfileFileNotAFile = 3408;
inline constexpr int kTextProfileFileReadFailed = 3409;
inline constexpr int kTextProfileFileTooLarge = 3410;
inline constexpr int kTextProfileFileMalformed = 3411;
inline constexpr int kTextProfileFileNoProfile = 3412;
inline constexpr int kTextProfileFileDocumentType = 3413;
inline constexpr int kTextProfileFileTooDeep = 3414;
inline constexpr int kTextProfileFileValueTooLong = 3415;
inline constexpr int kTextProfileDatabaseFailed = 3416;
inline constexpr int kTextProfileNameControlCharacters = 3417;
inline constexpr int kTextProfileNameTooLong = 3418;  // kProfileNameMaxLength

// --- Key page: buttons, category strip, combination panel, macro play mode
inline constexpr int kTextRestoreKey = 201;
inline constexpr int kTextRestoreAllKeys = 202;
inline constexpr int kTextRestoreAllQuestion = 203;
inline constexpr int kTextRestoreAllTitle = 204;
inline constexpr int kTextCategoryKeys = 205;               // strip data 2
inline constexpr int kTextCategoryMultimedia = 206;         // strip data 6
inline constexpr int kTextCategoryKeyboardFunctions = 207;  // strip data 12
inline constexpr int kTextCategoryCombination = 208;        // strip data 13
inline constexpr int kTextCategoryMouse = 210;              // strip data 5
inline constexpr int kTextCategoryMacro = 211;              // strip data 3
inline constexpr int kTextModifierKeys = 217;
inline constexpr int kTextCombinationKey = 218;
inline constexpr int kTextNoKeySelected = 230;
inline constexpr int kTextCombinationTitle = 231;
inline constexpr int kTextMacroHasNoEvents = 232;
inline constexpr int kTextAssignMacroTitle = 233;
inline constexpr int kTextPlayMode = 241;
inline constexpr int kTextPlayModeCount = 242;      // play mode 0, with the repeat count
inline constexpr int kTextPlayModeWhileHeld = 243;  // play mode 1
inline constexpr int kTextPlayModeToggle = 244;     // play mode 2
inline constexpr int kTextPlayModeUntilKey = 245;   // play mode 3

// --- Mouse functions (also the key test's and the macro editor's button names)
inline constexpr int kTextMouseLeft = 220;         // 0x5A
inline constexpr int kTextMouseMiddle = 222;       // 0x5B
inline constexpr int kTextMouseRight = 223;        // 0x5C
inline constexpr int kTextMouseDoubleClick = 224;  // 0x5D, read back only
inline constexpr int kTextMouseWheelUp = 225;      // 0x60
inline constexpr int kTextMouseWheelDown = 226;    // 0x61
inline constexpr int kTextMouseForward = 227;      // 0x5E, fifth button
inline constexpr int kTextMouseBack = 228;         // 0x5F, fourth button

// --- Shortcuts
inline constexpr int kTextShortcutCopy = 31;  // also the "Copy" suffix of macro names
inline constexpr int kTextShortcutPaste = 32;
inline constexpr int kTextShortcutNew = 35;
inline constexpr int kTextShortcutCut = 36;
inline constexpr int kTextShortcutSave = 38;
inline constexpr int kTextShortcutOpen = 39;
inline constexpr int kTextShortcutShowDesktop = 251;   // GUI + D
inline constexpr int kTextShortcutFileManager = 252;   // GUI + E
inline constexpr int kTextShortcutLockScreen = 253;    // GUI + L
inline constexpr int kTextShortcutCloseWindow = 254;   // Control + W
inline constexpr int kTextShortcutSwitchWindow = 255;  // Alt + Tab

// --- Multimedia functions
inline constexpr int kTextMediaComputer = 260;
inline constexpr int kTextMediaCalculator = 261;
inline constexpr int kTextMediaMail = 262;
inline constexpr int kTextMediaPlayer = 263;
inline constexpr int kTextMediaPlayPause = 264;
inline constexpr int kTextMediaStop = 265;
inline constexpr int kTextMediaPreviousTrack = 266;
inline constexpr int kTextMediaNextTrack = 267;
inline constexpr int kTextMediaVolumeUp = 268;
inline constexpr int kTextMediaVolumeDown = 269;
inline constexpr int kTextMediaMute = 270;
inline constexpr int kTextMediaBrowserHome = 271;
inline constexpr int kTextMediaBrowserRefresh = 272;
inline constexpr int kTextMediaBrowserStop = 273;
inline constexpr int kTextMediaBrowserBack = 274;
inline constexpr int kTextMediaBrowserForward = 275;
inline constexpr int kTextMediaBookmarks = 276;
inline constexpr int kTextMediaSearch = 277;
inline constexpr int kTextMediaBrightnessUp = 278;    // read back only
inline constexpr int kTextMediaBrightnessDown = 279;  // read back only
// Names given to keys read back from the keyboard with these consumer usages.
inline constexpr int kTextReadBackComputer = 280;    // usage 0x0194
inline constexpr int kTextReadBackCalculator = 281;  // usage 0x0192
inline constexpr int kTextReadBackMail = 282;        // usage 0x018A

// --- Keyboard functions (the keyboard's own function numbers in the comments)
inline constexpr int kTextKeyboardNextEffect = 285;       // 0
inline constexpr int kTextKeyboardPreviousEffect = 286;   // 1
inline constexpr int kTextKeyboardBrightnessUp = 287;     // 2
inline constexpr int kTextKeyboardBrightnessDown = 288;   // 3
inline constexpr int kTextKeyboardSpeedUp = 289;          // 4
inline constexpr int kTextKeyboardSpeedDown = 290;        // 5
inline constexpr int kTextKeyboardNextColour = 291;       // 6
inline constexpr int kTextKeyboardLightingOnOff = 308;    // 7
inline constexpr int kTextKeyboardWinLock = 292;          // 8
inline constexpr int kTextKeyboardSwapWasdArrows = 293;   // 9
inline constexpr int kTextKeyboardNextProfile = 294;      // 10
inline constexpr int kTextKeyboardPreviousProfile = 295;  // 11
inline constexpr int kTextKeyboardProfile1 = 305;         // 13
inline constexpr int kTextKeyboardProfile2 = 306;         // 14
inline constexpr int kTextKeyboardProfile3 = 307;         // 15
inline constexpr int kTextKeyboardFnLock = 296;           // 16
inline constexpr int kTextKeyboardFactoryReset = 297;     // 18
inline constexpr int kTextKeyboardWiredMode = 298;        // 26
inline constexpr int kTextKeyboardWirelessMode = 299;     // 27
inline constexpr int kTextKeyboardBatteryLevel = 300;     // 28
inline constexpr int kTextKeyboardSleep = 301;            // 29
inline constexpr int kTextKeyboardLightDirection = 310;   // 49
inline constexpr int kTextKeyboardNKeyRollover = 311;     // 50

// --- Macro page
inline constexpr int kTextMacroNameWord = 351;  // "%s %d" new names, "%s%s" display names
inline constexpr int kTextDeleteEvent = 357;
inline constexpr int kTextRecord = 358;  // record button; title of recording notices
inline constexpr int kTextStopRecording = 359;
inline constexpr int kTextDelayDefault = 361;   // delay type 0
inline constexpr int kTextDelayRecorded = 362;  // delay type 1
inline constexpr int kTextDelayFixed = 363;     // delay type 2
inline constexpr int kTextAddEvent = 368;       // add-event button; title of its notice
inline constexpr int kTextPressKeyTip = 385;    // tip of the key event editor
inline constexpr int kTextMacroMemoryFull = 386;
inline constexpr int kTextSelectMacroFirst = 387;
inline constexpr int kTextEventKindMouse = 393;
inline constexpr int kTextEventKindKey = 394;
inline constexpr int kTextEventKindDelay = 395;
inline constexpr int kTextClearEvents = 404;
inline constexpr int kTextMacroLimit = 430;
// Add-event menu (menu item ids in the comments).
inline constexpr int kTextAddKeyPress = 415;            // 105
inline constexpr int kTextAddKeyRelease = 416;          // 106
inline constexpr int kTextAddDelay = 417;               // 107
inline constexpr int kTextAddMouseButtonPress = 397;    // 101
inline constexpr int kTextAddMouseButtonRelease = 398;  // 103
// Context menu of the event list (menu item ids in the comments).
inline constexpr int kTextEventMoveUp = 400;    // 100
inline constexpr int kTextEventMoveDown = 401;  // 101
inline constexpr int kTextEventDelete = 402;    // 102
inline constexpr int kTextEventClearAll = 403;  // 103
// Texts of our own for the macro page (3300..3399).
inline constexpr int kTextMacroSaveFailed = 3300;
inline constexpr int kTextMacroCreateFailed = 3301;
inline constexpr int kTextMacroRenameFailed = 3302;
inline constexpr int kTextMacroDeleteFailed = 3303;
inline constexpr int kTextMacroGone = 3305;         // deleted elsewhere meanwhile
inline constexpr int kTextMacroNotInMemory = 3306;  // refusal to assign such a macro
inline constexpr int kTextMacroSendFailed = 3307;
inline constexpr int kTextMacroSettingsSaveFailed = 3308;
// Items of the add-event menu (item ids 105, 101, 107) and of the event context menu
// (102 uses text 402; 104, 105).
inline constexpr int kTextInsertKeyPair = 3310;
inline constexpr int kTextInsertMouseClick = 3311;
inline constexpr int kTextInsertPause = 3312;
inline constexpr int kTextCopyEvent = 3313;
inline constexpr int kTextPasteEvent = 3314;
// The macro list's buttons (171, 172).
inline constexpr int kTextNewMacro = 3320;
inline constexpr int kTextDeleteMacro = 3321;

// --- Lighting page
inline constexpr int kTextZoneBacklight = 170;  // zone 0
inline constexpr int kTextZoneSideLight = 171;  // zone 1
inline constexpr int kTextLightingSwitch = 175;
inline constexpr int kTextKeySelection = 176;
inline constexpr int kTextLightEffect = 177;
inline constexpr int kTextCustomModeCaption = 178;
inline constexpr int kTextCustomModePerKey = 180;  // the custom-mode selector's item
inline constexpr int kTextColourful = 189;
inline constexpr int kTextPalette = 190;
inline constexpr int kTextBrightness = 191;  // also the music page's brightness slider
inline constexpr int kTextSpeed = 192;
inline constexpr int kTextDirection = 193;
// Mode names; a lighting row stores the number as decimal text in its name column.
inline constexpr int kTextLightModeOff = 120;
inline constexpr int kTextLightModeStatic = 121;
inline constexpr int kTextLightModeBreathing = 122;
inline constexpr int kTextLightModeWave = 123;
inline constexpr int kTextLightModeSpectrumCycle = 124;
inline constexpr int kTextLightModeReactive = 125;
inline constexpr int kTextLightModeRipple = 126;
inline constexpr int kTextLightModeStarlight = 127;
inline constexpr int kTextLightModeRaindrops = 128;
inline constexpr int kTextLightModeSnake = 129;
inline constexpr int kTextLightModeMarquee = 130;
inline constexpr int kTextLightModeRainbowWave = 131;
inline constexpr int kTextLightModeFireworks = 132;
inline constexpr int kTextLightModeAurora = 133;
inline constexpr int kTextLightModeFlow = 134;  // no default row uses it
inline constexpr int kTextLightModeScan = 135;  // no default row uses it
inline constexpr int kTextLightModeCustom = 136;

// --- Music page
inline constexpr int kTextMusicEffect = 102;
inline constexpr int kTextMusicSensitivity = 103;
inline constexpr int kTextMusicBackground = 104;
inline constexpr int kTextMusicBackgroundBrightness = 105;
// Pattern names (pattern numbers in the comments).
inline constexpr int kTextPatternNone = 117;            // 0, black
inline constexpr int kTextPatternLevelMeter = 106;      // 1
inline constexpr int kTextPatternRainbow = 107;         // 2
inline constexpr int kTextPatternReverseRainbow = 108;  // 3
inline constexpr int kTextPatternColourWheel = 109;     // 4
inline constexpr int kTextPatternColourCycle = 110;     // 5
inline constexpr int kTextPatternWhite = 111;           // 6
inline constexpr int kTextPatternRed = 112;             // 7
inline constexpr int kTextPatternOrange = 113;          // 8
inline constexpr int kTextPatternYellow = 114;          // 9
inline constexpr int kTextPatternGreen = 115;           // 10
inline constexpr int kTextPatternBlue = 118;            // 11
// What the music page says about the sound it listens to.
inline constexpr int kTextNoSoundServer = 3600;
inline constexpr int kTextNoPlaybackDevice = 3601;
inline constexpr int kTextSoundCaptureStopped = 3602;
// The music settings of the profile could not be read or stored (message box).
inline constexpr int kTextMusicSettingsNotRead = 3603;
inline constexpr int kTextMusicSettingNotStored = 3604;

// --- Device page, versions and updates
inline constexpr int kTextSoftwareUpdateTitle = 516;
inline constexpr int kTextSoftwareVersion = 517;    // "%s: %s" with the version
inline constexpr int kTextNewVersionFound = 520;    // "%s:v%s, %s" and "%s, v%s.%s"
inline constexpr int kTextUpdateNowQuestion = 521;  // ends the offers above
inline constexpr int kTextFirmwareVersion = 530;    // "%s: v%s.%s"; title of the firmware offer
inline constexpr int kTextLatestVersion = 531;
inline constexpr int kTextProgress = 539;  // "%s: %d%%" with the percentage
inline constexpr int kTextFactoryResetTitle = 550;
inline constexpr int kTextFactoryResetQuestion = 552;

// --- Profile database failures. A message box titled kTextDatabaseFailureTitle shows
// "%s: %s" with one of the texts and the database's own message.
inline constexpr int kTextDatabaseFailureTitle = 3000;
inline constexpr int kTextCouldNotRecreateDatabase = 3001;    // factory reset
inline constexpr int kTextCouldNotLoadProfiles = 3002;        // profile list reload
inline constexpr int kTextCouldNotStoreKeyboardState = 3003;  // synchronisation, task 8
inline constexpr int kTextCouldNotStoreLighting = 3200;       // a lighting page change
inline constexpr int kTextCouldNotStoreKeyColours = 3201;     // task 14, key colouring
inline constexpr int kTextDamagedDatabaseKept = 3004;         // with where it was kept

// --- Key page and key test
inline constexpr int kTextBaseLayer = 3100;  // the layer control's base layer
// The key test and the capture box see only the window's own input (no X server).
inline constexpr int kTextInputWindowOnly = 3101;
inline constexpr int kTextKeyboardNotGrabbed = 3102;        // capture without the grab
inline constexpr int kTextCouldNotStoreKeyFunction = 3103;  // database failure, key page
inline constexpr int kTextNoDefaultFunctions = 3104;        // restore before synchronisation
inline constexpr int kTextCouldNotReadKeyFunctions = 3105;  // database failure, key page

// --- Firmware upgrade results (message box text; title kTextFirmwareUpgradeTitle)
inline constexpr int kTextFirmwareUpgradeTitle = 3500;
inline constexpr int kTextFirmwareUpgraded = 3501;
inline constexpr int kTextFirmwareImageRefused = 3502;  // nothing was sent
inline constexpr int kTextFirmwareUpgradeBusy = 3503;   // nothing was sent
inline constexpr int kTextFirmwareNoKeyboard = 3504;    // nothing was sent
inline constexpr int kTextFirmwareNoBootloader = 3505;  // the bootloader did not appear
inline constexpr int kTextFirmwareInterrupted = 3506;   // left in its bootloader
inline constexpr int kTextFirmwareKeyboardNotBack = 3507;
inline constexpr int kTextFirmwareWrongVersion = 3508;
inline constexpr int kTextFirmwareNeedsCable = 3509;     // only a receiver; nothing was sent
inline constexpr int kTextFirmwareUpgradeButton = 3510;  // the device page's button

// --- Application updates: why an update check or installation did not happen
inline constexpr int kTextUpdateNoLocation = 3700;
inline constexpr int kTextUpdateServerUnreachable = 3701;
inline constexpr int kTextUpdateNoVersionNumber = 3702;
inline constexpr int kTextUpdateNoPublisherKey = 3703;
inline constexpr int kTextUpdateFolderUnusable = 3704;
inline constexpr int kTextUpdateBusy = 3705;
inline constexpr int kTextUpdateDownloadFailed = 3706;
inline constexpr int kTextUpdatePackageDamaged = 3707;
inline constexpr int kTextUpdateInstallerMissing = 3708;
inline constexpr int kTextUpdateInstallerNotAuthentic = 3709;
inline constexpr int kTextUpdateLaunchFailed = 3710;
inline constexpr int kTextUpdateCheckButton = 3711;  // the settings panel's update button

// --- Settings page (its radio buttons are kTextCloseHidesTooltip and
// kTextCloseQuitsTooltip, its website link kTextWebsiteTooltip)
inline constexpr int kTextSettingsLanguage = 3800;
inline constexpr int kTextSettingsAutorun = 3801;
inline constexpr int kTextSettingsStartMinimised = 3802;
inline constexpr int kTextSettingsCloseButton = 3803;
inline constexpr int kTextSettingsBack = 3804;
inline constexpr int kTextSettingsFeedback = 3805;
inline constexpr int kTextSettingsQuestions = 3806;
// Why a setting did not take (message box titled kTextSettingsTooltip).
inline constexpr int kTextSettingNotStored = 3810;
inline constexpr int kTextAutostartNotWritten = 3811;
inline constexpr int kTextAutostartNotRemoved = 3812;
inline constexpr int kTextStartMinimisedNeedsAutorun = 3813;
inline constexpr int kTextLanguageNotOffered = 3814;
inline constexpr int kTextLanguageNotStored = 3815;

// Every text above with its section, so that tests can walk them.
struct TextId {
  std::wstring_view section;
  int number;
  std::string_view name;
};

inline constexpr TextId kTextIds[] = {
    {kSectionOem, kOemHeaderText, "kOemHeaderText"},
    {kSectionCaption, kCaptionSettingsPanel, "kCaptionSettingsPanel"},

    {kSectionDialog, kTextCloseTooltip, "kTextCloseTooltip"},
    {kSectionDialog, kTextMinimiseTooltip, "kTextMinimiseTooltip"},
    {kSectionDialog, kTextWebsiteTooltip, "kTextWebsiteTooltip"},
    {kSectionDialog, kTextSkinsTooltip, "kTextSkinsTooltip"},
    {kSectionDialog, kTextSettingsTooltip, "kTextSettingsTooltip"},
    {kSectionDialog, kTextTrayQuit, "kTextTrayQuit"},
    {kSectionDialog, kTextCloseHidesTooltip, "kTextCloseHidesTooltip"},
    {kSectionDialog, kTextCloseQuitsTooltip, "kTextCloseQuitsTooltip"},

    {kSectionDialog, kTextMessageOk, "kTextMessageOk"},
    {kSectionDialog, kTextMessageConfirm, "kTextMessageConfirm"},
    {kSectionDialog, kTextMessageCancel, "kTextMessageCancel"},
    {kSectionDialog, kTextDialogOk, "kTextDialogOk"},
    {kSectionDialog, kTextDialogCancel, "kTextDialogCancel"},
    {kSectionDialog, kTextApply, "kTextApply"},

    {kSectionDialog, kTextTabHome, "kTextTabHome"},
    {kSectionDialog, kTextTabLighting, "kTextTabLighting"},
    {kSectionDialog, kTextTabMusic, "kTextTabMusic"},
    {kSectionDialog, kTextTabKeys, "kTextTabKeys"},
    {kSectionDialog, kTextTabMacros, "kTextTabMacros"},
    {kSectionDialog, kTextTabDevice, "kTextTabDevice"},
    {kSectionDialog, kTextDeviceListCaption, "kTextDeviceListCaption"},

    {kSectionDialog, kTextProfileNameWord, "kTextProfileNameWord"},
    {kSectionDialog, kTextAddProfile, "kTextAddProfile"},
    {kSectionDialog, kTextProfiles, "kTextProfiles"},
    {kSectionDialog, kTextDialogProfileNameWord, "kTextDialogProfileNameWord"},
    {kSectionDialog, kTextProfileLimit, "kTextProfileLimit"},

    {kSectionDialog, kTextProfileMenuDelete, "kTextProfileMenuDelete"},
    {kSectionDialog, kTextProfileMenuExport, "kTextProfileMenuExport"},
    {kSectionDialog, kTextProfileMenuRename, "kTextProfileMenuRename"},
    {kSectionDialog, kTextExportProfileTitle, "kTextExportProfileTitle"},
    {kSectionDialog, kTextImportProfileTitle, "kTextImportProfileTitle"},
    {kSectionDialog, kTextProfileFileWriteFailed, "kTextProfileFileWriteFailed"},
    {kSectionDialog, kTextProfileGone, "kTextProfileGone"},
    {kSectionDialog, kTextProfileFileMissing, "kTextProfileFileMissing"},
    {kSectionDialog, kTextProfileFileNotAFile, "kTextProfileFileNotAFile"},
    {kSectionDialog, kTextProfileFileReadFailed, "kTextProfileFileReadFailed"},
    {kSectionDialog, kTextProfileFileTooLarge, "kTextProfileFileTooLarge"},
    {kSectionDialog, kTextProfileFileMalformed, "kTextProfileFileMalformed"},
    {kSectionDialog, kTextProfileFileNoProfile, "kTextProfileFileNoProfile"},
    {kSectionDialog, kTextProfileFileDocumentType, "kTextProfileFileDocumentType"},
    {kSectionDialog, kTextProfileFileTooDeep, "kTextProfileFileTooDeep"},
    {kSectionDialog, kTextProfileFileValueTooLong, "kTextProfileFileValueTooLong"},
    {kSectionDialog, kTextProfileDatabaseFailed, "kTextProfileDatabaseFailed"},
    {kSectionDialog, kTextProfileNameControlCharacters, "kTextProfileNameControlCharacters"},
    {kSectionDialog, kTextProfileNameTooLong, "kTextProfileNameTooLong"},

    {kSectionDialog, kTextRestoreKey, "kTextRestoreKey"},
    {kSectionDialog, kTextRestoreAllKeys, "kTextRestoreAllKeys"},
    {kSectionDialog, kTextRestoreAllQuestion, "kTextRestoreAllQuestion"},
    {kSectionDialog, kTextRestoreAllTitle, "kTextRestoreAllTitle"},
    {kSectionDialog, kTextCategoryKeys, "kTextCategoryKeys"},
    {kSectionDialog, kTextCategoryMultimedia, "kTextCategoryMultimedia"},
    {kSectionDialog, kTextCategoryKeyboardFunctions, "kTextCategoryKeyboardFunctions"},
    {kSectionDialog, kTextCategoryCombination, "kTextCategoryCombination"},
    {kSectionDialog, kTextCategoryMouse, "kTextCategoryMouse"},
    {kSectionDialog, kTextCategoryMacro, "kTextCategoryMacro"},
    {kSectionDialog, kTextModifierKeys, "kTextModifierKeys"},
    {kSectionDialog, kTextCombinationKey, "kTextCombinationKey"},
    {kSectionDialog, kTextNoKeySelected, "kTextNoKeySelected"},
    {kSectionDialog, kTextCombinationTitle, "kTextCombinationTitle"},
    {kSectionDialog, kTextMacroHasNoEvents, "kTextMacroHasNoEvents"},
    {kSectionDialog, kTextAssignMacroTitle, "kTextAssignMacroTitle"},
    {kSectionDialog, kTextPlayMode, "kTextPlayMode"},
    {kSectionDialog, kTextPlayModeCount, "kTextPlayModeCount"},
    {kSectionDialog, kTextPlayModeWhileHeld, "kTextPlayModeWhileHeld"},
    {kSectionDialog, kTextPlayModeToggle, "kTextPlayModeToggle"},
    {kSectionDialog, kTextPlayModeUntilKey, "kTextPlayModeUntilKey"},

    {kSectionDialog, kTextMouseLeft, "kTextMouseLeft"},
    {kSectionDialog, kTextMouseMiddle, "kTextMouseMiddle"},
    {kSectionDialog, kTextMouseRight, "kTextMouseRight"},
    {kSectionDialog, kTextMouseDoubleClick, "kTextMouseDoubleClick"},
    {kSectionDialog, kTextMouseWheelUp, "kTextMouseWheelUp"},
    {kSectionDialog, kTextMouseWheelDown, "kTextMouseWheelDown"},
    {kSectionDialog, kTextMouseForward, "kTextMouseForward"},
    {kSectionDialog, kTextMouseBack, "kTextMouseBack"},

    {kSectionDialog, kTextShortcutCopy, "kTextShortcutCopy"},
    {kSectionDialog, kTextShortcutPaste, "kTextShortcutPaste"},
    {kSectionDialog, kTextShortcutNew, "kTextShortcutNew"},
    {kSectionDialog, kTextShortcutCut, "kTextShortcutCut"},
    {kSectionDialog, kTextShortcutSave, "kTextShortcutSave"},
    {kSectionDialog, kTextShortcutOpen, "kTextShortcutOpen"},
    {kSectionDialog, kTextShortcutShowDesktop, "kTextShortcutShowDesktop"},
    {kSectionDialog, kTextShortcutFileManager, "kTextShortcutFileManager"},
    {kSectionDialog, kTextShortcutLockScreen, "kTextShortcutLockScreen"},
    {kSectionDialog, kTextShortcutCloseWindow, "kTextShortcutCloseWindow"},
    {kSectionDialog, kTextShortcutSwitchWindow, "kTextShortcutSwitchWindow"},

    {kSectionDialog, kTextMediaComputer, "kTextMediaComputer"},
    {kSectionDialog, kTextMediaCalculator, "kTextMediaCalculator"},
    {kSectionDialog, kTextMediaMail, "kTextMediaMail"},
    {kSectionDialog, kTextMediaPlayer, "kTextMediaPlayer"},
    {kSectionDialog, kTextMediaPlayPause, "kTextMediaPlayPause"},
    {kSectionDialog, kTextMediaStop, "kTextMediaStop"},
    {kSectionDialog, kTextMediaPreviousTrack, "kTextMediaPreviousTrack"},
    {kSectionDialog, kTextMediaNextTrack, "kTextMediaNextTrack"},
    {kSectionDialog, kTextMediaVolumeUp, "kTextMediaVolumeUp"},
    {kSectionDialog, kTextMediaVolumeDown, "kTextMediaVolumeDown"},
    {kSectionDialog, kTextMediaMute, "kTextMediaMute"},
    {kSectionDialog, kTextMediaBrowserHome, "kTextMediaBrowserHome"},
    {kSectionDialog, kTextMediaBrowserRefresh, "kTextMediaBrowserRefresh"},
    {kSectionDialog, kTextMediaBrowserStop, "kTextMediaBrowserStop"},
    {kSectionDialog, kTextMediaBrowserBack, "kTextMediaBrowserBack"},
    {kSectionDialog, kTextMediaBrowserForward, "kTextMediaBrowserForward"},
    {kSectionDialog, kTextMediaBookmarks, "kTextMediaBookmarks"},
    {kSectionDialog, kTextMediaSearch, "kTextMediaSearch"},
    {kSectionDialog, kTextMediaBrightnessUp, "kTextMediaBrightnessUp"},
    {kSectionDialog, kTextMediaBrightnessDown, "kTextMediaBrightnessDown"},
    {kSectionDialog, kTextReadBackComputer, "kTextReadBackComputer"},
    {kSectionDialog, kTextReadBackCalculator, "kTextReadBackCalculator"},
    {kSectionDialog, kTextReadBackMail, "kTextReadBackMail"},

    {kSectionDialog, kTextKeyboardNextEffect, "kTextKeyboardNextEffect"},
    {kSectionDialog, kTextKeyboardPreviousEffect, "kTextKeyboardPreviousEffect"},
    {kSectionDialog, kTextKeyboardBrightnessUp, "kTextKeyboardBrightnessUp"},
    {kSectionDialog, kTextKeyboardBrightnessDown, "kTextKeyboardBrightnessDown"},
    {kSectionDialog, kTextKeyboardSpeedUp, "kTextKeyboardSpeedUp"},
    {kSectionDialog, kTextKeyboardSpeedDown, "kTextKeyboardSpeedDown"},
    {kSectionDialog, kTextKeyboardNextColour, "kTextKeyboardNextColour"},
    {kSectionDialog, kTextKeyboardLightingOnOff, "kTextKeyboardLightingOnOff"},
    {kSectionDialog, kTextKeyboardWinLock, "kTextKeyboardWinLock"},
    {kSectionDialog, kTextKeyboardSwapWasdArrows, "kTextKeyboardSwapWasdArrows"},
    {kSectionDialog, kTextKeyboardNextProfile, "kTextKeyboardNextProfile"},
    {kSectionDialog, kTextKeyboardPreviousProfile, "kTextKeyboardPreviousProfile"},
    {kSectionDialog, kTextKeyboardProfile1, "kTextKeyboardProfile1"},
    {kSectionDialog, kTextKeyboardProfile2, "kTextKeyboardProfile2"},
    {kSectionDialog, kTextKeyboardProfile3, "kTextKeyboardProfile3"},
    {kSectionDialog, kTextKeyboardFnLock, "kTextKeyboardFnLock"},
    {kSectionDialog, kTextKeyboardFactoryReset, "kTextKeyboardFactoryReset"},
    {kSectionDialog, kTextKeyboardWiredMode, "kTextKeyboardWiredMode"},
    {kSectionDialog, kTextKeyboardWirelessMode, "kTextKeyboardWirelessMode"},
    {kSectionDialog, kTextKeyboardBatteryLevel, "kTextKeyboardBatteryLevel"},
    {kSectionDialog, kTextKeyboardSleep, "kTextKeyboardSleep"},
    {kSectionDialog, kTextKeyboardLightDirection, "kTextKeyboardLightDirection"},
    {kSectionDialog, kTextKeyboardNKeyRollover, "kTextKeyboardNKeyRollover"},

    {kSectionDialog, kTextMacroNameWord, "kTextMacroNameWord"},
    {kSectionDialog, kTextDeleteEvent, "kTextDeleteEvent"},
    {kSectionDialog, kTextRecord, "kTextRecord"},
    {kSectionDialog, kTextStopRecording, "kTextStopRecording"},
    {kSectionDialog, kTextDelayDefault, "kTextDelayDefault"},
    {kSectionDialog, kTextDelayRecorded, "kTextDelayRecorded"},
    {kSectionDialog, kTextDelayFixed, "kTextDelayFixed"},
    {kSectionDialog, kTextAddEvent, "kTextAddEvent"},
    {kSectionDialog, kTextPressKeyTip, "kTextPressKeyTip"},
    {kSectionDialog, kTextMacroMemoryFull, "kTextMacroMemoryFull"},
    {kSectionDialog, kTextSelectMacroFirst, "kTextSelectMacroFirst"},
    {kSectionDialog, kTextEventKindMouse, "kTextEventKindMouse"},
    {kSectionDialog, kTextEventKindKey, "kTextEventKindKey"},
    {kSectionDialog, kTextEventKindDelay, "kTextEventKindDelay"},
    {kSectionDialog, kTextClearEvents, "kTextClearEvents"},
    {kSectionDialog, kTextMacroLimit, "kTextMacroLimit"},
    {kSectionDialog, kTextAddKeyPress, "kTextAddKeyPress"},
    {kSectionDialog, kTextAddKeyRelease, "kTextAddKeyRelease"},
    {kSectionDialog, kTextAddDelay, "kTextAddDelay"},
    {kSectionDialog, kTextAddMouseButtonPress, "kTextAddMouseButtonPress"},
    {kSectionDialog, kTextAddMouseButtonRelease, "kTextAddMouseButtonRelease"},
    {kSectionDialog, kTextEventMoveUp, "kTextEventMoveUp"},
    {kSectionDialog, kTextEventMoveDown, "kTextEventMoveDown"},
    {kSectionDialog, kTextEventDelete, "kTextEventDelete"},
    {kSectionDialog, kTextEventClearAll, "kTextEventClearAll"},
    {kSectionDialog, kTextMacroSaveFailed, "kTextMacroSaveFailed"},
    {kSectionDialog, kTextMacroCreateFailed, "kTextMacroCreateFailed"},
    {kSectionDialog, kTextMacroRenameFailed, "kTextMacroRenameFailed"},
    {kSectionDialog, kTextMacroDeleteFailed, "kTextMacroDeleteFailed"},
    {kSectionDialog, kTextMacroGone, "kTextMacroGone"},
    {kSectionDialog, kTextMacroNotInMemory, "kTextMacroNotInMemory"},
    {kSectionDialog, kTextMacroSendFailed, "kTextMacroSendFailed"},
    {kSectionDialog, kTextNewMacro, "kTextNewMacro"},
    {kSectionDialog, kTextDeleteMacro, "kTextDeleteMacro"},
    {kSectionDialog, kTextMacroSettingsSaveFailed, "kTextMacroSettingsSaveFailed"},
    {kSectionDialog, kTextInsertKeyPair, "kTextInsertKeyPair"},
    {kSectionDialog, kTextInsertMouseClick, "kTextInsertMouseClick"},
    {kSectionDialog, kTextInsertPause, "kTextInsertPause"},
    {kSectionDialog, kTextCopyEvent, "kTextCopyEvent"},
    {kSectionDialog, kTextPasteEvent, "kTextPasteEvent"},

    {kSectionDialog, kTextZoneBacklight, "kTextZoneBacklight"},
    {kSectionDialog, kTextZoneSideLight, "kTextZoneSideLight"},
    {kSectionDialog, kTextLightingSwitch, "kTextLightingSwitch"},
    {kSectionDialog, kTextKeySelection, "kTextKeySelection"},
    {kSectionDialog, kTextLightEffect, "kTextLightEffect"},
    {kSectionDialog, kTextCustomModeCaption, "kTextCustomModeCaption"},
    {kSectionDialog, kTextCustomModePerKey, "kTextCustomModePerKey"},
    {kSectionDialog, kTextColourful, "kTextColourful"},
    {kSectionDialog, kTextPalette, "kTextPalette"},
    {kSectionDialog, kTextBrightness, "kTextBrightness"},
    {kSectionDialog, kTextSpeed, "kTextSpeed"},
    {kSectionDialog, kTextDirection, "kTextDirection"},
    {kSectionDialog, kTextLightModeOff, "kTextLightModeOff"},
    {kSectionDialog, kTextLightModeStatic, "kTextLightModeStatic"},
    {kSectionDialog, kTextLightModeBreathing, "kTextLightModeBreathing"},
    {kSectionDialog, kTextLightModeWave, "kTextLightModeWave"},
    {kSectionDialog, kTextLightModeSpectrumCycle, "kTextLightModeSpectrumCycle"},
    {kSectionDialog, kTextLightModeReactive, "kTextLightModeReactive"},
    {kSectionDialog, kTextLightModeRipple, "kTextLightModeRipple"},
    {kSectionDialog, kTextLightModeStarlight, "kTextLightModeStarlight"},
    {kSectionDialog, kTextLightModeRaindrops, "kTextLightModeRaindrops"},
    {kSectionDialog, kTextLightModeSnake, "kTextLightModeSnake"},
    {kSectionDialog, kTextLightModeMarquee, "kTextLightModeMarquee"},
    {kSectionDialog, kTextLightModeRainbowWave, "kTextLightModeRainbowWave"},
    {kSectionDialog, kTextLightModeFireworks, "kTextLightModeFireworks"},
    {kSectionDialog, kTextLightModeAurora, "kTextLightModeAurora"},
    {kSectionDialog, kTextLightModeFlow, "kTextLightModeFlow"},
    {kSectionDialog, kTextLightModeScan, "kTextLightModeScan"},
    {kSectionDialog, kTextLightModeCustom, "kTextLightModeCustom"},

    {kSectionDialog, kTextMusicEffect, "kTextMusicEffect"},
    {kSectionDialog, kTextMusicSensitivity, "kTextMusicSensitivity"},
    {kSectionDialog, kTextMusicBackground, "kTextMusicBackground"},
    {kSectionDialog, kTextMusicBackgroundBrightness, "kTextMusicBackgroundBrightness"},
    {kSectionDialog, kTextPatternNone, "kTextPatternNone"},
    {kSectionDialog, kTextPatternLevelMeter, "kTextPatternLevelMeter"},
    {kSectionDialog, kTextPatternRainbow, "kTextPatternRainbow"},
    {kSectionDialog, kTextPatternReverseRainbow, "kTextPatternReverseRainbow"},
    {kSectionDialog, kTextPatternColourWheel, "kTextPatternColourWheel"},
    {kSectionDialog, kTextPatternColourCycle, "kTextPatternColourCycle"},
    {kSectionDialog, kTextPatternWhite, "kTextPatternWhite"},
    {kSectionDialog, kTextPatternRed, "kTextPatternRed"},
    {kSectionDialog, kTextPatternOrange, "kTextPatternOrange"},
    {kSectionDialog, kTextPatternYellow, "kTextPatternYellow"},
    {kSectionDialog, kTextPatternGreen, "kTextPatternGreen"},
    {kSectionDialog, kTextPatternBlue, "kTextPatternBlue"},
    {kSectionDialog, kTextNoSoundServer, "kTextNoSoundServer"},
    {kSectionDialog, kTextNoPlaybackDevice, "kTextNoPlaybackDevice"},
    {kSectionDialog, kTextSoundCaptureStopped, "kTextSoundCaptureStopped"},
    {kSectionDialog, kTextMusicSettingsNotRead, "kTextMusicSettingsNotRead"},
    {kSectionDialog, kTextMusicSettingNotStored, "kTextMusicSettingNotStored"},

    {kSectionDialog, kTextSoftwareUpdateTitle, "kTextSoftwareUpdateTitle"},
    {kSectionDialog, kTextSoftwareVersion, "kTextSoftwareVersion"},
    {kSectionDialog, kTextNewVersionFound, "kTextNewVersionFound"},
    {kSectionDialog, kTextUpdateNowQuestion, "kTextUpdateNowQuestion"},
    {kSectionDialog, kTextFirmwareVersion, "kTextFirmwareVersion"},
    {kSectionDialog, kTextLatestVersion, "kTextLatestVersion"},
    {kSectionDialog, kTextProgress, "kTextProgress"},
    {kSectionDialog, kTextFactoryResetTitle, "kTextFactoryResetTitle"},
    {kSectionDialog, kTextFactoryResetQuestion, "kTextFactoryResetQuestion"},

    {kSectionDialog, kTextDatabaseFailureTitle, "kTextDatabaseFailureTitle"},
    {kSectionDialog, kTextCouldNotRecreateDatabase, "kTextCouldNotRecreateDatabase"},
    {kSectionDialog, kTextCouldNotLoadProfiles, "kTextCouldNotLoadProfiles"},
    {kSectionDialog, kTextCouldNotStoreKeyboardState, "kTextCouldNotStoreKeyboardState"},
    {kSectionDialog, kTextCouldNotStoreLighting, "kTextCouldNotStoreLighting"},
    {kSectionDialog, kTextCouldNotStoreKeyColours, "kTextCouldNotStoreKeyColours"},
    {kSectionDialog, kTextDamagedDatabaseKept, "kTextDamagedDatabaseKept"},

    {kSectionDialog, kTextBaseLayer, "kTextBaseLayer"},
    {kSectionDialog, kTextInputWindowOnly, "kTextInputWindowOnly"},
    {kSectionDialog, kTextKeyboardNotGrabbed, "kTextKeyboardNotGrabbed"},
    {kSectionDialog, kTextCouldNotStoreKeyFunction, "kTextCouldNotStoreKeyFunction"},
    {kSectionDialog, kTextNoDefaultFunctions, "kTextNoDefaultFunctions"},
    {kSectionDialog, kTextCouldNotReadKeyFunctions, "kTextCouldNotReadKeyFunctions"},

    {kSectionDialog, kTextFirmwareUpgradeTitle, "kTextFirmwareUpgradeTitle"},
    {kSectionDialog, kTextFirmwareUpgraded, "kTextFirmwareUpgraded"},
    {kSectionDialog, kTextFirmwareImageRefused, "kTextFirmwareImageRefused"},
    {kSectionDialog, kTextFirmwareUpgradeBusy, "kTextFirmwareUpgradeBusy"},
    {kSectionDialog, kTextFirmwareNoKeyboard, "kTextFirmwareNoKeyboard"},
    {kSectionDialog, kTextFirmwareNoBootloader, "kTextFirmwareNoBootloader"},
    {kSectionDialog, kTextFirmwareInterrupted, "kTextFirmwareInterrupted"},
    {kSectionDialog, kTextFirmwareKeyboardNotBack, "kTextFirmwareKeyboardNotBack"},
    {kSectionDialog, kTextFirmwareWrongVersion, "kTextFirmwareWrongVersion"},
    {kSectionDialog, kTextFirmwareNeedsCable, "kTextFirmwareNeedsCable"},
    {kSectionDialog, kTextFirmwareUpgradeButton, "kTextFirmwareUpgradeButton"},

    {kSectionDialog, kTextUpdateNoLocation, "kTextUpdateNoLocation"},
    {kSectionDialog, kTextUpdateServerUnreachable, "kTextUpdateServerUnreachable"},
    {kSectionDialog, kTextUpdateNoVersionNumber, "kTextUpdateNoVersionNumber"},
    {kSectionDialog, kTextUpdateNoPublisherKey, "kTextUpdateNoPublisherKey"},
    {kSectionDialog, kTextUpdateFolderUnusable, "kTextUpdateFolderUnusable"},
    {kSectionDialog, kTextUpdateBusy, "kTextUpdateBusy"},
    {kSectionDialog, kTextUpdateDownloadFailed, "kTextUpdateDownloadFailed"},
    {kSectionDialog, kTextUpdatePackageDamaged, "kTextUpdatePackageDamaged"},
    {kSectionDialog, kTextUpdateInstallerMissing, "kTextUpdateInstallerMissing"},
    {kSectionDialog, kTextUpdateInstallerNotAuthentic, "kTextUpdateInstallerNotAuthentic"},
    {kSectionDialog, kTextUpdateLaunchFailed, "kTextUpdateLaunchFailed"},
    {kSectionDialog, kTextUpdateCheckButton, "kTextUpdateCheckButton"},

    {kSectionDialog, kTextSettingsLanguage, "kTextSettingsLanguage"},
    {kSectionDialog, kTextSettingsAutorun, "kTextSettingsAutorun"},
    {kSectionDialog, kTextSettingsStartMinimised, "kTextSettingsStartMinimised"},
    {kSectionDialog, kTextSettingsCloseButton, "kTextSettingsCloseButton"},
    {kSectionDialog, kTextSettingsBack, "kTextSettingsBack"},
    {kSectionDialog, kTextSettingsFeedback, "kTextSettingsFeedback"},
    {kSectionDialog, kTextSettingsQuestions, "kTextSettingsQuestions"},
    {kSectionDialog, kTextSettingNotStored, "kTextSettingNotStored"},
    {kSectionDialog, kTextAutostartNotWritten, "kTextAutostartNotWritten"},
    {kSectionDialog, kTextAutostartNotRemoved, "kTextAutostartNotRemoved"},
    {kSectionDialog, kTextStartMinimisedNeedsAutorun, "kTextStartMinimisedNeedsAutorun"},
    {kSectionDialog, kTextLanguageNotOffered, "kTextLanguageNotOffered"},
    {kSectionDialog, kTextLanguageNotStored, "kTextLanguageNotStored"},
};

}  // namespace quorvex
