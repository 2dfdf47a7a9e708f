/*
 * Gates the click: can_interact() is asked before any listener runs.
 */
#include "engine/ui_button.h"

namespace engine {

bool Button::press() {
  if (!can_interact()) return false;
  on_click_.emit();
  return true;
}

}  // namespace engine
