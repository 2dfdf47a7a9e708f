#pragma once
// UiFocus: the one UI object that is selected, engine-wide (engine.shared<UiFocus>()). Tab
// navigation reads it and moves it; clicking an input field selects it. The selection reads
// as none once the object is destroyed.
//
//   auto& focus = engine.shared<UiFocus>();
//   if (GameObject* obj = focus.selected()) field = obj->get_component<InputField>();

#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

class UiFocus {
 public:
  GameObject* selected() const { return selected_.get(); }
  // Null deselects.
  void select(GameObject* object) { selected_ = object; }
  void deselect() { selected_.reset(); }
  bool is_selected(const GameObject& object) const { return selected_.get() == &object; }

 private:
  Ref<GameObject> selected_;
};

}  // namespace engine
