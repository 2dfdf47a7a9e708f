/*
 * Turns one frame's input snapshot into clicks, focus changes and scrolling. route() works out
 * press, release and pointer position, then asks widget_at() or scroll_list_at() what lies there.
 * Both walk the active object tree and keep the hit with the greatest draw key. The widget found
 * at a press is remembered in pressed_ for the release to compare with, while the focus lives in
 * the engine-wide UiFocus.
 */
#include "engine/ui_events.h"

#include <exception>
#include <tuple>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "engine/ui_focus.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_list.h"
#include "engine/ui_toggle.h"

namespace engine {

namespace {

bool shows(const Component* c) { return c && c->is_active_and_enabled() && !c->is_destroying(); }

// Whether a press can land on this object: something of the UI is drawn there.
bool hit_target(const GameObject& obj) {
  return shows(obj.get_component<Image>()) || shows(obj.get_component<RawImage>()) ||
         shows(obj.get_component<Text>()) || shows(obj.get_component<Selectable>());
}

using DrawKey = std::tuple<int, int, int>;  // layer, sorting order, tree order

struct Visit {
  Engine& engine;
  const Camera* camera;
  int seq = 0;
};

// Walks the active tree in drawing order, calling `fn(object, box, key)` for each object that
// `want` accepts.
template <class Want, class Fn>
void walk(const GameObject& obj, Visit& v, Want want, Fn fn) {
  // Returning here drops the whole subtree, so children of an inactive object are never tested.
  if (!obj.active_in_hierarchy() || obj.is_destroying()) return;
  if (const auto* canvas = obj.get_component<Canvas>(); canvas && !canvas->takes_presses()) return;
  // The number is taken before `want` is asked, so it follows tree order whatever the filter
  // accepts.
  const int seq = v.seq++;
  // A root has no parent and ui_box() gives it no box, so it is only passed through.
  if (obj.parent() && want(obj)) {
    if (auto box = ui_box(obj, v.camera))
      fn(obj, *box, DrawKey{box->drawn_among_sprites() ? 0 : 1, box->sorting_order, seq});
  }
  for (std::size_t i = 0; i < obj.child_count(); ++i) walk(*obj.child(i), v, want, fn);
}

template <class Want, class Fn>
void walk_scene(Engine& engine, Want want, Fn fn) {
  Visit v{engine, find_main_camera(engine)};
  // Both walks share `v`, so scene objects get higher numbers than persistent ones and win when
  // layer and sorting order tie.
  walk(engine.persistent_root(), v, want, fn);
  walk(engine.scene_root(), v, want, fn);
}

bool inside(const UiBox& box, Vec2 p) {
  return box.rect.contains(p) && (!box.clip || box.clip->contains(p));
}

// The nearest widget is returned even when it cannot interact, so a disabled button still shields
// what lies behind it; the callers and press() check can_interact().
Selectable* widget_of(GameObject* obj) {
  for (GameObject* o = obj; o && o->parent(); o = o->parent())
    if (auto* s = o->get_component<Selectable>(); s && !s->is_destroying()) return s;
  return nullptr;
}

InputField* focused_field(Engine& engine) {
  GameObject* obj = engine.shared<UiFocus>().selected();
  return obj ? obj->get_component<InputField>() : nullptr;
}

// Ends the focused field's edit and lets the focus go.
void end_edit(Engine& engine) {
  // If the selected object has no input field, nothing is submitted and it is just deselected.
  if (InputField* field = focused_field(engine)) field->submit();
  engine.shared<UiFocus>().deselect();
}

void scroll(Engine& engine, Vec2 at, float notches) {
  ScrollList* list = scroll_list_at(engine, at);
  if (!list) return;
  const auto view = ui_box(list->game_object());
  GameObject& content = list->content();
  const auto content_box = ui_box(content);
  if (!view || !content_box) return;
  float rows = 0;
  // Counts the same rows that ui_box() stacks: those switched on and not being destroyed.
  for (std::size_t i = 0; i < content.child_count(); ++i) {
    const GameObject* row = content.child(i);
    if (row->active_self() && !row->is_destroying())
      if (auto b = ui_box(*row)) rows += b->rect.height;
  }
  // The furthest offset is the height of the rows that does not fit. Ten rows of 60 in a content
  // 400 high give 200, so one notch from 150 stops at 200 and not 230. Rows that all fit give 0.
  const float most = std::max(0.0f, rows - content_box->rect.height);
  list->set_scroll_offset(std::min(most, list->scroll_offset() + notches * kWheelStepPixels));
}

}  // namespace

GameObject* widget_at(Engine& engine, Vec2 point) {
  const GameObject* top = nullptr;
  DrawKey top_key{-1, 0, 0};
  walk_scene(engine, hit_target, [&](const GameObject& obj, const UiBox& box, DrawKey key) {
    // Keys compare by layer, then sorting order, then tree order: (1, 0, 5) beats (0, 9, 40). The
    // starting layer of -1 lies below both real layers, so the first hit is always taken.
    if (inside(box, point) && key > top_key) {
      top = &obj;
      top_key = key;
    }
  });
  Selectable* widget = widget_of(const_cast<GameObject*>(top));
  return widget ? &widget->game_object() : nullptr;
}

ScrollList* scroll_list_at(Engine& engine, Vec2 point) {
  ScrollList* top = nullptr;
  DrawKey top_key{-1, 0, 0};
  walk_scene(
      engine, [](const GameObject& obj) { return shows(obj.get_component<ScrollList>()); },
      [&](const GameObject& obj, const UiBox& box, DrawKey key) {
        if (inside(box, point) && key > top_key) {
          top = obj.get_component<ScrollList>();
          top_key = key;
        }
      });
  return top;
}

void UiEvents::route(Engine& engine) {
  const Input& input = engine.input();
  const bool touching = input.touch_count() > 0;
  const TouchPhase phase = touching ? input.get_touch(0).phase : TouchPhase::kStationary;
  const bool down = input.get_mouse_button_down(0) || (touching && phase == TouchPhase::kBegan);
  const bool up = input.get_mouse_button_up(0) ||
                  (touching && (phase == TouchPhase::kEnded || phase == TouchPhase::kCanceled));
  // Frames with nothing to route end here, before any tree walk.
  if (!down && !up && input.scroll_delta() == 0) return;
  const Vec2 at = touching ? input.get_touch(0).position : input.mouse_position();

  // Listeners are the system's code: one that throws is logged and the frame goes on.
  try {
    // The press is handled before the release, so a tap that begins and ends within one frame
    // still clicks.
    if (down) {
      GameObject* target = widget_at(engine, at);
      pressed_ = target;
      InputField* field = target ? target->get_component<InputField>() : nullptr;
      if (field && field->can_interact()) {
        // Moving from one field to another submits the old one first; pressing the field already
        // in focus keeps its edit going.
        if (focused_field(engine) != field) end_edit(engine);
        field->select();
      } else if (focused_field(engine)) {
        end_edit(engine);
      }
    }
    if (up) {
      GameObject* target = widget_at(engine, at);
      // The null check matters: a press and a release that both miss every widget would otherwise
      // compare equal. A widget destroyed in between no longer matches either.
      if (target && target == pressed_.get()) {
        if (auto* button = target->get_component<Button>()) button->press();
        if (auto* toggle = target->get_component<Toggle>()) toggle->press();
      }
      pressed_.reset();
    }
    if (input.scroll_delta() != 0) scroll(engine, at, input.scroll_delta());
  } catch (const std::exception& e) {
    log::error(std::string("UI input failed: ") + e.what());
  } catch (...) {
    log::error("UI input failed");
  }
}

}  // namespace engine
