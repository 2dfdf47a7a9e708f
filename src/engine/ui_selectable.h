#pragma once
// Selectable: what the interactive widgets share: the interactable switch and focus. A widget
// reacts to a press or an edit only when it can_interact(): interactable, enabled and on an
// object that is active in the hierarchy, as a player could reach it on screen.

#include "engine/object.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void set_interactable(bool on) { interactable_ = on; }
  bool can_interact() const { return interactable_ && is_active_and_enabled() && !is_destroying(); }

  // Makes this widget's object the selected one (UiFocus).
  void select();
  bool is_selected() const;

 private:
  bool interactable_ = true;
};

}  // namespace engine
