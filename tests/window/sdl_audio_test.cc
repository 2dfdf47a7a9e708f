#include "window/sdl_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using window::SdlAudio;

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  engine::AudioSource& source(const char* name) {
    return engine.create_object(name).add_component<engine::AudioSource>();
  }
  std::vector<float> mix(int frames) {
    std::vector<float> out(frames);
    audio.mix(out.data(), frames);
    return out;
  }
  engine::Engine engine;
  SdlAudio audio;  // no device: the test drives the mixing
};

TEST_F(SdlAudioTest, AClickPlaysOnceAndIsDone) {
  audio.play(source("Button"), {"click"}, 1.0f, false);
  EXPECT_GT(peak(mix(SdlAudio::kRate / 50)), 0.02f);
  mix(SdlAudio::kRate);  // past its end
  EXPECT_EQ(audio.voices(), 0u);
  EXPECT_EQ(peak(mix(512)), 0.0f);
}

TEST_F(SdlAudioTest, MusicLoopsUntilStoppedAndFollowsItsVolume) {
  auto& music = source("Music");
  audio.play(music, {"bg"}, 1.0f, true);
  mix(SdlAudio::kRate * 9);  // past the end of the 8 s loop
  const float loud = peak(mix(SdlAudio::kRate));
  EXPECT_GT(loud, 0.01f);
  audio.set_volume(music, 0.25f);
  EXPECT_NEAR(peak(mix(SdlAudio::kRate)), loud * 0.25f, loud * 0.05f);
  audio.stop(music);
  EXPECT_EQ(peak(mix(SdlAudio::kRate)), 0.0f);
}

TEST_F(SdlAudioTest, NothingIsHeardWithoutAListenerButTheMusicGoesOn) {
  auto& music = source("Music");
  audio.play(music, {"bg"}, 1.0f, true);
  audio.set_heard(false);
  EXPECT_EQ(peak(mix(SdlAudio::kRate)), 0.0f);
  EXPECT_EQ(audio.voices(), 1u);
  audio.set_heard(true);
  EXPECT_GT(peak(mix(SdlAudio::kRate)), 0.01f);
}

TEST_F(SdlAudioTest, PlayingASourceAgainRestartsItsOneVoice) {
  auto& button = source("Button");
  audio.play(button, {"click"}, 1.0f, false);
  audio.play(button, {"click"}, 1.0f, false);
  EXPECT_EQ(audio.voices(), 1u);
}

// Without a sound device the player is told once, by the client; what the audio back end
// prints while it looks (ALSA's own error lines) goes into the log, not to the terminal.
TEST(SdlAudioOpenTest, NoSoundDeviceLeavesTheTerminalQuiet) {
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("AUDIODEV", "rummy-test-no-such-device", 1);
  ::testing::internal::CaptureStderr();
  std::string error;
  auto audio = SdlAudio::open(&error);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  const bool opened = audio != nullptr;
  audio.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("AUDIODEV");
  if (opened) GTEST_SKIP() << "a device opened after all";
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(printed, "");
}

}  // namespace
