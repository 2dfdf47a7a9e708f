/*
 * Passes what sound sources do on to the platform's audio output, which may be absent; the source
 * then still keeps its own playing state. RecordingAudio is an output that stores each call as an
 * event under the object's name.
 */
#include "engine/audio.h"

#include "engine/engine.h"
#include "engine/platform.h"

namespace engine {
namespace {

AudioOutput* output_of(const Component& c) { return c.engine().shared<Platform>().audio.get(); }

}  // namespace

void RecordingAudio::play(const AudioSource& source, const AudioClip& clip, float volume, bool) {
  events_.push_back({AudioEvent::Kind::kPlay, source.game_object().name(), clip.name, volume});
}

void RecordingAudio::stop(const AudioSource& source) {
  events_.push_back({AudioEvent::Kind::kStop, source.game_object().name(), {}, 0});
}

void RecordingAudio::set_volume(const AudioSource& source, float volume) {
  events_.push_back({AudioEvent::Kind::kVolume, source.game_object().name(), {}, volume});
}

// playing_ is left out and starts false, so a copy is silent until its own play().
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_) {}

void AudioSource::set_volume(float v) {
  float c = clamp01(v);
  // Compared after clamping: 1.5 on a source already at 1 sends nothing.
  if (c == volume_) return;
  volume_ = c;
  // A silent source only stores the volume; play() hands it over later.
  if (playing_)
    if (auto* out = output_of(*this)) out->set_volume(*this, volume_);
}

bool AudioSource::play() {
  if (!clip_ || !is_active_and_enabled()) return false;
  playing_ = true;
  if (auto* out = output_of(*this)) out->play(*this, *clip_, volume_, loop_);
  return true;
}

void AudioSource::stop() {
  // on_disable() also comes here, so a source that is not playing must not report a stop.
  if (!playing_) return;
  playing_ = false;
  if (auto* out = output_of(*this)) out->stop(*this);
}

bool audio_listener_on(Engine& engine) {
  std::vector<AudioListener*> listeners;
  engine.persistent_root().get_components_in_children(listeners);
  engine.scene_root().get_components_in_children(listeners);
  for (AudioListener* l : listeners)
    if (l->is_active_and_enabled()) return true;
  return false;
}

}  // namespace engine
