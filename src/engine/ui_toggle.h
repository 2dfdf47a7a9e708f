#pragma once
// Toggle: an on/off switch with change listeners. Setting the value from code notifies like a
// press does, unless set without notifying (to show a stored state without acting on it).
//
//   toggle.on_value_changed().connect([this](bool on) { togglemusic(on); });
//   toggle.set_is_on_without_notify(!session.isSound);

#include "engine/object.h"
#include "engine/signal.h"
#include "engine/ui_selectable.h"

namespace engine {

class Toggle : public ComponentOf<Toggle, Selectable> {
 public:
  bool is_on() const { return is_on_; }
  // Listeners run only when the value changes.
  void set_is_on(bool on);
  void set_is_on_without_notify(bool on) { is_on_ = on; }
  Signal<bool>& on_value_changed() { return on_value_changed_; }

  // A click: flips the value when the toggle can_interact(); returns whether it did.
  bool press();

 private:
  bool is_on_ = false;
  Signal<bool> on_value_changed_;
};

}  // namespace engine
