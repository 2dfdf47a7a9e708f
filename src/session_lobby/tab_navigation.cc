#include "session_lobby/tab_navigation.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_focus.h"

namespace Quorvanta {

void TabNavigation::update() {
  if (!engine().input().get_key_down(engine::Key::kTab) || inputFields.empty()) return;
  auto& focus = engine().shared<engine::UiFocus>();
  engine::InputField* current = nullptr;
  if (engine::GameObject* selected = focus.selected())
    current = selected->get_component<engine::InputField>();

  std::size_t next = 0;
  for (std::size_t i = 0; current && i + 1 < inputFields.size(); ++i) {
    if (inputFields[i].get() == current) {
      next = i + 1;
      break;
    }
  }
  // A field gone from the scene is passed over by starting again at the first.
  engine::InputField* target = inputFields[next].get();
  if (!target) target = inputFields.front().get();
  if (target) target->select();
}

}  // namespace Quorvanta
