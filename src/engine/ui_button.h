#pragma once
// Button: click listeners and the interactable switch. press() is what a click does, for the
// front end and for tests alike.
//
//   auto& login = engine.create_object("LoginButton").add_component<Button>();
//   login.on_click().connect([this] { OnLogin(); });
//   login.press();   // runs the listeners: the button is interactable and on an active object
//
// A cloned button starts with no listeners (see Signal); whoever clones a template connects
// the clone's own.

#include "engine/object.h"
#include "engine/signal.h"
#include "engine/ui_selectable.h"

namespace engine {

class Button : public ComponentOf<Button, Selectable> {
 public:
  Signal<>& on_click() { return on_click_; }

  // Runs the click listeners when the button can_interact(); returns whether it did.
  bool press();

 private:
  Signal<> on_click_;
};

}  // namespace engine
