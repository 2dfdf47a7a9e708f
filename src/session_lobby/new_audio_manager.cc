/*
 * Plays one looping clip and keeps it in step with the session's isSound. awake settles which copy
 * is the app's instance and start keeps that copy across loads. After that update compares isSound
 * with playedsound on each frame, and starts or silences the music when they differ.
 */
#include "session_lobby/new_audio_manager.h"

#include "common/app_instance.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/stores.h"

namespace Quorvanta {

NewAudioManager* NewAudioManager::instance(engine::Engine& engine) {
  return common::instance<NewAudioManager>(engine);
}

Manager& NewAudioManager::session() { return data ? *data : engine().shared<Manager>(); }

void NewAudioManager::awake() {
  NewAudioManager* current = instance(engine());
  if (!current) {
    common::set_instance(engine(), this);
  } else if (current != this) {
    game_object().destroy();
  }
}

void NewAudioManager::start() {
  // Kept from start, as InternetCheck is: the scene has finished waking by then.
  if (instance(engine()) == this) engine().dont_destroy_on_load(game_object());
  if (session().isSound) {
    play_music();
  } else {
    stop_music();
  }
}

void NewAudioManager::update() {
  // playedsound makes this run once per switch to on; without it play would be called on every
  // frame.
  if (session().isSound && !playedsound) {
    play_music();
    playedsound = true;
  }
  if (!session().isSound) {
    stop_music();
    playedsound = false;
  }
}

// Switching off here only stops the source; the next update sees isSound false, sets the volume to
// 0 and clears playedsound.
void NewAudioManager::togglemusic(const engine::Toggle& btn) {
  if (auto& prefs = engine().shared<engine::Platform>().preferences) prefs->save();
  if (btn.is_on()) {
    session().isSound = false;
    if (bgAudio) bgAudio->stop();
  } else {
    session().isSound = true;
    play_music();
  }
}

void NewAudioManager::play_music() {
  if (!bgAudio) return;
  bgAudio->set_clip(bgClip);
  bgAudio->set_loop(true);
  // stop_music leaves the volume at 0, so it has to be raised again before playing.
  bgAudio->set_volume(1);
  bgAudio->play();
}

void NewAudioManager::stop_music() {
  if (!bgAudio) return;
  // The per-frame check repeats this while the sound is off: only a playing source needs it.
  if (bgAudio->is_playing()) bgAudio->stop();
  if (bgAudio->volume() != 0) bgAudio->set_volume(0);
}

}  // namespace Quorvanta
