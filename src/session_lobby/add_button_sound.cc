/*
 * Hooks a click handler to the buttons found at start and checks the session's sound flag on each
 * click, so switching sound off takes effect without reconnecting anything.
 */
#include "session_lobby/add_button_sound.h"

#include "engine/engine.h"

namespace Quorvanta {

void AddButtonSoundToAll::start() {
  std::vector<engine::Button*> found;
  engine().persistent_root().get_components_in_children(found, true);
  engine().scene_root().get_components_in_children(found, true);
  for (engine::Button* button : found) {
    buttons.emplace_back(button);
    clicks_.push_back(button->on_click().connect_scoped([this] { play_click(); }));
  }
}

void AddButtonSoundToAll::play_click() {
  // An unset record falls back to the engine's shared one.
  Manager& session = data ? *data : engine().shared<Manager>();
  if (!session.isSound || !audioSource) return;
  audioSource->set_clip(buttonSoundClip);
  audioSource->play();
}

}  // namespace Quorvanta
