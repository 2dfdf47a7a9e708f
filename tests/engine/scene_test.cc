// Scenes: builders by name, loads at the end of the frame that asked, the asynchronous load's
// progress, app-lifetime records, and engines side by side.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;

// Counts its updates; on `load_at` it asks for `next_scene`.
class Ticker : public engine::ComponentOf<Ticker> {
 public:
  // The journal is borrowed. It must outlive the component, because on_destroy still writes to it.
  explicit Ticker(std::vector<std::string>* journal) : journal_(journal) {}
  // The default 0 asks for nothing, as the tickers in these tests get their first update in frame
  // 2 or later.
  std::uint64_t load_at = 0;
  std::string next_scene;

 protected:
  void awake() override { journal_->push_back(game_object().name() + ":awake"); }
  void update() override {
    // Written before the load is asked for, so the journal shows the frame in which the request
    // was made.
    journal_->push_back(game_object().name() + ":" + std::to_string(engine().frame_count()));
    if (engine().frame_count() == load_at) engine().load_scene(next_scene);
  }
  void on_destroy() override { journal_->push_back(game_object().name() + ":on_destroy"); }

 private:
  std::vector<std::string>* journal_;
};

struct Session {
  std::string token;
  int loads = 0;
};

// The journal outlives the engine, whose tear-down still writes to it.
struct JournalHolder {
  std::vector<std::string> journal;
};
// The order of the bases matters: they are destroyed in reverse, so the engine in EngineTest goes
// first while the journal still exists.
class SceneTest : public JournalHolder, public testing_support::EngineTest {
 protected:
  SceneTest() {
    // The builder captures the fixture and reads load_at when it runs, not when it is registered,
    // so a test may set the value after construction but before the scene is built.
    engine.register_scene("Main", [this](Engine& e, GameObject& root) {
      ++e.shared<Session>().loads;
      auto& first = e.create_object("Loader", &root).add_component<Ticker>(&journal);
      first.load_at = load_at;
      first.next_scene = "OPTHomePage";
      e.create_object("After", &root).add_component<Ticker>(&journal);
    });
    engine.register_scene("OPTHomePage", [this](Engine& e, GameObject&) {
      ++e.shared<Session>().loads;
      e.create_object("Home").add_component<Ticker>(&journal);
    });
  }

  std::uint64_t load_at = 0;
};

TEST_F(SceneTest, BuildersAreFoundByName) {
  EXPECT_TRUE(engine.has_scene("Main"));
  EXPECT_FALSE(engine.has_scene("Rummy_13"));
  engine.load_scene("OPTHomePage");
  EXPECT_EQ(engine.find("Home"), nullptr) << "the load waits for the end of the frame";
  run_frames(1);
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
  EXPECT_NE(engine.find("Home"), nullptr);
  // There is no update entry, because the scene was built after the updates of frame 1 had run.
  EXPECT_EQ(journal, (std::vector<std::string>{"Home:awake"})) << "built objects wake at once";
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndTheOldSceneStays) {
  engine.load_scene("OPTHomePage");
  run_frames(1);
  engine::log::Capture capture;
  engine.load_scene("Rummy_13");
  run_frames(1);
  EXPECT_TRUE(capture.contains("Rummy_13"));
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
  EXPECT_NE(engine.find("Home"), nullptr);
}

TEST_F(SceneTest, LoadAskedDuringUpdateHappensAtTheEndOfThatFrame) {
  // Frame 1 ends by building Main. In frame 2 Loader asks for the next scene, After still updates,
  // and then the swap happens; frame 3 updates Home.
  load_at = 2;
  engine.load_scene("Main");
  run_frames(1);
  // Taken while After exists, so the later check shows that the old object went away and not
  // merely its name.
  Ref<GameObject> after(engine.find("After"));
  run_frames(2);
  EXPECT_FALSE(after);
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "Loader:awake", "After:awake", "Loader:2", "After:2",
                         // the rest of frame 2 ran on the old scene; the new one from frame 3
                         "Loader:on_destroy", "After:on_destroy", "Home:awake", "Home:3"}));
}

TEST_F(SceneTest, AsyncLoadReportsProgressThenActivates) {
  engine.load_scene("OPTHomePage");
  run_frames(1);
  auto load = engine.load_scene_async("Main");
  // Has to be set before the next frame runs, or the scene could activate as soon as it is loaded.
  load->allow_scene_activation = false;
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    run_frames(1);
    seen.push_back(load->progress);
    EXPECT_FALSE(load->is_done);
  }
  EXPECT_EQ(engine.active_scene_name(), "OPTHomePage");
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_GT(seen.front(), 0.f);
  EXPECT_FLOAT_EQ(seen.back(), 0.9f) << "loaded and waiting to be activated";

  load->allow_scene_activation = true;
  run_frames(1);
  EXPECT_TRUE(load->is_done);
  EXPECT_FLOAT_EQ(load->progress, 1.f);
  EXPECT_EQ(engine.active_scene_name(), "Main");
}

TEST_F(SceneTest, AsyncLoadWithActivationAllowedCompletesOnItsOwn) {
  auto load = engine.load_scene_async("Main");
  int frames = 0;
  // The limit of 10 turns a load that never finishes into a failed check instead of an endless
  // loop.
  while (!load->is_done && frames < 10) {
    // Progress stays at or below 0.9 while is_done is false; the step to 1 belongs to activation.
    EXPECT_LE(load->progress, 0.9f);
    run_frames(1);
    ++frames;
  }
  EXPECT_TRUE(load->is_done);
  EXPECT_LT(frames, 10);
  EXPECT_EQ(engine.active_scene_name(), "Main");
}

TEST_F(SceneTest, SharedRecordsSurviveLoads) {
  engine.shared<Session>().token = "kept";
  engine.load_scene("Main");
  run_frames(1);
  engine.load_scene("OPTHomePage");
  run_frames(1);
  EXPECT_EQ(engine.shared<Session>().token, "kept");
  // Each of the two builders added one to the same record, so the record was neither reset nor
  // made again by a load.
  EXPECT_EQ(engine.shared<Session>().loads, 2);
}

TEST_F(SceneTest, BuilderParentingUnderInactivePersistentObjectWakesNothing) {
  GameObject& overlay = engine.create_object("Overlay");
  engine.dont_destroy_on_load(overlay);
  overlay.set_active(false);
  engine.register_scene("Popup", [this](Engine& e, GameObject&) {
    GameObject& popup = e.create_object("Popup");
    popup.add_component<Ticker>(&journal);
    // Overlay is inactive, so it is looked up with find_any. The new object is moved under it
    // inside the builder, before its components would have woken.
    popup.set_parent(e.find_any("Overlay"));
  });
  engine.load_scene("Popup");
  run_frames(1);
  EXPECT_TRUE(journal.empty());
  // Frame 1 built the popup without waking it. Activating the parent lets it wake and then update
  // in frame 2, in that order.
  overlay.set_active(true);
  run_frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Popup:awake", "Popup:2"}));
}

// On destroy it asks for a persistent object to go too.
class Unlinker : public engine::ComponentOf<Unlinker> {
 public:
  Ref<GameObject> partner;

 protected:
  void on_destroy() override {
    // The partner is held by a Ref, so one that has already gone reads as absent and is skipped.
    if (partner) partner->destroy();
  }
};

TEST_F(SceneTest, DestroyAskedWhileTheOldSceneIsTornDownStillHappens) {
  GameObject& badge = engine.create_object("Badge");
  engine.dont_destroy_on_load(badge);
  Ref<GameObject> badge_ref(badge);
  engine.register_scene("Table", [&](Engine& e, GameObject&) {
    e.create_object("Seat").add_component<Unlinker>().partner = badge_ref;
  });
  engine.load_scene("Table");
  run_frames(1);
  engine.load_scene("OPTHomePage");
  // The first frame tears down Table, and that is where the request for Badge is made. The second
  // gives the request time to be carried out. Badge is persistent, so the load by itself would
  // have left it.
  run_frames(2);
  EXPECT_FALSE(badge_ref);
  EXPECT_EQ(engine.find_any("Badge"), nullptr);
}

TEST(SceneEnginesTest, TwoEnginesAreIndependent) {
  // Declared before the engines and therefore destroyed after them, since the tickers write to the
  // journals during tear-down.
  std::vector<std::string> journal_a, journal_b;
  Engine a, b;
  a.register_scene("Main", [&](Engine& e, GameObject&) {
    e.create_object("A").add_component<Ticker>(&journal_a);
  });
  b.register_scene("Main", [&](Engine& e, GameObject&) {
    e.create_object("B").add_component<Ticker>(&journal_b);
  });
  a.load_scene("Main");
  a.frame(0.5);
  a.frame(0.5);
  EXPECT_EQ(b.frame_count(), 0u);
  EXPECT_DOUBLE_EQ(b.time(), 0);
  EXPECT_EQ(b.active_scene_name(), "");
  EXPECT_TRUE(journal_b.empty());
  b.load_scene("Main");
  // One frame builds the scene and wakes B, with no update yet. Engine a ran two, which is why its
  // journal also holds A:2.
  b.frame(0.1);
  EXPECT_EQ(a.find("B"), nullptr);
  EXPECT_EQ(b.find("A"), nullptr);
  a.shared<Session>().token = "a";
  EXPECT_EQ(b.shared<Session>().token, "");
  EXPECT_EQ(journal_a, (std::vector<std::string>{"A:awake", "A:2"}));
  EXPECT_EQ(journal_b, (std::vector<std::string>{"B:awake"}));
}

}  // namespace

namespace {

// Moves its own object out of the scene when it wakes, as run-long services do.
class Persister : public engine::ComponentOf<Persister> {
 protected:
  // Moves the object to another parent in the middle of the wake-up, so the list of scene objects
  // changes while they are being woken.
  void awake() override { engine().dont_destroy_on_load(game_object()); }
};

struct Woken : engine::ComponentOf<Woken> {
  bool awoken = false;
  void awake() override { awoken = true; }
};

TEST(SceneWakeTest, ObjectAfterOneThatPersistsItselfStillWakes) {
  engine::Engine e;
  e.register_scene("Main", [](engine::Engine& en, engine::GameObject& root) {
    en.create_object("Service", &root).add_component<Persister>();
    // Must come after Service under the same parent: it is the sibling that would be skipped if
    // the move shifted it into a place already passed.
    en.create_object("Next", &root).add_component<Woken>();
  });
  e.load_scene("Main");
  e.frame(1.0 / 60);
  ASSERT_NE(e.find("Next"), nullptr);
  EXPECT_TRUE(e.find("Next")->get_component<Woken>()->awoken);
  ASSERT_NE(e.find("Service"), nullptr);
  // Confirms that Service really left the scene root, without which the wake check above would
  // prove nothing.
  EXPECT_EQ(e.find("Service")->parent(), &e.persistent_root());
}

}  // namespace
