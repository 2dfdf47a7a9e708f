#pragma once
// The Tab key walks a form's input fields in order and wraps from the last to the first; from
// anywhere else (nothing selected, another object) it goes to the first.

#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_input_field.h"

namespace Quorvanta {

class TabNavigation : public engine::ComponentOf<TabNavigation> {
 public:
  std::vector<engine::Ref<engine::InputField>> inputFields;  // in focus order

 protected:
  void update() override;
};

// A component without behaviour that scenes may carry.
class ScreenOrientationControllerr : public engine::ComponentOf<ScreenOrientationControllerr> {};

}  // namespace Quorvanta
