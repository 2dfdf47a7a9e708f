#pragma once
// UI pointer and keyboard routing: what a player's press, typing and wheel do to the widgets on
// screen. The engine runs it once per frame right after the input snapshot, so a front end (or
// a test) only queues input events and the widgets react as a player would see them:
//
//   input.queue_mouse_down(centre_of_login_button);
//   input.queue_mouse_up(centre_of_login_button);
//   engine.frame(dt);              // the button's click listeners ran
//
// - A press and a release over the same widget click it (a button's listeners, a toggle's
//   flip). What a press hits is the topmost drawn UI object under the pointer (image, raw
//   image, text or widget, in drawing order, inside its scroll list's clip); the widget is that
//   object or its nearest ancestor with one, so a button's label presses the button and a panel
//   over a button shields it.
// - A press on an input field focuses it (UiFocus); a press elsewhere ends its edit.
// - The focused field takes typed text, Backspace and Return itself (InputField); Tab is left to
//   the forms, which know their own field order.
// - A wheel turn scrolls the topmost scroll list under the pointer, within its rows.
// - A canvas that does not take presses (Canvas::takes_presses) is passed over, with all it
//   holds: what lies under it is pressed.
// The hand's own touch reading (raycasts against colliders) is not affected by any of this.

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Engine;
class GameObject;
class ScrollList;

// How far one wheel notch moves a scroll list, in design pixels.
inline constexpr float kWheelStepPixels = 80;

class UiEvents {
 public:
  // Applies this frame's input snapshot to the widgets (the engine calls it once per frame).
  void route(Engine& engine);

  // The widget object under the press that is still held; null when none.
  GameObject* pressed() const { return pressed_.get(); }

 private:
  Ref<GameObject> pressed_;
};

// The widget object (one with a button, toggle or input field) that a press at this design
// point reaches; null when the topmost UI object there belongs to none, or nothing is there.
GameObject* widget_at(Engine& engine, Vec2 point);
// The topmost scroll list whose rectangle holds the point; null when none.
ScrollList* scroll_list_at(Engine& engine, Vec2 point);

}  // namespace engine
