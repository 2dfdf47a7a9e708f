/*
 * Keeps a short history of timed texts and draws those still up as a stack of plates. show_popup
 * stamps a text with the engine's time and puts it in the shared PopupMessages; nothing is sent to
 * the screen from there. PopupLayerView asks the same store each frame which texts are up, so a
 * message ends without a timer. install_popup_layer must have run once for anything to be drawn.
 */
#include "common/popup_message.h"

#include <algorithm>

#include "engine/ref.h"
#include "engine/ui_graphics.h"
#include "engine/ui_layout.h"

namespace common {

void PopupMessages::show(double now, std::string text, double seconds) {
  recent_.push_back({std::move(text), now, seconds});
  // Each call adds one message, so dropping one holds the limit. The 65th pushes out the oldest,
  // even if its time is not over.
  if (recent_.size() > kKept) recent_.pop_front();
}

std::vector<std::string> PopupMessages::visible(double now) const {
  std::vector<std::string> out;
  for (const PopupMessage& m : recent_)
    if (m.visible_at(now)) out.push_back(m.text);
  return out;
}

void show_popup(engine::Engine& engine, std::string text, double seconds) {
  engine.shared<PopupMessages>().show(engine.time(), std::move(text), seconds);
}

namespace {

constexpr engine::Vec2 kPlateSize{1300, 110};
constexpr float kGap = 16;
constexpr engine::Color kPlate{0.24f, 0.27f, 0.34f, 1};
constexpr engine::Color kText{1, 1, 1, 1};

// Each frame shows the plates of the messages that are up, newest at the centre; the others
// stack above it, so none lies over another.
class PopupLayerView : public engine::ComponentOf<PopupLayerView> {
 public:
  // plates[i] and texts[i] belong together; update() walks both with one index.
  std::vector<engine::Ref<engine::GameObject>> plates;
  std::vector<engine::Ref<engine::Text>> texts;

 protected:
  void update() override {
    const std::vector<std::string> up = engine().shared<PopupMessages>().visible(engine().time());
    // With five messages up and three plates, n is 3: the two oldest are not drawn unless newer
    // ones end before them.
    const std::size_t n = std::min(up.size(), plates.size());
    const float step = kPlateSize.y + kGap;
    for (std::size_t i = 0; i < plates.size(); ++i) {
      if (!plates[i] || !texts[i]) continue;
      const bool shown = i < n;
      // n is unsigned; i < n makes it at least 1 here, so n - 1 below cannot wrap.
      if (shown) {
        texts[i]->set_text(up[up.size() - 1 - i]);
        // The group stays centred on the screen as a whole.
        const float top = step * static_cast<float>(n - 1) / 2;
        // The step is 110 + 16 = 126. Three plates sit at y = -126, 0 and 126, two at -63 and 63,
        // one at 0.
        plates[i]->set_anchored_position({0, -top + step * static_cast<float>(i)});
      }
      if (plates[i]->active_self() != shown) plates[i]->set_active(shown);
    }
  }
};

}  // namespace

void install_popup_layer(engine::Engine& e) {
  // The name is the only sign that the layer exists, so it must match the one created below.
  if (e.persistent_root().find_child("PopupLayer")) return;
  engine::GameObject& layer = e.create_object("PopupLayer", &e.persistent_root());
  layer.set_size({static_cast<float>(engine::kDesignWidth),
                  static_cast<float>(engine::kDesignHeight)});
  auto& canvas = layer.add_component<engine::Canvas>();
  canvas.set_sorting_order(kPopupSortingOrder);
  canvas.set_takes_presses(false);
  auto& view = layer.add_component<PopupLayerView>();
  for (std::size_t i = 0; i < kPopupsShown; ++i) {
    engine::GameObject& plate = e.create_object("Popup" + std::to_string(i), &layer);
    plate.set_size(kPlateSize);
    plate.add_component<engine::Image>().set_color(kPlate);
    engine::GameObject& text_object = e.create_object("Text", &plate);
    text_object.set_size({kPlateSize.x - 48, kPlateSize.y - 16});
    auto& text = text_object.add_component<engine::Text>();
    text.set_font_size(kPopupFontSize);
    text.set_color(kText);
    text.set_alignment(engine::TextAnchor::kMiddleCenter);
    // Hidden until update() has a message for it.
    plate.set_active(false);
    view.plates.emplace_back(plate);
    view.texts.emplace_back(text);
  }
}

}  // namespace common
