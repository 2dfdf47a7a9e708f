#pragma once
// The background music of the whole run. The first NewAudioManager to wake becomes the app's
// instance and is kept across scene loads; a later copy (the next visit of a scene that holds
// one) destroys its own object.
//
// The music follows the session's isSound within one frame, whoever changes it; the music
// toggles of the home page, the tables and the profile header call togglemusic, where a
// toggle that is on means the music is off:
//
//   toggle.on_value_changed().connect([&](bool) { music->togglemusic(toggle); });

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_toggle.h"
#include "session_lobby/manager.h"

namespace engine {
class Engine;
}

namespace Quorvanta {

class NewAudioManager : public engine::ComponentOf<NewAudioManager> {
 public:
  // The run's instance, or nullptr before one has woken.
  static NewAudioManager* instance(engine::Engine& engine);

  engine::Ref<engine::AudioSource> bgAudio;
  engine::AudioClip bgClip;
  // The session record (not owned); unset means the app's record.
  Manager* data = nullptr;
  // The music was started while sound was on.
  bool playedsound = false;

  void togglemusic(const engine::Toggle& btn);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  Manager& session();
  void play_music();
  void stop_music();
};

}  // namespace Quorvanta
