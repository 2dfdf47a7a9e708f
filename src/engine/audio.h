#pragma once
// Sound: AudioSource components play clips (the background music, click sounds) through the
// platform's AudioOutput; an AudioListener component is the switch that lets the player hear
// them. The headless output records every play, stop and volume change.
//
//   auto& music = engine.create_object("Music").add_component<AudioSource>();
//   music.set_clip(AudioClip{"bg"});
//   music.play();
//   // RecordingAudio::events(): {kPlay, "Music", "bg", 1}

#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

struct AudioClip {
  std::string name;
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

class AudioSource;

// Where the sources' sound goes. Calls come only for sources on active objects.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stop(const AudioSource& source) = 0;
  virtual void set_volume(const AudioSource& source, float volume) = 0;
};

struct AudioEvent {
  enum class Kind { kPlay, kStop, kVolume };
  Kind kind;
  std::string object;  // the source's object name
  std::string clip;    // kPlay only
  float volume = 0;    // kPlay, kVolume
  friend bool operator==(const AudioEvent&, const AudioEvent&) = default;
};

class RecordingAudio : public AudioOutput {
 public:
  void play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
  void stop(const AudioSource& source) override;
  void set_volume(const AudioSource& source, float volume) override;

  const std::vector<AudioEvent>& events() const { return events_; }
  void clear() { events_.clear(); }

 private:
  std::vector<AudioEvent> events_;
};

// A playing source keeps playing until stopped (the headless output has no clip lengths);
// disabling it or its object stops it. A clone copies clip, volume and loop, not the playing.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  const std::optional<AudioClip>& clip() const { return clip_; }
  void set_clip(std::optional<AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  // Clamped to 0..1.
  void set_volume(float v);
  bool loop() const { return loop_; }
  void set_loop(bool on) { loop_ = on; }

  // Plays the clip from its start. Without a clip, or while the source is not active and
  // enabled, nothing plays (false).
  bool play();
  void stop();
  bool is_playing() const { return playing_; }

 protected:
  void on_disable() override { stop(); }

 private:
  std::optional<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playing_ = false;
};

// The player's ears: while no enabled listener is on an active object, nothing is heard.
class AudioListener : public ComponentOf<AudioListener> {};

// True when some enabled AudioListener is on an active object.
bool audio_listener_on(Engine& engine);

}  // namespace engine
