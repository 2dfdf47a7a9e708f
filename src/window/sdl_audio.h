#pragma once
// The window build's sound: the engine's audio sources played on the desktop's audio device.
// The clips are made here (a soft looping tune for the music, a short tick for clicks), so no
// sound file ships with the client. Nothing is heard while the scene has no enabled listener:
// the app tells the output once a frame.
//
//   if (auto audio = window::SdlAudio::open(&error)) platform.audio = audio;
//   engine.add_poller([&] { audio->set_heard(engine::audio_listener_on(engine)); });

#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace window {

class SdlAudio : public engine::AudioOutput {
 public:
  static constexpr int kRate = 44100;

  // Null (and `error` says why) when there is no audio device. What the audio back ends print
  // meanwhile goes into the log, not to the terminal.
  static std::shared_ptr<SdlAudio> open(std::string* error);
  // Without a device: mix() is driven by the caller (the tests).
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(const engine::AudioSource& source, const engine::AudioClip& clip, float volume,
            bool loop) override;
  void stop(const engine::AudioSource& source) override;
  void set_volume(const engine::AudioSource& source, float volume) override;

  void set_heard(bool on) { heard_ = on; }
  // Fills `frames` mono samples with what is playing and moves the voices on.
  void mix(float* out, int frames);
  std::size_t voices() const;

  // The samples of a clip by its name: "bg" the music, anything else a click.
  static std::vector<float> make_clip(const std::string& name);

 private:
  struct Voice {
    const engine::AudioSource* source;
    const std::vector<float>* samples;
    std::size_t position = 0;
    float volume = 1;
    bool loop = false;
  };
  static void callback(void* self, Uint8* stream, int bytes);
  const std::vector<float>& clip(const std::string& name);
  void lock() const;
  void unlock() const;

  SDL_AudioDeviceID device_ = 0;
  std::map<std::string, std::vector<float>> clips_;
  std::vector<Voice> voices_;
  std::atomic<bool> heard_{true};
};

}  // namespace window
