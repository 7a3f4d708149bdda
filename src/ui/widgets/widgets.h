#pragma once
// The whole widget library: windows, dialogs and every control.

#include "ui/widgets/basic_controls.h"
#include "ui/widgets/check_controls.h"
#include "ui/widgets/device_controls.h"
#include "ui/widgets/input_controls.h"
#include "ui/widgets/keyboard_ctrl.h"
#include "ui/widgets/list_controls.h"
#include "ui/widgets/m_dialog.h"
#include "ui/widgets/m_window.h"
#include "ui/widgets/manager.h"
#include "ui/widgets/menu_wnd.h"
#include "ui/widgets/tab_controls.h"
#include "ui/widgets/value_controls.h"
#include "ui/widgets/widget_types.h"
