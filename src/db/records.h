#pragma once
// In-memory rows of the profile database. Fields follow the column order of their
// table; a new record has its numbers at 0 and its texts empty unless noted.

#include <string>

namespace quorvex {

// One row of t_profile_data.
struct ProfileRecord {
  int id = 0;  // profile
  std::wstring name;
  std::wstring app;
  std::wstring icon_image;
  std::wstring background_image;  // bkg_image
  int type = 0;
  int status = 0;  // 1 for the active profile
};

// One row of t_key_macro_data: the function of one key on one Fn layer of a profile.
struct KeyMappingRecord {
  int id = 0;  // key_id
  int profile = 0;
  int fn_layer = 0;
  int key_code = 0;
  int layout_value = 0;
  std::wstring layout_text;    // layout_desc
  int function_type = 0;       // macro_type
  int function_value = 0;      // macro_value
  int function_value2 = 0;     // macro_value2
  int function_value3 = 0;     // macro_value3
  std::wstring function_text;  // macro_desc
};

// One row of t_light_data: one lighting mode of a mode group of a profile.
struct LightRecord {
  int id = 0;  // light_id
  int profile = 0;
  std::wstring name;
  int group = 0;  // type
  int mode = 0;
  int brightness = 0;
  int speed = 0;
  int direction = 0;
  int colorful = 0;
  int color_index = 0;
  int color_value = 0;
  int config_function = 0;  // config_func
  int reserved = 0;
  int status = 0;  // 1 for the selected mode of its group
};

// One row of t_userlightrgb_data: the colour of one key in a per-key colour set.
struct KeyColorRecord {
  int id = 0;  // userlightrgb_id
  int profile = 0;
  int color_set = 0;  // userlight_id
  int key_code = 0;
  int color = 0;  // key_rgb
};

// One row of t_musiclayer_data without its last column (sel).
struct MusicLayerRecord {
  int id = 0;  // layer_id
  int profile = 0;
  std::wstring name;
  int device_index = 0;           // deviceindex
  int foreground_mode = 0;        // foremode
  int foreground_amplitude = 0;   // fore_amplitude
  int background_mode = 0;        // backmode
  int background_brightness = 0;  // backb_right
  int light_brightness = 100;     // light_right
};

// One row of t_macro_data. Macros belong to the model, not to a profile.
struct MacroRecord {
  int id = 0;  // macro_id
  std::wstring name;
  int play_type = 0;
  int play_count = 0;  // play_times
  int delay_type = 0;
  int delay_time = 0;
};

// One row of t_macrorecord: one recorded event of a macro.
struct MacroEventRecord {
  int id = 0;  // record_id
  int macro_id = 0;
  int type = 0;
  int index = 0;  // record_index
  int value = 0;
  int delay = 0;      // delay_time
  std::wstring text;  // desc
};

// A key of the keyboard picture, for the initial key mappings of a profile.
struct KeyLabel {
  int code = 0;
  std::wstring name;
};

}  // namespace quorvex
