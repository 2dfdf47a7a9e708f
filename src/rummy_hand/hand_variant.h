#pragma once
// The points where the Point, Pool and Deals hand managers differ. Everything else is the one
// shared HandManager; each variant class only hands it its description.

#include <string_view>

namespace engine {
class GameObject;
}

namespace rummy_hand {

class LabelPanel;

struct HandVariant {
  std::string_view name;  // for log lines
  // The joker-run test counts an ace high when the largest natural rank is at least this.
  int joker_run_ace_high_from;
  // The variant's label panel component on a panel object, or nullptr.
  LabelPanel* (*label_panel_of)(const engine::GameObject& panel);
};

extern const HandVariant kPointRummy;
extern const HandVariant kPoolRummy;
extern const HandVariant kDealsRummy;

}  // namespace rummy_hand
