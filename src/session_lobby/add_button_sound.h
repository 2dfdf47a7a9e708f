#pragma once
// The click sound of a scene's buttons: when it starts, every button that exists then (active
// or not, in the scene and among the kept objects) plays `buttonSoundClip` on `audioSource`
// when clicked, while the session's sound is on. Buttons made later stay silent.

#include <vector>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "engine/ui_button.h"
#include "session_lobby/manager.h"

namespace Quorvanta {

class AddButtonSoundToAll : public engine::ComponentOf<AddButtonSoundToAll> {
 public:
  AddButtonSoundToAll() = default;
  // A copy finds its own buttons when it starts.
  AddButtonSoundToAll(const AddButtonSoundToAll& other)
      : buttonSoundClip(other.buttonSoundClip), audioSource(other.audioSource), data(other.data) {}

  engine::AudioClip buttonSoundClip;
  engine::Ref<engine::AudioSource> audioSource;
  // The session record (not owned); unset means the app's record.
  Manager* data = nullptr;
  // The buttons found at start.
  std::vector<engine::Ref<engine::Button>> buttons;

 protected:
  void start() override;

 private:
  void play_click();

  // The click actions go with this component, so a button that outlives it never calls back.
  std::vector<engine::ScopedConnection> clicks_;
};

}  // namespace Quorvanta
