#pragma once
// The frame of the main window: background, header with logo and system buttons, the
// left column with the connection and profile section, the page tabs with their layout
// panels, the keyboard group (keyboard view, layer switch, restore buttons, key test),
// the home page's device list and the dimming overlay. The pages fill their panels.

#include <cstdint>
#include <filesystem>

namespace quorvex {

class MDialog;

// The keys' light-mode colour (a colour value) the frame starts with and the lighting
// and key pages go back to.
inline constexpr std::uint32_t kDefaultKeyColour = 0x604E3A;

// Creates the frame's controls. GUI thread, from the main window's InitUI.
void BuildMainFrame(MDialog& window);
// Places them for the window's client size.
void PlaceMainFrame(MDialog& window, int width, int height);
// Sets every text of the frame in the current language.
void RefreshMainFrameTexts(MDialog& window);
// The close button's tooltip follows the setting "exit_mode".
void RefreshCloseTooltip(MDialog& window);

// Shows or hides the keyboard view with its layer switch, restore buttons and key test;
// the key-page controls only on the key page.
void ShowKeyboardGroup(MDialog& window, bool show, bool key_page_controls, bool keyboard_view);

// The picture behind the window: the file of the setting "theme_bkg" when it exists,
// else skins/theme1/main_bkg.png in the program folder.
std::filesystem::path MainBackgroundImage();

}  // namespace quorvex
