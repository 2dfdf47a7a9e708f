/*
 * Makes sound clips from sine tones and mixes the playing ones into SDL's audio device as mono
 * float samples. play() files a voice per source that points into the clip cache; SDL's audio
 * thread then enters through callback(), and mix() adds up the voices and drops finished ones. The
 * voice list is shared between the two threads, so play(), stop(), set_volume() and voices() take
 * the device lock that SDL holds during the callback. Without a device the locking does nothing
 * and the caller drives mix().
 */
#include "window/sdl_audio.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/log.h"

namespace window {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A tone with a soft start and end, added into `out` from `at`.
void tone(std::vector<float>& out, std::size_t at, double hz, double seconds, float level) {
  // 0.24 s makes 10584 samples; whatever would run past the end of `out` is cut off.
  const std::size_t n = static_cast<std::size_t>(seconds * SdlAudio::kRate);
  for (std::size_t i = 0; i < n && at + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / SdlAudio::kRate;
    // Rises linearly over the first 25 ms (1/40 s) while decaying to e^-3, about 5 %, at the end,
    // so that neither edge clicks.
    const double envelope = std::min(1.0, t * 40) * std::exp(-3.0 * t / seconds);
    out[at + i] += level * static_cast<float>(envelope * std::sin(2 * kPi * hz * t));
  }
}

// While alive, what is written to stderr (fd 2) goes into the log at debug level instead. SDL's
// audio back ends, ALSA above all, print their own complaints straight to stderr while they
// look for a device; a machine without one would show the player a screenful of them.
class StderrIntoLog {
 public:
  StderrIntoLog() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (!file_) return;
    // Keeps the real stderr so the destructor can put it back. From here `saved_` is non-negative
    // only while the redirection holds, which covers the whole process.
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0 && ::dup2(::fileno(file_), STDERR_FILENO) >= 0) return;
    if (saved_ >= 0) ::close(saved_);
    saved_ = -1;
  }
  ~StderrIntoLog() {
    if (saved_ >= 0) {
      // Flushed while fd 2 still leads to the file. Stderr is restored before anything is logged,
      // so the log's own output cannot land in the file being read.
      std::fflush(stderr);
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
    if (!file_) return;
    std::rewind(file_);
    char buffer[512];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, file_)) {
      // A line longer than the buffer arrives in pieces of up to 511 characters, joined here until
      // its newline comes.
      line += buffer;
      if (line.back() != '\n') continue;
      line.pop_back();
      if (!line.empty()) engine::log::debug("sound: " + line);
      line.clear();
    }
    if (!line.empty()) engine::log::debug("sound: " + line);
    std::fclose(file_);
  }
  StderrIntoLog(const StderrIntoLog&) = delete;
  StderrIntoLog& operator=(const StderrIntoLog&) = delete;

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace

std::vector<float> SdlAudio::make_clip(const std::string& name) {
  if (name == "bg") {
    // Eight bars of a calm arpeggio, a loop of 8 s.
    static constexpr double kNotes[] = {261.63, 329.63, 392.00, 523.25,
                                        220.00, 261.63, 329.63, 440.00};
    std::vector<float> out(static_cast<std::size_t>(8.0 * kRate), 0.0f);
    for (int bar = 0; bar < 8; ++bar)
      for (int beat = 0; beat < 4; ++beat) {
        // Even bars take the first four notes, odd bars the last four: bar 3, beat 2 gives index
        // 6, 329.63 Hz.
        const double base = kNotes[(bar % 2) * 4 + beat];
        const std::size_t at = static_cast<std::size_t>((bar + beat / 4.0) * kRate);
        // Beats are 0.25 s apart, so notes of 0.24 s never overlap, and the last ends at 7.99 s,
        // inside the loop.
        tone(out, at, base, 0.24, 0.08f);
      }
    return out;
  }
  std::vector<float> out(static_cast<std::size_t>(0.04 * kRate), 0.0f);
  tone(out, 0, 1200, 0.04, 0.25f);
  return out;
}

std::shared_ptr<SdlAudio> SdlAudio::open(std::string* error) {
  // Declared first, so it outlives every return below and catches what closing a half-opened
  // device prints too.
  const StderrIntoLog quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  auto audio = std::make_shared<SdlAudio>();
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudio::callback;
  want.userdata = audio.get();
  // The final 0 allows no change of format: SDL converts if the hardware differs, so mix() can
  // rely on mono floats at kRate.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (audio->device_ == 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // SDL opens devices paused; the callback starts only now, with `device_` already set.
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
  // Closing ends the callbacks before the clips and voices they read are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudio::lock() const {
  if (device_) SDL_LockAudioDevice(device_);
}
void SdlAudio::unlock() const {
  if (device_) SDL_UnlockAudioDevice(device_);
}

// Voices keep pointers to these vectors. That works because map entries stay put when others are
// added, and none is ever erased.
const std::vector<float>& SdlAudio::clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) it = clips_.emplace(name, make_clip(name)).first;
  return it->second;
}

void SdlAudio::play(const engine::AudioSource& source, const engine::AudioClip& c, float volume,
                    bool loop) {
  const std::vector<float>& samples = clip(c.name);  // made outside the device's lock
  lock();
  // A source has at most one voice: playing it again replaces the old one and starts from the
  // beginning. The source pointer serves only as an identity and is not followed.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return v.source == &source; }),
                voices_.end());
  voices_.push_back({&source, &samples, 0, volume, loop});
  unlock();
}

void SdlAudio::stop(const engine::AudioSource& source) {
  lock();
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return v.source == &source; }),
                voices_.end());
  unlock();
}

void SdlAudio::set_volume(const engine::AudioSource& source, float volume) {
  lock();
  for (Voice& v : voices_)
    if (v.source == &source) v.volume = volume;
  unlock();
}

std::size_t SdlAudio::voices() const {
  lock();
  const std::size_t n = voices_.size();
  unlock();
  return n;
}

// Must run under the device lock when there is a device. A click of 1764 samples in blocks of 1024
// gives 1024, then 740 followed by silence, and its voice goes at the end of that second call.
void SdlAudio::mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  const bool heard = heard_;
  for (Voice& v : voices_) {
    const std::vector<float>& s = *v.samples;
    for (int i = 0; i < frames && !s.empty(); ++i) {
      if (v.position >= s.size()) {
        if (!v.loop) break;
        // Wrapping inside the loop lets one block run across the seam of a looping clip.
        v.position = 0;
      }
      if (heard) out[i] += s[v.position] * v.volume;
      // Moves on even while unheard, so music returns where it would have been, not where it fell
      // silent.
      ++v.position;
    }
  }
  // A clip that has played out is done.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); }),
                voices_.end());
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
  // The device holds its own lock while it calls back.
  static_cast<SdlAudio*>(self)->mix(reinterpret_cast<float*>(stream),
                                    bytes / static_cast<int>(sizeof(float)));
}

}  // namespace window
