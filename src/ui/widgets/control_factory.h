#pragma once
// Controls by class name, for MDialog::CreateControl(L"MButton", ...).

#include <memory>
#include <string_view>

#include "ui/widgets/m_control.h"

namespace quorvex {

// A new control of the named class; null for a name the library does not know.
std::unique_ptr<MControl> MakeControl(std::wstring_view class_name, const ControlInit& init);

}  // namespace quorvex
