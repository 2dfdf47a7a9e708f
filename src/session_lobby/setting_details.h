#pragma once
// The settings panel: the player's id, name and picture, and the all-sound switch that turns
// the scene's audio listener (every sound) on or off and keeps the choice as "Audio".

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_graphics.h"
#include "engine/ui_toggle.h"

namespace engine {
class Engine;
}

namespace Quorvanta {

class SettingDetials : public engine::ComponentOf<SettingDetials> {
 public:
  // The settings panel of the current scene, or nullptr.
  static SettingDetials* Instance(engine::Engine& engine);

  engine::Ref<engine::Text> Id;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> ProfilePic;
  engine::Ref<engine::Toggle> toggle;  // on = sound on
  // The switch as last stored: 1 or 0; -1 until the panel starts.
  int valus = -1;
  // The scene's audio listener, looked up on each use.
  engine::Ref<engine::AudioListener> audioListener;

  // Bound to the settings button.
  void OnSettingPanel();
  // Bound to the switch's change.
  void OnSoundStore();
  void EnableAudio(bool istrue);

 protected:
  void start() override;

 private:
  void set_listener(bool on);
};

}  // namespace Quorvanta
