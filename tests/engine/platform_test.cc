// Device services: intents through the URL opener, scripted permissions and picker, the
// camera, process memory and the recorded audio.

#include "engine/platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::EngineTest;

TEST(Platform, ViewIntentOpensItsAddressAndOtherIntentsAreRefused) {
  Platform p;
  auto urls = std::make_shared<RecordingUrlOpener>();
  // The test keeps its own shared pointer, so it can read what was recorded after handing the
  // opener to the platform.
  p.url_opener = urls;
  log::Capture capture;
  EXPECT_TRUE(p.start_activity({std::string(kActionView), "upi://pay?pa=x@bank&am=10"}));
  EXPECT_EQ(p.start_activity({"android.intent.action.SEND", "https://example.invalid/"}).kind,
            ActivityResult::Kind::kFailed);
  EXPECT_EQ(p.start_activity({std::string(kActionView), ""}).kind,
            ActivityResult::Kind::kNoActivity);
  // One address out of three calls: neither the unsupported action nor the empty address may reach
  // the opener. The two also fail differently, with kFailed for the action and kNoActivity for the
  // address.
  EXPECT_EQ(urls->opened(), (std::vector<std::string>{"upi://pay?pa=x@bank&am=10"}));
}

// What the opener answers decides which of the two failures the caller sees.
TEST(Platform, ViewIntentTellsNoActivityFromAFailedLaunch) {
  using K = UrlOpenResult::Kind;
  struct Case {
    UrlOpenResult answer;
    ActivityResult::Kind kind;
    const char* message;
  };
  // A refusal and a missing handler both become kNoActivity and lose their text. A failed launch
  // is the one answer whose message is passed on to the caller.
  const Case cases[] = {
      {{K::kOpened, ""}, ActivityResult::Kind::kStarted, ""},
      {{K::kRefused, "scheme file is not opened"}, ActivityResult::Kind::kNoActivity, ""},
      {{K::kNoHandler, "xdg-open not found"}, ActivityResult::Kind::kNoActivity, ""},
      {{K::kFailed, "Resource temporarily unavailable"}, ActivityResult::Kind::kFailed,
       "Resource temporarily unavailable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer.kind));
    Platform p;
    auto urls = std::make_shared<RecordingUrlOpener>();
    urls->script(c.answer);
    p.url_opener = urls;
    const ActivityResult r = p.start_activity({std::string(kActionView), "upi://pay?pa=x@bank"});
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.message, c.message);
  }
  Platform none;
  // Having no opener at all must read as no activity, so callers need no separate null check.
  none.url_opener = nullptr;
  EXPECT_EQ(none.start_activity({std::string(kActionView), "https://a.test/"}).kind,
            ActivityResult::Kind::kNoActivity);
}

TEST(Platform, HeadlessDefaultsKeepStoresInMemory) {
  Platform p;
  EXPECT_FALSE(p.preferences->file());
  EXPECT_FALSE(p.protected_store->file());
  // The folder does not exist, and it need not: the stores are asked here just for the paths they
  // were given.
  p.use_config_folder("/nonexistent/rummy-client");
  EXPECT_EQ(*p.preferences->file(), fs::path("/nonexistent/rummy-client/preferences.json"));
  EXPECT_EQ(*p.protected_store->file(), fs::path("/nonexistent/rummy-client/identity.json"));
}

class PermissionSteps : public EngineTest {};

struct Asker : ComponentOf<Asker> {
  // Declaring the copy constructor, even as deleted, suppresses the implicit default one, so it is
  // asked for explicitly. The component cannot be copied.
  Asker() = default;
  Asker(const Asker&) = delete;
  std::optional<bool> answer;
  // The step is suspended in the co_await until the request is answered, and answer stays empty
  // until then. The permissions object is held by pointer, so it must outlive the waiting step.
  Task<> ask(Permissions* p) { answer = co_await p->request(Permission::kCamera); }
};

TEST_F(PermissionSteps, ScriptedAnswersReachAWaitingStep) {
  for (bool grant : {true, false}) {
    SCOPED_TRACE(grant);
    ScriptedPermissions perms;
    perms.set_answer(Permission::kCamera, grant);
    auto& asker = engine.create_object("Asker").add_component<Asker>();
    // Setting the scripted answer grants nothing by itself; the permission changes once a request
    // has been made.
    EXPECT_FALSE(perms.has(Permission::kCamera));
    EXPECT_TRUE(asker.start_step(asker.ask(&perms)));
    engine.frame(1.0 / 60);
    EXPECT_EQ(asker.answer, grant);
    EXPECT_EQ(perms.has(Permission::kCamera), grant);
    // A request is recorded whether it was granted or denied.
    EXPECT_EQ(perms.requests(), (std::vector<Permission>{Permission::kCamera}));
    asker.game_object().destroy();
  }
  EXPECT_EQ(permission_name(Permission::kReadExternalStorage),
            "android.permission.READ_EXTERNAL_STORAGE");
}

TEST(Picker, ScriptedResultsFirstThenTheFolderThenCancelled) {
  // A mutable string is needed because mkdtemp writes the chosen name over the trailing X
  // characters in place.
  std::string tmpl = (fs::temp_directory_path() / "rummy-pick-XXXXXX").string();
  fs::path dir(::mkdtemp(tmpl.data()));
  std::ofstream(dir / "notes.txt") << "x";
  std::ofstream(dir / "b.PNG") << "x";
  std::ofstream(dir / "a.jpg") << "x";
  fs::create_directory(dir / "0.png");  // a folder, not a picture

  // The folder now tempts the picker wrongly in several ways: 0.png sorts first but is a
  // directory, notes.txt is no picture, and b.PNG was created before a.jpg. The expected pick is
  // a.jpg.
  HeadlessPicturePicker picker;
  std::vector<PickResult> answers;
  // Collects answers by reference. No frame is run in this test, so the picker has to call back
  // before pick returns.
  auto keep = [&](PickResult r) { answers.push_back(r); };
  // One scripted result serves the first pick. The second finds neither script nor folder and is
  // cancelled; the third comes after the folder is set and gets a file.
  picker.script({PickResult::Status::kDenied, {}});
  picker.pick({PictureSource::kGallery, "Select an image", "image/*"}, keep);
  picker.pick({PictureSource::kGallery, "Select an image", "image/*"}, keep);  // no folder yet
  picker.set_folder(dir);
  picker.pick({PictureSource::kCamera, "", ""}, keep);
  {
    log::Capture capture;
    // An exception from the callback must not leave pick. It is caught there and its text goes to
    // the log.
    picker.pick({}, [](PickResult) { throw std::runtime_error("bad answer"); });
    EXPECT_TRUE(capture.contains("bad answer"));
  }
  // Three answers but four requests: the throwing callback stored nothing, yet its request was
  // still recorded.
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].status, PickResult::Status::kDenied);
  EXPECT_EQ(answers[1].status, PickResult::Status::kCancelled);
  EXPECT_EQ(answers[2].status, PickResult::Status::kPicked);
  EXPECT_EQ(answers[2].path, (dir / "a.jpg").string());
  ASSERT_EQ(picker.requests().size(), 4u);
  EXPECT_EQ(picker.requests()[0].title, "Select an image");
  EXPECT_EQ(picker.requests()[2].source, PictureSource::kCamera);
  fs::remove_all(dir);
}

TEST(Camera, NoDeviceUntilAFrameIsGiven) {
  HeadlessCamera cam;
  EXPECT_EQ(cam.device_count(), 0u);
  EXPECT_FALSE(cam.start(640, 480));
  // Giving a frame makes a device available, but the picture cannot be read until start has
  // succeeded.
  cam.set_frame(Texture::filled(2, 2, 9, 9, 9, 255));
  EXPECT_FALSE(cam.frame());
  EXPECT_TRUE(cam.start(640, 480));
  EXPECT_TRUE(cam.running());
  cam.pause();
  EXPECT_FALSE(cam.running());
  ASSERT_TRUE(cam.frame());  // the paused picture stays readable for the snapshot
  // The picture keeps the size it was given; the 640 x 480 asked for in start does not rescale it.
  EXPECT_EQ(cam.frame()->width, 2);
}

TEST(Memory, StatmResidentTimesPageSize) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> bytes;
  };
  // The second field counts resident pages: 262145 * 4096 is 1 GiB plus one page. Leading blanks
  // and tabs are accepted, a bad first field spoils the whole line, and a number beyond 64 bits
  // gives no value instead of a wrapped one.
  const Case cases[] = {
      {"1000 262145 30 4 0 50 0\n", 262145ull * 4096},  // just above 1 GiB
      {"  7\t3 1", 3ull * 4096},
      {"1000", std::nullopt},
      {"x 2 3", std::nullopt},
      {"", std::nullopt},
      {"1 99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_statm_resident(c.text, 4096), c.bytes);
  }
}

TEST(Memory, StatmFileIsInjectableAndGcRequestsAreCounted) {
  std::string tmpl = (fs::temp_directory_path() / "rummy-statm-XXXXXX").string();
  // mkstemp creates the file and returns it open. The descriptor is not needed, as the text is
  // written by name.
  int fd = ::mkstemp(tmpl.data());
  ::close(fd);
  std::ofstream(tmpl) << "10 5 1 1 0 2 0\n";
  StatmMemory mem(tmpl);
  auto bytes = mem.paged_memory_bytes();
  ASSERT_TRUE(bytes);
  // The page size depends on the machine, so the test checks for the factor 5 from the second
  // field. With 4096-byte pages the result is 20480.
  EXPECT_EQ(*bytes % 5, 0u);
  EXPECT_GT(*bytes, 0u);
  EXPECT_FALSE(StatmMemory("/nonexistent/statm").paged_memory_bytes());
  EXPECT_TRUE(StatmMemory().paged_memory_bytes());  // this process
  mem.request_gc();
  mem.request_gc();
  EXPECT_EQ(mem.gc_requests(), 2);
  fs::remove(tmpl);
}

class AudioTest : public EngineTest {
 protected:
  // Member initialisers run before the constructor body, so out already exists here although it is
  // declared below. The recorder must be in place before a source plays.
  AudioTest() { engine.shared<Platform>().audio = out; }
  std::shared_ptr<RecordingAudio> out = std::make_shared<RecordingAudio>();
};

TEST_F(AudioTest, SourcesRecordPlayVolumeAndStop) {
  using K = AudioEvent::Kind;
  GameObject& obj = engine.create_object("Music");
  auto& music = obj.add_component<AudioSource>();
  EXPECT_FALSE(music.play());  // no clip yet
  music.set_clip(AudioClip{"bg"});
  EXPECT_TRUE(music.play());
  music.set_volume(3);  // clamped
  music.stop();
  music.stop();         // already stopped: nothing recorded
  // The new volume is still kept: the second play event below carries 0.
  music.set_volume(0);  // not playing: nothing recorded
  music.play();
  obj.set_active(false);  // deactivation stops it
  EXPECT_FALSE(music.is_playing());
  EXPECT_FALSE(music.play());  // inactive: refused
  // The order is kind, object name, clip, volume. Stop events carry an empty clip and 0. The
  // clamped volume change leaves no entry of its own between the first play and stop.
  std::vector<AudioEvent> expected = {{K::kPlay, "Music", "bg", 1},
                                      {K::kStop, "Music", "", 0},
                                      {K::kPlay, "Music", "bg", 0},
                                      {K::kStop, "Music", "", 0}};
  EXPECT_EQ(out->events(), expected);
}

TEST_F(AudioTest, ListenerSwitch) {
  EXPECT_FALSE(audio_listener_on(engine));
  auto& listener = engine.create_object("Main Camera").add_component<AudioListener>();
  EXPECT_TRUE(audio_listener_on(engine));
  // A disabled listener counts the same as none, although its object is still there.
  listener.set_enabled(false);
  EXPECT_FALSE(audio_listener_on(engine));
}

TEST_F(AudioTest, ACloneCopiesTheClipButIsNotPlaying) {
  GameObject& obj = engine.create_object("Click");
  auto& src = obj.add_component<AudioSource>();
  src.set_clip(AudioClip{"click"});
  src.set_volume(0.5f);
  src.play();
  // The source is playing at this point, so a clone that copied the playing state along with the
  // clip and volume would be caught.
  auto* copy = engine.instantiate(obj).get_component<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->is_playing());
  EXPECT_EQ(copy->clip(), src.clip());
  EXPECT_FLOAT_EQ(copy->volume(), 0.5f);
}

}  // namespace
}  // namespace engine
