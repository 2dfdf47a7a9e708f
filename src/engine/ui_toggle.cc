/*
 * Stores the new state before listeners run, and sends presses through the same setter as code.
 */
#include "engine/ui_toggle.h"

namespace engine {

void Toggle::set_is_on(bool on) {
  if (is_on_ == on) return;
  is_on_ = on;
  on_value_changed_.emit(on);
}

bool Toggle::press() {
  if (!can_interact()) return false;
  set_is_on(!is_on_);
  return true;
}

}  // namespace engine
