#include "cli/quorvexctl.h"

#include "app/app_config.h"
#include "app/language_text.h"
#include "app/paths.h"
#include "app/start_up.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/invocation.h"
#include "cli/output.h"

namespace quorvex::cli {

namespace {

constexpr char kToolHelp[] =
    "Usage: quorvexctl [global options] COMMAND [arguments]\n"
    "Configure a Velmora keyboard from a terminal or a script: the same keyboard,\n"
    "profiles, settings and data folder as the quorvex window.\n"
    "\n"
    "Commands:\n";

constexpr char kGlobalOptionsHelp[] =
    "\n"
    "Global options (anywhere before \"--\"):\n"
    "  --simulate           use the simulated keyboard instead of real hardware; its\n"
    "                       state is kept in the data folder, so quorvex --simulate and\n"
    "                       later runs see the same keyboard\n"
    "  --sim-state FILE     keep the simulated keyboard's state in FILE instead\n"
    "  --trace-hid FILE     write every HID report to FILE, one line each:\n"
    "                       <ms> <W|R> <vvvv:pppp> <payload bytes in hex>\n"
    "  --json               machine-readable output (one JSON document) on standard output\n"
    "  --model DEVICE_TYPE  work with this keyboard model, as choosing it in the device\n"
    "                       list does (the choice is kept for later runs)\n"
    "  -h, --help           show help; COMMAND --help shows a command's help\n"
    "\n"
    "Exit status: 0 success; 1 the keyboard or the input is not usable (the reason is\n"
    "printed on standard error); 2 bad usage.\n";

const CommandSpec kCommands[] = {
    {"devices",
     "",
     "list the keyboard interfaces that are present",
     "Lists every supported keyboard interface that is present: model name, device type,\n"
     "kind (wired, receiver, second), whether a keyboard is linked through it, battery\n"
     "level, charging state and its path. A keyboard that sits in its bootloader (an\n"
     "interrupted firmware upgrade) is listed with the kind bootloader.\n"
     "JSON: an array of {model, device_type, kind, linked, battery, charging, path}.\n",
     {},
     0,
     0,
     RunDevices},
    {"info",
     "",
     "firmware version, key layers and lighting of the keyboard",
     "Synchronises with the keyboard as the window does when it connects, then shows the\n"
     "firmware version (as a number and as \"v1.00\"), the number of key layers, the\n"
     "lighting the keyboard reports and whether the firmware that ships with quorvex is\n"
     "newer.\n"
     "JSON: {firmware_version, firmware_caption, layers, firmware_update_available,\n"
     "lighting: {mode, brightness, speed, direction, colorful, color_index, color}},\n"
     "color as \"RRGGBB\".\n",
     {},
     0,
     0,
     RunInfo},
    {"keys get",
     "[--layer N] [--profile ID]",
     "list a profile's key assignments",
     "Connects to the keyboard as the window does when the model is chosen, which reads\n"
     "the keyboard's key tables into the active profile, then lists the profile's key\n"
     "assignments on one layer, one line per key: key code, key name, category, values,\n"
     "description. A profile other than the active one is listed as stored, without the\n"
     "keyboard.\n"
     "\n"
     "  --layer N     key layer 0 (standard layer, the default) to 3\n"
     "  --profile ID  another profile than the active one\n"
     "\n"
     "JSON: an array of {code, name, layer, category, value, value2, value3, description,\n"
     "function}; function is the FUNCTION argument of 'keys set' that gives the key its\n"
     "function (null where there is none).\n",
     {{"--layer", "N"}, {"--profile", "ID"}},
     0,
     0,
     RunKeysGet},
    {"keys set",
     "KEY FUNCTION [--layer N] [--profile ID]",
     "give a key a function",
     "Connects to the keyboard as the window does, stores the function in the profile as\n"
     "the key page does and sends it to the keyboard. A profile other than the active one\n"
     "is changed in the database only (the keyboard holds the active profile's keys).\n"
     "\n"
     "KEY       a key name of the layout (A, Esc, F5, Num 7, LShift, ...) or its key code\n"
     "          in hexadecimal (0x29). Names ignore case; a name that fits several keys\n"
     "          (Shift) is refused with the candidates.\n"
     "FUNCTION  key:NAME|CODE           another key (key:Esc, key:0x29)\n"
     "          combo:MODS+KEY          modifiers from LCtrl, LShift, LAlt, LWin, RCtrl,\n"
     "                                  RShift, RAlt, RWin joined by +, then a key\n"
     "                                  (combo:LCtrl+LShift+S; combo:LCtrl+LAlt alone)\n"
     "          mouse:VALUE             a mouse function (0x5a left button, ...)\n"
     "          media:VALUE             a multimedia function (0x68 volume up, ...)\n"
     "          shortcut:VALUE          a shortcut (0x9b copy, ...)\n"
     "          kbfn:VALUE              a keyboard function (9 swaps WASD and arrows, ...)\n"
     "          macro:ID[:MODE[:COUNT]] a macro; play mode 0 plays it COUNT times (1 to\n"
     "                                  255), 1 repeats while the key is held, 2 starts\n"
     "                                  and stops on presses, 3 repeats until another key\n"
     "          VALUEs are decimal or hexadecimal (0x..); 'keys functions' lists them all.\n"
     "\n"
     "  --layer N     key layer 0 (standard layer, the default) to 3\n"
     "  --profile ID  store in another profile than the active one (not sent)\n"
     "\n"
     "JSON: the stored key as one object of 'keys get'.\n",
     {{"--layer", "N"}, {"--profile", "ID"}},
     2,
     2,
     RunKeysSet},
    {"keys reset",
     "KEY [--layer N] | --all [--layer N]",
     "restore keys to the keyboard's defaults",
     "Restores as the key page's restore buttons do: one key takes its function from the\n"
     "keyboard's default table of the layer; --all restores every key of the layer in the\n"
     "profile and asks the keyboard to restore all its key functions. Works on the active\n"
     "profile and needs the keyboard, which keeps default tables for layers 0 and 1.\n"
     "\n"
     "  --layer N  key layer 0 (the default) to 3\n"
     "  --all      every key of the layer\n",
     {{"--layer", "N"}, {"--all", ""}},
     0,
     1,
     RunKeysReset},
    {"keys functions",
     "",
     "list the functions a key can be given",
     "Lists every FUNCTION argument of 'keys set' with its label in the current language:\n"
     "the key list, mouse, multimedia, shortcut and keyboard functions, and the macros\n"
     "of the profile database.\n"
     "JSON: an array of {function, category, value, label}.\n",
     {},
     0,
     0,
     RunKeysFunctions},
    {"macro list",
     "",
     "list the macros",
     "Lists the macro library of the keyboard model as the macro page shows it: id,\n"
     "number of events, name. A new database gets its sixteen macros M1 to M16 first.\n"
     "Macros belong to the model, not to a profile; keys play them by their position in\n"
     "this list, and the keyboard holds the first 32 (984 events together).\n"
     "JSON: an array of {id, name, events}.\n",
     {},
     0,
     0,
     RunMacroList},
    {"macro show",
     "ID",
     "show a macro's settings and events",
     "Shows the macro's play mode, delay setting and events, one line per event: the\n"
     "EVENT argument of 'macro set' that gives it back, then the text the macro page\n"
     "shows.\n"
     "JSON: {id, name, play_type, play_times, delay_type, delay_time, events: [{type,\n"
     "value, text, delay}]}; type 1 pause, 2 key down, 3 key up, 4 mouse button down,\n"
     "5 mouse button up; delay_type 0 default, 1 measured, 2 fixed.\n",
     {},
     1,
     1,
     RunMacroShow},
    {"macro new",
     "[NAME]",
     "add a macro",
     "Adds an empty macro named NAME, or \"Macro <n>\" with the first free number, at\n"
     "the end of the library. The library holds at most 32 macros.\n"
     "JSON: {id, name, events}.\n",
     {},
     0,
     1,
     RunMacroNew},
    {"macro rename",
     "ID NAME",
     "rename a macro",
     "Gives the macro a new name (not empty).\n"
     "JSON: {id, name}.\n",
     {},
     2,
     2,
     RunMacroRename},
    {"macro delete",
     "ID",
     "delete a macro",
     "Deletes the macro and its events. Keys that played it, in every profile and on\n"
     "every layer, take the keyboard's default function of that key; the keyboard then\n"
     "receives its new macro memory and the active profile's keys whose macro moved up\n"
     "one position. Needs the keyboard, which reports its default key functions.\n"
     "JSON: {deleted, keys_reset}.\n",
     {},
     1,
     1,
     RunMacroDelete},
    {"macro set",
     "ID EVENT...",
     "replace a macro's events",
     "Replaces the macro's events by the EVENTs given, in order, then sends the macro\n"
     "memory to the keyboard. Nothing is stored when an event is malformed, the macro\n"
     "does not exist or the macros would hold more than 761 events together.\n"
     "\n"
     "EVENT  down:KEY, up:KEY           a key pressed or released; KEY as 'keys set'\n"
     "                                  takes it (A, Esc, LShift, 0x29, ...)\n"
     "       mdown:BUTTON, mup:BUTTON   a mouse button: left, right, middle, back or\n"
     "                                  forward\n"
     "       pause:MS                   a pause of 1 to 10000 ms\n"
     "       each optionally followed by @DELAY: the milliseconds after the event (0 to\n"
     "       65535, 10 when left out): down:LShift@30 down:A up:A up:LShift\n"
     "\n"
     "JSON: {id, events}.\n",
     {},
     2,
     1 + 761,
     RunMacroSet},
    {"macro upload",
     "",
     "send the macros to the keyboard",
     "Writes the keyboard's macro memory from the library: the first 32 macros, as many\n"
     "of their events as fit in its 4000 bytes.\n"
     "JSON: {macros, chunks}.\n",
     {},
     0,
     0,
     RunMacroUpload},
    {"macro record",
     "ID [--seconds N] [--delays default|measured|fixed:MS]",
     "record keys and mouse buttons into a macro",
     "Records the keys and mouse buttons pressed anywhere on the X desktop, as the\n"
     "macro page's record button does: the events are added after the macro's own,\n"
     "typed keys are kept from other programs meanwhile, auto-repeat is left out. The\n"
     "recording ends after N seconds, on Ctrl+C, or when the macros hold 761 events;\n"
     "then it is stored and the macro memory is sent to the keyboard.\n"
     "\n"
     "  --seconds N  stop after N seconds (1 to 3600); without it, Ctrl+C stops\n"
     "  --delays     the wait after each event: default (10 ms), measured (the time to\n"
     "               the next event), or fixed:MS (1 to 10000)\n"
     "\n"
     "JSON: {id, recorded, events}.\n",
     {{"--seconds", "N"}, {"--delays", "MODE"}},
     1,
     1,
     RunMacroRecord},
    {"light show",
     "[--zone 0|1] [--profile ID]",
     "list a zone's light modes and the lighting switch",
     "Lists the light modes of a zone as the lighting page offers them, one line per mode\n"
     "with its parameters and '*' before the active one, and whether lighting is on. A\n"
     "profile without lighting rows first gets the default modes.\n"
     "\n"
     "  --zone Z      0 the key backlight (the default), 1 the secondary zone\n"
     "  --profile ID  another profile than the active one\n"
     "\n"
     "JSON: {zone, enabled, active_mode, modes: [{mode, name, brightness, speed,\n"
     "direction, colorful, color_index, color, config}]}; direction is right, left, up or\n"
     "down, color \"RRGGBB\", config the controls the mode offers (bits: 0x001 brightness,\n"
     "0x002 speed, 0x004 left/right, 0x008 up/down, 0x010 palette, 0x020 colour,\n"
     "0x100 per-key colours).\n",
     {{"--zone", "Z"}, {"--profile", "ID"}},
     0,
     0,
     RunLightShow},
    {"light mode",
     "MODE [--zone 0|1] [--profile ID]",
     "make a light mode the active one",
     "Makes MODE the zone's active mode and turns lighting on, as choosing it on the\n"
     "lighting page does, and sends it to the keyboard. Mode 128 of zone 0 is the per-key\n"
     "mode: the keyboard's own key colours are read back ('light keys set' colours keys).\n"
     "A profile other than the active one is changed in the database only.\n"
     "\n"
     "MODE          a mode number of the zone or its name, as 'light show' lists them\n"
     "  --zone Z      0 the key backlight (the default), 1 the secondary zone\n"
     "  --profile ID  another profile than the active one (not sent)\n"
     "\n"
     "JSON: the zone as 'light show' prints it.\n",
     {{"--zone", "Z"}, {"--profile", "ID"}},
     1,
     1,
     RunLightMode},
    {"light set",
     "[--zone 0|1] [--mode M] [--brightness 0..4] [--speed 1..4] "
     "[--direction right|left|up|down] [--color RRGGBB] [--colorful on|off] [--preset 0..8] "
     "[--profile ID]",
     "change a light mode's parameters",
     "Changes the parameters of the zone's active mode (or of mode M) as the lighting\n"
     "page's controls do, and sends the mode when the keyboard shows it. A colour turns\n"
     "the multi-colour rendering off, as on the page. Every value is checked before\n"
     "anything is stored.\n"
     "\n"
     "  --mode M          another mode of the zone than the active one (stored only)\n"
     "  --brightness N    0 to 4\n"
     "  --speed N         1 to 4\n"
     "  --direction D     right, left, up or down\n"
     "  --color RRGGBB    one colour, in hexadecimal (FF8000 is orange)\n"
     "  --colorful on|off several colours (on) or the one colour (off)\n"
     "  --preset N        one of the page's nine preset colours, 0 to 8\n"
     "  --zone Z          0 the key backlight (the default), 1 the secondary zone\n"
     "  --profile ID      another profile than the active one (not sent)\n"
     "\n"
     "JSON: the zone as 'light show' prints it.\n",
     {{"--zone", "Z"},
      {"--mode", "M"},
      {"--brightness", "N"},
      {"--speed", "N"},
      {"--direction", "D"},
      {"--color", "RRGGBB"},
      {"--colorful", "on|off"},
      {"--preset", "N"},
      {"--profile", "ID"}},
     0,
     0,
     RunLightSet},
    {"light off",
     "[--zone 0|1] [--profile ID]",
     "turn the lighting off",
     "Turns the lighting off as the lighting page's switch does: the keyboard gets mode 0\n"
     "of the zone; the active mode stays stored for 'light on'.\n"
     "JSON: the zone as 'light show' prints it.\n",
     {{"--zone", "Z"}, {"--profile", "ID"}},
     0,
     0,
     RunLightOff},
    {"light on",
     "[--zone 0|1] [--profile ID]",
     "turn the lighting on again",
     "Turns the lighting on as the lighting page's switch does: the keyboard gets the\n"
     "zone's active mode again.\n"
     "JSON: the zone as 'light show' prints it.\n",
     {{"--zone", "Z"}, {"--profile", "ID"}},
     0,
     0,
     RunLightOn},
    {"light keys get",
     "",
     "list the keyboard's per-key colours",
     "Reads the keyboard's per-key colour table, as entering the per-key mode on the\n"
     "lighting page does, and keeps it as the active profile's copy. One line per key:\n"
     "key code, key name, colour.\n"
     "JSON: an array of {code, name, color}, color as \"RRGGBB\".\n",
     {},
     0,
     0,
     RunLightKeysGet},
    {"light keys set",
     "KEY=RRGGBB [KEY=RRGGBB ...]",
     "colour keys in the per-key mode",
     "Switches zone 0 of the active profile to the per-key mode when it is not in it,\n"
     "then gives each KEY its colour on the keyboard (one command per key) and in the\n"
     "profile's copy of the key colours.\n"
     "\n"
     "KEY     a key name of the layout (A, Esc, F5, ...) or its key code (0x29)\n"
     "RRGGBB  its colour in hexadecimal (FF0000 is red)\n"
     "\n"
     "JSON: an array of {code, name, color} for the keys given.\n",
     {},
     1,
     128,
     RunLightKeysSet},
    {"keytest",
     "[--seconds N]",
     "show the keys and mouse buttons pressed",
     "The key page's key test in a terminal: one line for every press and release of a\n"
     "key or mouse button anywhere on the X display (not only in this terminal): down\n"
     "or up, key or mouse, the code and the name. Keys give their Windows virtual-key\n"
     "code (0x41 for A, 0xa2 and 0xa3 for left and right Control); mouse buttons give\n"
     "1 left, 2 middle, 3 right, 7 back and 8 forward. A held key is shown once, not\n"
     "for every auto-repeat. The test runs until Ctrl+C, or for N seconds.\n"
     "Needs an X display (DISPLAY); a Wayland session without X11 access has none.\n"
     "\n"
     "  --seconds N  end after N seconds\n"
     "\n"
     "JSON: at the end, an array of {event: \"down\"|\"up\", kind: \"key\"|\"mouse\", code,\n"
     "name}.\n",
     {{"--seconds", "N"}},
     0,
     0,
     RunKeytest},
    {"profile list",
     "",
     "list the profiles",
     "Lists the profiles of the keyboard model: id, name as the window shows it, and '*'\n"
     "before the active one. An empty database gets its three default profiles first.\n"
     "JSON: an array of {id, name, active}.\n",
     {},
     0,
     0,
     RunProfileList},
    {"profile add",
     "[NAME]",
     "add a profile and make it active",
     "Adds a profile (at most 10) named NAME, or \"Profile <n>\" with the first free\n"
     "number, with the default key assignments, and makes it the active profile; a\n"
     "connected keyboard then gets it as the window sends it. A name has at most 64\n"
     "characters and no control characters; white space at either end is dropped.\n"
     "JSON: {id, name, active}.\n",
     {},
     0,
     1,
     RunProfileAdd},
    {"profile rename",
     "ID NAME",
     "rename a profile",
     "Gives the profile a new name (not empty, at most 64 characters, no control\n"
     "characters; names need not be unique).\n"
     "JSON: {id, name}.\n",
     {},
     2,
     2,
     RunProfileRename},
    {"profile delete",
     "ID",
     "delete a profile",
     "Deletes the profile; the last one cannot be deleted. The profile before it in the\n"
     "list (or the first one) becomes active, and a connected keyboard gets it.\n"
     "JSON: {deleted, active}.\n",
     {},
     1,
     1,
     RunProfileDelete},
    {"profile activate",
     "ID",
     "make a profile the active one",
     "Makes the profile the active one; a connected keyboard gets it as the window\n"
     "sends it.\n"
     "JSON: {active}.\n",
     {},
     1,
     1,
     RunProfileActivate},
    {"music",
     "[--wav FILE | --tone HZ] [--seconds N] [--fore P] [--back P] [--amplitude A]",
     "light the keys to a sound, as the music page does",
     "Paints the keyboard's keys live from a sound, as the window's music page does: a\n"
     "spectrum of the sound drawn with the foreground pattern over the background\n"
     "pattern. It runs for N seconds, or until Ctrl+C, and then puts the active\n"
     "profile's lighting back on the keyboard.\n"
     "\n"
     "  --wav FILE     play a WAV file (16-bit or float, mono or stereo) instead of\n"
     "                 listening to what the computer plays\n"
     "  --tone HZ      a test tone of 1 to 20000 Hz instead\n"
     "  --seconds N    stop after N seconds (1 to 86400); without it, Ctrl+C stops\n"
     "  --fore P       foreground pattern 0 to 20 (default: the profile's)\n"
     "  --back P       background pattern 0 to 20 (default: the profile's; 0 is dark)\n"
     "  --amplitude A  input gain 0 to 1000 (default: the profile's; the music page's\n"
     "                 amplitude slider shows it divided by 10)\n"
     "\n"
     "The values given here are used for this run only; the profile keeps its own.\n"
     "Without --wav and --tone the sound comes from the monitor of the default playback\n"
     "device of PulseAudio (or PipeWire's PulseAudio server); with no sound server the\n"
     "keys show the background pattern.\n"
     "JSON: {source, seconds, frames, foreground, background, amplitude,\n"
     "background_brightness, interrupted, sound}; sound says why nothing was heard, or\n"
     "is null.\n",
     {{"--wav", "FILE"},
      {"--tone", "HZ"},
      {"--seconds", "N"},
      {"--fore", "P"},
      {"--back", "P"},
      {"--amplitude", "A"}},
     0,
     0,
     RunMusic},
    {"profile export",
     "ID FILE",
     "write a profile's key assignments to a file",
     "Writes the profile's name as the list shows it and its key assignments to FILE, an\n"
     "XML profile file the window's import button and 'profile import' read. A FILE\n"
     "without an extension gets \".xml\". A file that is there is replaced, but only\n"
     "once the new one is complete: on any failure it stays as it was.\n"
     "JSON: {id, name, file}.\n",
     {},
     2,
     2,
     RunProfileExport},
    {"profile import",
     "FILE",
     "add a profile from a profile file and make it active",
     "Adds a profile (at most 10) with the name and key assignments of the profile\n"
     "file FILE (\"FILE.xml\" when FILE does not exist and has no extension), and\n"
     "makes it the active profile; a connected keyboard then gets it. Lighting, macros\n"
     "and settings are not part of a profile file: the new profile has the defaults. A\n"
     "file that cannot be read or is not a profile file changes nothing.\n"
     "JSON: {id, name, active}.\n",
     {},
     1,
     1,
     RunProfileImport},
    {"firmware flash",
     "[FILE]",
     "upgrade the keyboard's firmware",
     "Upgrades the keyboard's firmware with the image FILE (default: the image that ships\n"
     "with quorvex) through the keyboard's bootloader, as the device page's button does:\n"
     "the image is checked before anything is sent, the keyboard restarts into its\n"
     "bootloader (unless it already sits there), takes the image and comes back. Shows a\n"
     "progress bar on a terminal and one percentage per line otherwise. The keyboard must\n"
     "be connected by its cable. Exit status 0 only when the keyboard came back with the\n"
     "image's version; 1 otherwise, with what failed and what to do (after an\n"
     "interruption the keyboard stays in its bootloader: run the command again).\n"
     "JSON: {upgraded, firmware_version, firmware_caption, file}.\n",
     {},
     0,
     1,
     RunFirmwareFlash},
    {"update check",
     "",
     "ask the upgrade location for a newer quorvex",
     "Fetches the version document from the upgrade location in config.xml and compares\n"
     "it with the running version. Needs no keyboard. Exit status 0 whenever the check\n"
     "ran, whatever its answer; 1 when the document could not be fetched or is not a\n"
     "version number.\n"
     "JSON: {current, latest, update_available}; latest is null when the location\n"
     "publishes no version.\n",
     {},
     0,
     0,
     RunUpdateCheck},
    {"update install",
     "",
     "download, verify and start a newer quorvex",
     "Checks as 'update check' does; when a newer version is published, downloads its\n"
     "package into the data folder's temp/ folder (a progress bar on a terminal, one\n"
     "percentage per line otherwise), unpacks it and starts its installer, but only when\n"
     "the installer's signature verifies against the publisher key in config.xml\n"
     "(\"upgrade\" \"public_key\"); an installer that does not verify is deleted. Exit\n"
     "status 0 only when the installer was started.\n"
     "JSON: {current, latest, installer, started}.\n",
     {},
     0,
     0,
     RunUpdateInstall},
    {"settings show",
     "",
     "show the language and the desktop settings",
     "Shows what the window's settings page shows: the language of the texts, whether\n"
     "quorvex starts when you log in (autorun) and then minimised, and what the window's\n"
     "close button does (hide: the window goes to the system tray; quit). Autorun is on\n"
     "while the autostart entry exists (XDG autostart, shown with its path).\n"
     "JSON: {language, language_name, autorun, start_minimised, exit_mode,\n"
     "autostart_file}; language_name is null for a language the settings page does not\n"
     "offer.\n",
     {},
     0,
     0,
     RunSettingsShow},
    {"settings set",
     "NAME VALUE",
     "change a setting as the settings page does",
     "Changes one setting as the window's settings page does. Needs no keyboard.\n"
     "\n"
     "  language 1033|2052|1036|1031  English, Simplified Chinese, French or German;\n"
     "                                a running window switches when it starts again\n"
     "  autorun on|off                start quorvex (minimised, with -autorun) when you\n"
     "                                log in: writes or deletes the autostart entry;\n"
     "                                off also turns start-minimised off\n"
     "  start-minimised on|off        the mark the settings page keeps with autorun;\n"
     "                                on needs autorun on\n"
     "  exit-mode hide|quit           the window's close button hides it to the system\n"
     "                                tray or quits (with no tray it always quits)\n"
     "\n"
     "A value that is not one of these is bad usage (exit status 2); a change that could\n"
     "not be stored exits with status 1 and changes nothing after the failed step.\n"
     "JSON: the settings as 'settings show' prints them.\n",
     {},
     2,
     2,
     RunSettingsSet},
    {"sim status",
     "",
     "show the simulated keyboard",
     "Shows the simulated keyboard's connections, battery, firmware, layers and faults.\n"
     "JSON: {wired, receiver, second, linked, battery, charging, firmware_version, layers,\n"
     "in_bootloader, latency_ms, late_ms, late_count, drop_count, bootloader_silent,\n"
     "flash_fault, lighting: [per zone], key_tables: [per layer, the table bytes in\n"
     "hex]}.\n"
     "Every sim command needs --simulate; with --json each prints this document after\n"
     "its change.\n",
     {},
     0,
     0,
     RunSimStatus},
    {"sim reset",
     "",
     "factory state, default connections, no faults",
     "Returns the simulated keyboard to a fresh one: factory memory, cable plugged in,\n"
     "firmware version 99, two layers and no faults.\n",
     {},
     0,
     0,
     RunSimReset},
    {"sim plug",
     "wired|receiver|second",
     "plug in a connection",
     "Plugs in the cable, the wireless receiver or the second direct interface.\n",
     {},
     1,
     1,
     RunSimPlug},
    {"sim unplug",
     "wired|receiver|second",
     "pull out a connection",
     "Pulls out the cable, the wireless receiver or the second direct interface.\n",
     {},
     1,
     1,
     RunSimUnplug},
    {"sim link",
     "on|off",
     "link or unlink the keyboard and its receiver",
     "Switches the keyboard's radio link to its receiver on or off; the receiver reports\n"
     "the change.\n",
     {},
     1,
     1,
     RunSimLink},
    {"sim battery",
     "PERCENT [--charging]",
     "set the battery level",
     "Sets the battery level (0 to 100) and whether it charges.\n",
     {{"--charging", ""}},
     1,
     1,
     RunSimBattery},
    {"sim firmware",
     "VERSION",
     "set the firmware version",
     "Sets the firmware version the keyboard reports, as a decimal number (100 is v1.00).\n",
     {},
     1,
     1,
     RunSimFirmware},
    {"sim layers",
     "N",
     "set the number of key layers",
     "Sets the number of key layers the keyboard reports (0 to 255).\n",
     {},
     1,
     1,
     RunSimLayers},
    {"sim latency",
     "MS",
     "delay every reply",
     "Every reply comes MS milliseconds late (0 to 60000; 0 switches it off).\n",
     {},
     1,
     1,
     RunSimLatency},
    {"sim late",
     "MS [COUNT]",
     "delay the next replies further",
     "The next COUNT replies (default 1) come MS milliseconds later still (0 to 60000).\n",
     {},
     1,
     2,
     RunSimLate},
    {"sim drop",
     "N",
     "lose the next replies",
     "The next N replies of the keyboard are lost.\n",
     {},
     1,
     1,
     RunSimDrop},
    {"sim flash-fault",
     "begin|area|data|end|leave|none",
     "make the bootloader vanish during the next upgrade",
     "At that step of the next firmware upgrade the simulated bootloader vanishes as if\n"
     "its cable were pulled: the packet of that step (for data, a report in the middle of\n"
     "the transfer) never arrives. The keyboard stays in its bootloader and is back in it\n"
     "after 'sim plug wired'. The fault strikes once; none switches it off.\n",
     {},
     1,
     1,
     RunSimFlashFault},
    {"help",
     "[COMMAND]",
     "show the help of a command",
     "Shows the help of the tool, of a command or of a group of commands.\n",
     {},
     0,
     3,
     nullptr},
};

void PrintCommandList(std::ostream& out, const std::vector<const CommandSpec*>& commands) {
  for (const CommandSpec* command : commands) {
    std::string usage(command->path);
    if (!command->synopsis.empty()) {
      usage += ' ';
      usage += command->synopsis;
    }
    out << "  " << usage;
    if (usage.size() < 38) {
      out << std::string(38 - usage.size(), ' ') << command->summary << '\n';
    } else {
      out << "\n  " << std::string(38, ' ') << command->summary << '\n';
    }
  }
}

// Help for the words given: a command, a group of commands, or the tool.
void PrintHelp(std::ostream& out, const std::vector<std::string>& words) {
  const std::span<const CommandSpec> commands = Commands();
  std::string path;
  for (const std::string& word : words) path += (path.empty() ? "" : " ") + word;
  for (const CommandSpec& command : commands) {
    if (command.path != path || path.empty()) continue;
    out << "Usage: quorvexctl [global options] " << command.path;
    if (!command.synopsis.empty()) out << ' ' << command.synopsis;
    std::string summary(command.summary);
    if (!summary.empty() && summary[0] >= 'a' && summary[0] <= 'z') summary[0] += 'A' - 'a';
    out << "\n" << summary << ".\n\n" << command.details;
    out << "\nGlobal options and exit status: quorvexctl --help.\n";
    return;
  }
  const std::vector<const CommandSpec*> group = CommandsUnder(words, commands);
  if (!words.empty() && !group.empty()) {
    out << "Usage: quorvexctl [global options] " << path << " COMMAND [arguments]\n\nCommands:\n";
    PrintCommandList(out, group);
    out << "\n'quorvexctl " << path << " COMMAND --help' shows a command's help.\n";
    return;
  }
  out << kToolHelp;
  PrintCommandList(out, CommandsUnder({}, commands));
  out << kGlobalOptionsHelp;
}

// The second line of every usage error.
void PrintHelpHint(std::ostream& err, const CommandLine& line) {
  std::string words;
  for (const std::string& word : line.words) words += word + " ";
  err << "Try 'quorvexctl " << words << "--help'.\n";
}

// What the window does at start-up before any page works: config.xml, the language,
// the data folder.
void PrepareApplication() {
  ReadAppConfig();
  ChooseLanguage(SupportedLanguages(), UserDefaultUiLanguage());
  CreateFolderPath(DataFolder() / "db");
}

}  // namespace

std::span<const CommandSpec> Commands() {
  return kCommands;
}

int RunQuorvexCtl(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const ParsedCommandLine parsed = ParseCommandLine(arguments, Commands());
  const CommandLine& line = parsed.line;
  if (line.global.help) {
    PrintHelp(out, line.words);
    return kExitSuccess;
  }
  if (line.command != nullptr && line.command->handler == nullptr) {  // "help"
    if (parsed.error.empty()) {
      PrintHelp(out, line.arguments);
      return kExitSuccess;
    }
  }
  if (!parsed.error.empty()) {
    err << "quorvexctl: " << parsed.error << "\n";
    PrintHelpHint(err, line);
    return kExitUsage;
  }
  PrepareApplication();
  Output output(out, err, line.global.json);
  if (auto problem = StoreModelChoice(line.global)) {
    return output.Fail(problem->status, problem->message);
  }
  Invocation invocation(line, output);
  const int status = line.command->handler(invocation);
  out.flush();
  if (status == kExitUsage) PrintHelpHint(err, line);
  return status;
}

}  // namespace quorvex::cli
