#include "rummy_hand/label_panel.h"

#include <algorithm>
#include <limits>

#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_graphics.h"

namespace rummy_hand {

void LabelPanel::start() {
  engine::GameObject* manager_object = engine().find("GameManager");
  obj = manager_object ? manager_on(*manager_object) : nullptr;
  if (!obj || obj->gamestart) return;
  // Made while the table is still starting up: background and text come 2.5 s later. A delayed
  // call rather than a timed step, so that a label refresh hiding the panel meanwhile does not
  // leave them off for good.
  engine::Ref<engine::Image> image = game_object().get_component<engine::Image>();
  engine::Ref<engine::GameObject> text = game_object().child(0);
  if (image) image->set_enabled(false);
  if (text) text->set_active(false);
  engine().invoke(
      kHideSeconds,
      [image, text] {
        if (image) image->set_enabled(true);
        if (text) text->set_active(true);
      },
      this);
}

void LabelPanel::SetPanelPosition() {
  if (!obj) return;  // `cards` lives in the manager
  if (obj->isDragging) return;
  if (auto* image = game_object().get_component<engine::Image>())
    image->set_sprite(active ? green : red);

  // Measure the group from its cards' pictures.
  float left = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest();
  int measured = 0;
  float single_x = 0;
  if (cards) {
    for (const engine::Ref<engine::GameObject>& ref : *cards) {
      const engine::GameObject* card = ref.get();
      const auto* renderer = card ? card->get_component<engine::SpriteRenderer>() : nullptr;
      const std::optional<engine::Bounds> bounds =
          renderer ? renderer->world_bounds() : std::nullopt;
      if (!bounds) continue;
      left = std::min(left, bounds->min.x);
      right = std::max(right, bounds->max.x);
      single_x = card->position().x;
      ++measured;
    }
  }
  if (measured == 0) {
    // The group emptied since the last label refresh; the next refresh rebinds the panel.
    game_object().set_active(false);
    return;
  }
  // One card: its full width, centred on the card object itself.
  const float width = right - left;
  const float centre = measured == 1 ? single_x : (left + right) / 2;

  engine::GameObject* rect = panel.get();
  if (!rect) return;
  rect->set_size({width, rect->size().y});
  // The label fills the panel and wraps inside it.
  if (engine::GameObject* text = game_object().child(0))
    text->set_size({std::max(0.0f, width - 2 * kTextInset), rect->size().y - 2 * kTextInset});
  rect->set_anchored_position({centre, rect->anchored_position().y});
  // Anchored x is world x on these canvases; our transform keeps the two apart, so the world
  // position takes the centre too.
  const engine::Vec3 at = rect->position();
  rect->set_position({centre, kPanelY, at.z});
  if (auto* canvas = rect->get_component<engine::Canvas>()) canvas->set_sorting_order(kSortingOrder);
}

}  // namespace rummy_hand
