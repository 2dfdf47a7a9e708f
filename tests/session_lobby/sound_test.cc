// The background music, the click sounds and the settings panel's all-sound switch.

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/platform.h"
#include "engine/stores.h"
#include "engine/ui_button.h"
#include "engine/ui_toggle.h"
#include "session_lobby/add_button_sound.h"
#include "session_lobby/new_audio_manager.h"
#include "session_lobby/setting_details.h"
#include "session_fixture.h"

namespace {

using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

// Installs the recording audio before a scene is built, so every play from the first one is
// counted. The "Lobby" builder makes a new player at each load, which is how a second one can meet
// the one that was kept.
class SoundTest : public test_support::SessionTest {
 protected:
  SoundTest() {
    audio = std::make_shared<engine::RecordingAudio>();
    engine.shared<engine::Platform>().audio = audio;
    // A scene with a music player, as each lobby scene carries one.
    engine.register_scene("Lobby", [this](engine::Engine& e, engine::GameObject& root) {
      build_music(e, root);
    });
  }

  // The source and the clip are set after the component is added but before a frame runs, so its
  // first update already finds them.
  void build_music(engine::Engine& e, engine::GameObject& root) {
    auto& obj = e.create_object("BgMusic", &root);
    auto& source = obj.add_component<engine::AudioSource>();
    auto& music = obj.add_component<Quorvanta::NewAudioManager>();
    music.bgAudio = engine::Ref<engine::AudioSource>(&source);
    music.bgClip = engine::AudioClip{"bg"};
  }

  // Whether the run's music source is playing now.
  bool music_playing() {
    // Null until a scene with a player has been loaded, which counts as not playing.
    auto* music = Quorvanta::NewAudioManager::instance(engine);
    return music && music->bgAudio && music->bgAudio->is_playing();
  }

  // Counts since the start of the test, so compare with the number expected in total.
  int plays_of(const std::string& clip) {
    int n = 0;
    for (const auto& e : audio->events())
      if (e.kind == Kind::kPlay && e.clip == clip) ++n;
    return n;
  }

  std::shared_ptr<engine::RecordingAudio> audio;
};

// The toggle is inverted: on sets isSound to false. Switching off acts within the call, while
// switching on is heard only after the next frame.
TEST_F(SoundTest, MusicFollowsTheToggleBothWaysAndAcrossSceneLoads) {
  engine.load_scene("Lobby");
  run_frames(2);
  ASSERT_TRUE(music_playing());

  auto& toggle_obj = engine.create_object("MusicToggle");
  // Kept over the scene load, since the same toggle is used again after it.
  engine.dont_destroy_on_load(toggle_obj);
  auto& toggle = toggle_obj.add_component<engine::Toggle>();
  auto* music = Quorvanta::NewAudioManager::instance(engine);
  const int saves = engine.shared<engine::Platform>().preferences->save_count();

  // On means music off, at once.
  toggle.set_is_on_without_notify(true);
  music->togglemusic(toggle);
  EXPECT_FALSE(session().isSound);
  EXPECT_FALSE(music_playing());
  EXPECT_EQ(engine.shared<engine::Platform>().preferences->save_count(), saves + 1);

  // The next visit of the scene brings a second player, which goes; the music stays off.
  engine.load_scene("Lobby");
  run_for(1.0);
  EXPECT_EQ(Quorvanta::NewAudioManager::instance(engine), music);
  EXPECT_FALSE(music_playing());
  std::vector<Quorvanta::NewAudioManager*> players;
  // Both roots are searched, inactive objects included, so a duplicate that was merely hidden
  // would still be counted.
  engine.persistent_root().get_components_in_children(players, true);
  engine.scene_root().get_components_in_children(players, true);
  EXPECT_EQ(players.size(), 1u);

  toggle.set_is_on_without_notify(false);
  music->togglemusic(toggle);
  EXPECT_TRUE(session().isSound);
  run_frames(1);
  EXPECT_TRUE(music_playing());
  EXPECT_EQ(music->bgAudio->volume(), 1.0f);
}

// isSound is set directly, without the toggle: the player has to follow the session's value by
// itself, frame by frame.
TEST_F(SoundTest, WhoeverChangesIsSoundMovesTheMusicWithinOneFrame) {
  session().isSound = false;
  engine.load_scene("Lobby");
  run_frames(2);
  EXPECT_FALSE(music_playing());
  EXPECT_EQ(plays_of("bg"), 0);

  session().isSound = true;
  run_frames(1);
  EXPECT_TRUE(music_playing());
  run_frames(10);
  // Ten more frames with the sound on must not start the clip again, or it would keep jumping back
  // to its beginning.
  EXPECT_EQ(plays_of("bg"), 1) << "started once, not every frame";

  session().isSound = false;
  run_frames(1);
  EXPECT_FALSE(music_playing());
  EXPECT_EQ(Quorvanta::NewAudioManager::instance(engine)->bgAudio->volume(), 0.0f);
}

// The buttons are collected once, on the first frame, inactive ones included, which gives the two
// counted here. One created later gets no click sound.
TEST_F(SoundTest, EveryButtonAtStartClicksOnceAndLaterOnesStaySilent) {
  auto& hidden = engine.create_object("Hidden");
  auto& hidden_button = hidden.add_component<engine::Button>();
  hidden.set_active(false);
  auto& shown_button = engine.create_object("Shown").add_component<engine::Button>();
  auto& clicker = engine.create_object("Clicks");
  auto& source = clicker.add_component<engine::AudioSource>();
  auto& sound = clicker.add_component<Quorvanta::AddButtonSoundToAll>();
  sound.audioSource = engine::Ref<engine::AudioSource>(&source);
  sound.buttonSoundClip = engine::AudioClip{"click"};
  run_frames(1);
  EXPECT_EQ(sound.buttons.size(), 2u);

  shown_button.press();
  EXPECT_EQ(plays_of("click"), 1);
  hidden.set_active(true);
  hidden_button.press();
  EXPECT_EQ(plays_of("click"), 2);

  auto& late = engine.create_object("Late").add_component<engine::Button>();
  run_frames(1);
  late.press();
  EXPECT_EQ(plays_of("click"), 2);

  // The switch is looked at when the button is pressed, so no handler needs to be removed to
  // silence it.
  session().isSound = false;
  shown_button.press();
  EXPECT_EQ(plays_of("click"), 2);

  // Gone with its component: a click afterwards calls nothing.
  clicker.destroy();
  run_frames(1);
  // Sound is turned back on so that the silence below can come only from the destroyed component.
  session().isSound = true;
  EXPECT_TRUE(shown_button.press());
  EXPECT_EQ(plays_of("click"), 2);
}

// Adds a settings panel and a camera with the listener that the panel's switch controls.
class SettingsPanelTest : public SoundTest {
 protected:
  Quorvanta::SettingDetials& build_panel() {
    auto& cam = engine.create_object("Main Camera");
    listener = &cam.add_component<engine::AudioListener>();
    auto& panel = engine.create_object("Settings");
    auto& settings = panel.add_component<Quorvanta::SettingDetials>();
    auto& id = engine.create_object("Id", &panel).add_component<engine::Text>();
    auto& name = engine.create_object("Name", &panel).add_component<engine::Text>();
    auto& sw = engine.create_object("Switch", &panel).add_component<engine::Toggle>();
    settings.Id = engine::Ref<engine::Text>(&id);
    settings.Name = engine::Ref<engine::Text>(&name);
    settings.toggle = engine::Ref<engine::Toggle>(&sw);
    // Stands in for the wiring of the scene. The reference stays good because the switch is a
    // child of the panel and goes with it.
    sw.on_value_changed().connect([&settings](bool) { settings.OnSoundStore(); });
    return settings;
  }
  engine::AudioListener* listener = nullptr;
};

// A stored 0 is read into valus, yet the switch and the listener both start on. Only a later
// change of the switch moves the listener and writes the store.
TEST_F(SettingsPanelTest, TheSwitchTurnsTheListenerAndIsStoredAsAudio) {
  auto& prefs = *engine.shared<engine::Platform>().preferences;
  prefs.set_int("Audio", 0);
  auto& settings = build_panel();
  run_frames(1);
  EXPECT_EQ(Quorvanta::SettingDetials::Instance(engine), &settings);
  EXPECT_EQ(settings.valus, 0) << "read from the store";
  EXPECT_TRUE(settings.toggle->is_on()) << "sound comes back on at start";
  EXPECT_TRUE(engine::audio_listener_on(engine));

  settings.toggle->set_is_on(false);
  EXPECT_EQ(settings.valus, 0);
  EXPECT_FALSE(engine::audio_listener_on(engine));
  // The default of -5 tells a stored 0 from a missing key.
  EXPECT_EQ(prefs.get_int("Audio", -5), 0);

  settings.toggle->set_is_on(true);
  EXPECT_EQ(settings.valus, 1);
  EXPECT_TRUE(engine::audio_listener_on(engine));
  EXPECT_EQ(prefs.get_int("Audio", -5), 1);
  EXPECT_FALSE(prefs.unsaved_changes());

  settings.EnableAudio(false);
  EXPECT_FALSE(listener->enabled());
  EXPECT_EQ(settings.audioListener.get(), listener);
}

// The texts are filled by OnSettingPanel from the session of that moment; the fixture's id of 77
// has been replaced by then.
TEST_F(SettingsPanelTest, ThePanelShowsTheSessionsIdAndName) {
  session().Id = "17";
  session().Name = "Asha";
  auto& settings = build_panel();
  run_frames(1);
  settings.OnSettingPanel();
  EXPECT_EQ(settings.Id->text(), "17");
  EXPECT_EQ(settings.Name->text(), "Asha");
}

}  // namespace
