// Compiled with the include directories of the database library: the window is above it.
#include "ui/keyboard_dlg.h"
