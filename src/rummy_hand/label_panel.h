#pragma once
// The group label panel: the small panel under one group of the hand that shows the group's
// meld label on a green (valid) or red (invalid) background. The hand manager makes six per
// game from its label panel template, binds each shown one to a group (`cards`), and the meld
// check writes the label into the panel object's first child and the valid flag into `active`.
//
// Every frame a shown panel stretches itself over its group's cards, centres itself under them
// at a fixed height and draws above the cards; it keeps still while a card is held, so that it
// does not chase the held card. The panels are world-space canvases: their anchored x is in
// world units.
//
// One implementation, three names: each variant's table scene puts the class of its own
// variant on the template (PanelPositioner for Point Rummy, PoolPositioner, Deal_positioner);
// each looks up the hand manager of its own variant.

#include <vector>

#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"
#include "rummy_hand/hand_manager.h"

namespace rummy_hand {

class LabelPanel : public engine::Component {
 public:
  // The world height of a panel's centre line.
  static constexpr float kPanelY = -2.78f;
  // The panel's height: room for a label on two lines ("Invalid" over "(10)" under one card).
  static constexpr float kPanelHeight = 0.62f;
  // The label's font, in design pixels, and its inset from the panel's edges (world units).
  static constexpr float kFontSize = 26;
  static constexpr float kTextInset = 0.04f;
  // Drawn above every card picture of the table.
  static constexpr int kSortingOrder = 350;
  // How long a panel made before the manager's `gamestart` keeps its background and text off.
  static constexpr double kHideSeconds = 2.5;

  // The rectangle that is sized and placed; set in the template (the panel object or a child).
  engine::Ref<engine::GameObject> panel;
  // The group shown: one of the manager's six group lists, bound by the label refresh; null
  // while unbound. Points into the manager `obj`, so it is read only while that lives.
  const std::vector<engine::Ref<engine::GameObject>>* cards = nullptr;
  // The scene's hand manager, found at start.
  engine::Ref<HandManager> obj;
  // The group is a valid meld.
  bool active = false;
  engine::Sprite red, green;

  void on_cloned(const engine::CloneMap& map) override { panel = map.remap(panel); }

  // Sizes and places the panel under its group (see above). A panel whose group is empty hides
  // itself instead: there is nothing to measure.
  void SetPanelPosition();

 protected:
  void start() override;
  void update() override { SetPanelPosition(); }

  // The variant's hand manager on `object`, or nullptr.
  virtual HandManager* manager_on(const engine::GameObject& object) const = 0;
};

// A label panel that looks up the hand manager class `Manager`.
template <class Self, class Manager>
class LabelPanelOf : public engine::ComponentOf<Self, LabelPanel> {
 protected:
  HandManager* manager_on(const engine::GameObject& object) const override {
    return object.get_component<Manager>();
  }
};

class PanelPositioner final : public LabelPanelOf<PanelPositioner, GameManager> {};
class PoolPositioner final : public LabelPanelOf<PoolPositioner, GameManager_Pool> {};
class Deal_positioner final : public LabelPanelOf<Deal_positioner, GameManager_Deal> {};

}  // namespace rummy_hand
