#pragma once
// The group label panel: the small panel under one group of the hand that shows the group's
// meld label on a green (valid) or red (invalid) background. The hand manager makes six per
// game from its label panel template, binds each shown one to a group (`cards`), and the meld
// check writes the label into the panel object's first child and the valid flag into `active`.
//
// One implementation, three names: each variant's table scene puts the class of its own
// variant on the template (PanelPositioner for Point Rummy, PoolPositioner, Deal_positioner).
// The panel's per-frame sizing and placing under its group builds on these fields.

#include <vector>

#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"

namespace rummy_hand {

class HandManager;

class LabelPanel : public engine::Component {
 public:
  // The rectangle that is sized and placed; set in the template (the panel object or a child).
  engine::Ref<engine::GameObject> panel;
  // The group shown: one of the manager's six group lists, bound by the label refresh; null
  // while unbound. Points into the manager `obj`, so it is read only while that lives.
  const std::vector<engine::Ref<engine::GameObject>>* cards = nullptr;
  // The scene's hand manager.
  engine::Ref<HandManager> obj;
  // The group is a valid meld.
  bool active = false;
  engine::Sprite red, green;

  void on_cloned(const engine::CloneMap& map) override { panel = map.remap(panel); }
};

class PanelPositioner final : public engine::ComponentOf<PanelPositioner, LabelPanel> {};
class PoolPositioner final : public engine::ComponentOf<PoolPositioner, LabelPanel> {};
class Deal_positioner final : public engine::ComponentOf<Deal_positioner, LabelPanel> {};

}  // namespace rummy_hand
