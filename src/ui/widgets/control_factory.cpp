#include "ui/widgets/control_factory.h"

#include <array>

#include "ui/widgets/widgets.h"

namespace quorvex {

namespace {

template <class Control>
std::unique_ptr<MControl> Make(const ControlInit& init) {
  return std::make_unique<Control>(init);
}

struct ControlClass {
  std::wstring_view name;
  std::unique_ptr<MControl> (*make)(const ControlInit&);
};

constexpr std::array kControlClasses = {
    ControlClass{L"MText", &Make<MText>},
    ControlClass{L"MPicture", &Make<MPicture>},
    ControlClass{L"MArea", &Make<MArea>},
    ControlClass{L"MButton", &Make<MButton>},
    ControlClass{L"MButton3", &Make<MButton3>},
    ControlClass{L"CImageButton", &Make<CImageButton>},
    ControlClass{L"CIconButton", &Make<CIconButton>},
    ControlClass{L"MEdit", &Make<MEdit>},
    ControlClass{L"MComboBox", &Make<MComboBox>},
    ControlClass{L"MSlider", &Make<MSlider>},
    ControlClass{L"MProgress", &Make<MProgress>},
    ControlClass{L"CSwitchButton", &Make<CSwitchButton>},
    ControlClass{L"CCheckButton", &Make<CCheckButton>},
    ControlClass{L"CRadioButton", &Make<CRadioButton>},
    ControlClass{L"CColorButton", &Make<CColorButton>},
    ControlClass{L"CirclePalette", &Make<CirclePalette>},
    ControlClass{L"TabCtrlEx", &Make<TabCtrlEx>},
    ControlClass{L"MTabCtrl", &Make<MTabCtrl>},
    ControlClass{L"MTabLayout", &Make<MTabLayout>},
    ControlClass{L"ProfileList", &Make<ProfileList>},
    ControlClass{L"MacroList", &Make<MacroList>},
    ControlClass{L"CRecordList", &Make<CRecordList>},
    ControlClass{L"KeyFuncValue", &Make<KeyFuncValue>},
    ControlClass{L"KeyLayerCtrl", &Make<KeyLayerCtrl>},
    ControlClass{L"KeyboardCtrl", &Make<KeyboardCtrl>},
    ControlClass{L"CKeyTestCtrl", &Make<CKeyTestCtrl>},
    ControlClass{L"CDeviceList", &Make<CDeviceList>},
    ControlClass{L"BatteryCtrl", &Make<BatteryCtrl>},
    ControlClass{L"CGifPicture", &Make<CGifPicture>},
};

}  // namespace

std::unique_ptr<MControl> MakeControl(std::wstring_view class_name, const ControlInit& init) {
  for (const ControlClass& control_class : kControlClasses) {
    if (control_class.name == class_name) return control_class.make(init);
  }
  return nullptr;
}

}  // namespace quorvex
