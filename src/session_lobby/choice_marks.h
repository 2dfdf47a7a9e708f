#pragma once
// Shows which of a set of choice buttons is the chosen one (kit::mark_chosen), read every frame
// from where the choice is kept, so a choice made by a button, by a reply or on an earlier
// visit reads the same.
//
//   auto& marks = canvas.add_component<ChoiceMarks>();
//   marks.current = [lobby = Ref<APIManager>(lobby)] { return lobby ? lobby->Playernumber : ""; };
//   marks.choices = {{"2", Ref<GameObject>(two)}, {"6", Ref<GameObject>(six)}};

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_kit.h"

namespace Quorvanta {

class ChoiceMarks : public engine::ComponentOf<ChoiceMarks> {
 public:
  std::function<std::string()> current;
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> choices;

  // The button of the current choice; null when none is chosen.
  engine::GameObject* chosen() const {
    const std::string now = current ? current() : std::string();
    for (const auto& [value, button] : choices)
      if (button && value == now) return button.get();
    return nullptr;
  }

 protected:
  void update() override {
    std::vector<engine::GameObject*> all;
    for (const auto& choice : choices) all.push_back(choice.second.get());
    engine::kit::mark_chosen(all, chosen());
  }
};

}  // namespace Quorvanta
