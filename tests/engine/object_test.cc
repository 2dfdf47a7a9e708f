// The scene tree and the component life cycle: call order, the enabled flag, what happens to
// objects made or destroyed during the update pass, lookups, cloning and transforms.

#include "engine/object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using Journal = std::vector<std::string>;

// Writes "<object>:<call>" for every life-cycle call it receives.
class Recorder : public engine::ComponentOf<Recorder> {
 public:
  // The journal is borrowed, not owned, and several recorders may share it, which is how tests see
  // the order of calls across objects.
  explicit Recorder(Journal* journal) : journal_(journal) {}

 protected:
  void awake() override { note("awake"); }
  void on_enable() override { note("on_enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void on_disable() override { note("on_disable"); }
  void on_destroy() override { note("on_destroy"); }

 private:
  // The name is read at the time of the call, so the object must still be reachable even in
  // on_destroy.
  void note(const char* what) { journal_->push_back(game_object().name() + ":" + what); }
  Journal* journal_;
};

// The journal outlives the engine, whose tear-down still writes to it.
struct JournalHolder {
  Journal journal;
};
// Bases are built left to right and destroyed in reverse, so JournalHolder must stay first;
// swapped, the journal would be gone before the engine's tear-down writes to it.
class ObjectTest : public JournalHolder, public testing_support::EngineTest {};

TEST_F(ObjectTest, LifeCycleRunsInEngineOrder) {
  GameObject& obj = engine.create_object("Card");
  obj.add_component<Recorder>(&journal);
  // Both calls happen inside add_component, before any frame; start is held back until the first
  // frame.
  EXPECT_EQ(journal, (Journal{"Card:awake", "Card:on_enable"}));

  run_frames(2);
  obj.set_active(false);
  run_frames(1);  // no update while inactive
  // Activating again sends on_enable at once, but neither awake nor start a second time.
  obj.set_active(true);
  obj.destroy();
  EXPECT_EQ(journal.back(), "Card:on_enable") << "destroy waits for the end of the frame";
  // The queued destroy also keeps the object out of this frame's update: the journal goes from
  // on_enable straight to on_disable.
  run_frames(1);

  EXPECT_EQ(journal, (Journal{"Card:awake", "Card:on_enable", "Card:start", "Card:update",
                              "Card:update", "Card:on_disable", "Card:on_enable",
                              "Card:on_disable", "Card:on_destroy"}));
}

TEST_F(ObjectTest, ActivationFollowsTheHierarchy) {
  GameObject& parent = engine.create_object("Panel");
  parent.set_active(false);
  // The child's own flag is on by default; only the parent keeps it inactive in the hierarchy.
  GameObject& child = parent.create_child("Row");
  child.add_component<Recorder>(&journal);
  run_frames(1);
  EXPECT_TRUE(journal.empty()) << "nothing wakes under an inactive parent";
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(child.active_self());

  // The delayed awake and on_enable reach the child now, through the parent's switch.
  parent.set_active(true);
  run_frames(1);
  parent.set_active(false);
  EXPECT_EQ(journal, (Journal{"Row:awake", "Row:on_enable", "Row:start", "Row:update",
                              "Row:on_disable"}));

  // Switching the child itself while the parent is off sends nothing.
  journal.clear();
  child.set_active(false);
  child.set_active(true);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ObjectTest, EnabledFlagGatesCallsButNotAwake) {
  GameObject& obj = engine.create_object("Timer");
  // Switched off first, so that the component can be disabled before awake has had a chance to
  // run.
  obj.set_active(false);
  auto& rec = obj.add_component<Recorder>(&journal);
  rec.set_enabled(false);
  obj.set_active(true);
  run_frames(2);
  EXPECT_EQ(journal, (Journal{"Timer:awake"})) << "a disabled component neither starts nor updates";
  EXPECT_FALSE(rec.is_active_and_enabled());

  // The first enabling brings the on_enable and start that were withheld; awake is not repeated.
  rec.set_enabled(true);
  run_frames(1);
  rec.set_enabled(false);
  run_frames(1);
  EXPECT_EQ(journal, (Journal{"Timer:awake", "Timer:on_enable", "Timer:start", "Timer:update",
                              "Timer:on_disable"}));
}

// Runs `fn` from its update on the frame number `at`.
class OnFrame : public engine::ComponentOf<OnFrame> {
 public:
  OnFrame(std::uint64_t at, std::function<void(OnFrame&)> fn) : at_(at), fn_(std::move(fn)) {}

 protected:
  void update() override {
    // The count already includes the running frame, so `at` = 1 means the first frame. The test
    // for equality keeps fn from running again on later frames.
    if (engine().frame_count() == at_) fn_(*this);
  }

 private:
  std::uint64_t at_;
  std::function<void(OnFrame&)> fn_;
};

TEST_F(ObjectTest, ObjectMadeDuringUpdateStartsNextFrame) {
  GameObject& spawner = engine.create_object("Spawner");
  // The new object wakes inside this update, yet the pass under way does not pick it up: its start
  // and update come on frame 2.
  spawner.add_component<OnFrame>(1, [this](OnFrame& self) {
    self.engine().create_object("Spawned").add_component<Recorder>(&journal);
  });
  run_frames(1);
  EXPECT_EQ(journal, (Journal{"Spawned:awake", "Spawned:on_enable"}));
  run_frames(1);
  EXPECT_EQ(journal, (Journal{"Spawned:awake", "Spawned:on_enable", "Spawned:start",
                              "Spawned:update"}));
}

TEST_F(ObjectTest, ObjectDestroyedDuringPassIsSkippedForTheRestOfIt) {
  GameObject& killer = engine.create_object("Killer");
  GameObject& victim = engine.create_object("Victim");
  GameObject& part = engine.create_object("Part");
  victim.add_component<Recorder>(&journal);
  auto& comp = part.add_component<Recorder>(&journal);
  // Killer was created first and so updates first. On frame 2 it acts before the other two have
  // had their turn, which is why each of them shows a single update, from frame 1.
  killer.add_component<OnFrame>(2, [&](OnFrame&) {
    victim.destroy();
    comp.destroy();
  });
  Ref<GameObject> victim_ref(victim);
  run_frames(2);
  EXPECT_FALSE(victim_ref);
  // Only the component was destroyed here; its object lives on without it.
  EXPECT_EQ(part.get_component<Recorder>(), nullptr);
  // Victim was queued first, yet Part's calls come first: at the end of the frame, destroyed
  // components are dealt with before destroyed objects.
  EXPECT_EQ(journal, (Journal{"Victim:awake", "Victim:on_enable", "Part:awake", "Part:on_enable",
                              "Victim:start", "Victim:update", "Part:start", "Part:update",
                              "Part:on_disable", "Part:on_destroy", "Victim:on_disable",
                              "Victim:on_destroy"}));
}

TEST_F(ObjectTest, FindsByNameIndexAndType) {
  GameObject& a = engine.create_object("A");
  GameObject& hidden = a.create_child("Twin");
  // This twin comes first in tree order but is inactive, which is what separates find from
  // find_any below.
  hidden.set_active(false);
  GameObject& b = engine.create_object("B");
  GameObject& twin = b.create_child("Twin");
  b.create_child("Other");
  auto& rec = twin.add_component<Recorder>(&journal);

  EXPECT_EQ(engine.find("Twin"), &twin) << "find skips inactive objects";
  EXPECT_EQ(engine.find_any("Twin"), &hidden) << "find_any takes the first in tree order";
  EXPECT_EQ(engine.find("Nobody"), nullptr);
  EXPECT_EQ(b.child(0), &twin);
  EXPECT_EQ(b.child(1)->name(), "Other");
  // An index past the last child gives null rather than an error.
  EXPECT_EQ(b.child(2), nullptr);
  EXPECT_EQ(b.find_child("Other"), b.child(1));
  EXPECT_EQ(twin.get_component<Recorder>(), &rec);
  // A lookup by base type matches derived components too.
  EXPECT_EQ(twin.get_component<engine::Component>(), &rec);
  EXPECT_EQ(b.get_component<Recorder>(), nullptr);
  EXPECT_EQ(b.get_component_in_children<Recorder>(), &rec);
  EXPECT_EQ(engine.find_component<Recorder>(), &rec);

  twin.destroy();
  // The other Twin still exists but is inactive, so find has nothing left to return.
  EXPECT_EQ(engine.find("Twin"), nullptr) << "an object on its way out is not found";
}

// Holds Refs into its own template so cloning has something to remap.
class Linker : public engine::ComponentOf<Linker> {
 public:
  Ref<GameObject> target;
  Ref<Recorder> peer;
  Ref<GameObject> outside;
  std::string name_at_enable;

  // A clone starts with Refs that point into the template. remap swaps those for their
  // counterparts in the clone and returns others unchanged, so it can be applied to every Ref
  // without asking where it points. A Ref left out here would keep the clone tied to its template.
  void on_cloned(const engine::CloneMap& map) override {
    target = map.remap(target);
    peer = map.remap(peer);
    outside = map.remap(outside);
  }

 protected:
  // Keeps the name as it was at this moment, so a test can tell whether the clone was renamed
  // before or after being enabled.
  void on_enable() override { name_at_enable = game_object().name(); }
};

// A component with a second base in front of Component, as interfaces between subsystems are.
struct Listener {
  virtual ~Listener() = default;
  virtual int heard() const { return 7; }
};
// With Listener in front, the Component part does not sit at the start of the object. Going from a
// Component pointer to an Ear must adjust the address, and a plain reinterpretation would land on
// the wrong base.
class Ear : public Listener, public engine::ComponentOf<Ear> {
 public:
  Ref<Ear> self;
  // The Ref points at the component itself, so remapping has to cover components as well as
  // objects, with the address adjusted for the second base.
  void on_cloned(const engine::CloneMap& map) override { self = map.remap(self); }
};

TEST_F(ObjectTest, CloneCopiesSubtreeAndRemapsRefsIntoTemplate) {
  GameObject& board = engine.create_object("Board");
  GameObject& tpl = engine.create_object("Row");
  tpl.set_local_position({3, 4, 0});
  GameObject& label = tpl.create_child("Label");
  // Done before the Recorder is added, so neither the template's label nor its copy ever wakes and
  // the journal stays empty.
  label.set_active(false);
  auto& rec = label.add_component<Recorder>(&journal);
  auto& link = tpl.add_component<Linker>();
  link.target = Ref<GameObject>(label);
  link.peer = Ref<Recorder>(rec);
  // The board is outside the copied subtree, even though it becomes the clone's parent.
  link.outside = Ref<GameObject>(board);
  auto& ear = tpl.add_component<Ear>();
  ear.self = Ref<Ear>(ear);

  GameObject& clone = engine.instantiate(tpl, &board);

  EXPECT_EQ(clone.name(), "Row(Clone)");
  ASSERT_EQ(clone.child_count(), 1u);
  GameObject& clone_label = *clone.child(0);
  EXPECT_EQ(clone_label.name(), "Label") << "children keep their names";
  EXPECT_FALSE(clone_label.active_self());
  EXPECT_EQ(clone.parent(), &board);
  // The board stands at the origin with unit scale, so the copied local position is also the world
  // position.
  EXPECT_EQ(clone.position(), (Vec3{3, 4, 0}));

  auto* clink = clone.get_component<Linker>();
  ASSERT_NE(clink, nullptr);
  EXPECT_NE(clink, &link);
  EXPECT_EQ(clink->name_at_enable, "Row(Clone)") << "on_enable runs with the clone's name";
  EXPECT_EQ(clink->target.get(), &clone_label);
  EXPECT_EQ(clink->peer.get(), clone_label.get_component<Recorder>());
  EXPECT_EQ(clink->outside.get(), &board) << "a Ref outside the template stays as it was";

  auto* cear = clone.get_component<Ear>();
  ASSERT_NE(cear, nullptr);
  EXPECT_EQ(cear->self.get(), cear);
  // A virtual call through the remapped Ref would go astray if the pointer had been converted
  // without the base offset.
  EXPECT_EQ(cear->self->heard(), 7);

  EXPECT_TRUE(journal.empty()) << "the inactive child's component is not woken";
}

TEST_F(ObjectTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& parent = engine.create_object("Hand");
  GameObject& card = parent.create_child("Card");
  card.add_component<Recorder>(&journal);
  Ref<GameObject> card_ref(card);
  parent.destroy();
  EXPECT_TRUE(card_ref) << "still there until the end of the frame";
  // Destroying the parent marks its descendants at once, although they are removed only later.
  EXPECT_TRUE(card.is_destroying());
  run_frames(1);
  EXPECT_FALSE(card_ref);
  // Exactly one: being destroyed as part of the parent must not send the call twice.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Card:on_destroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Card:update"), 0);
}

TEST_F(ObjectTest, WorldPositionFollowsParentScale) {
  GameObject& table = engine.create_object("Table");
  table.set_local_position({10, 0, 0});
  table.set_local_scale({2, 2, 1});
  GameObject& slot = table.create_child("Slot");
  slot.set_local_position({1, 1, 0});
  slot.set_local_scale({0.5f, 0.5f, 1});
  GameObject& card = slot.create_child("Card");
  card.set_local_position({2, 0, 0});

  // Parent position plus scaled local position: 10 + 1 * 2 = 12 and 0 + 1 * 2 = 2.
  EXPECT_EQ(slot.position(), (Vec3{12, 2, 0}));
  // The slot's total scale is 2 * 0.5 = 1, so the card's offset of 2 counts in full: 12 + 2 = 14.
  EXPECT_EQ(card.position(), (Vec3{14, 2, 0}));
  EXPECT_EQ(card.lossy_scale(), (Vec3{1, 1, 1}));

  card.set_position({10, 0, 0});
  // Setting a world position solves for the local one: (10 - 12) / 1 = -2 and (0 - 2) / 1 = -2.
  EXPECT_EQ(card.local_position(), (Vec3{-2, -2, 0}));
}

TEST_F(ObjectTest, ReparentKeepsWorldPositionOnRequest) {
  GameObject& from = engine.create_object("From");
  from.set_local_position({10, 0, 0});
  from.set_local_scale({2, 2, 1});
  GameObject& to = engine.create_object("To");
  to.set_local_position({-5, 0, 0});
  GameObject& card = from.create_child("Card");
  card.set_local_position({1, 1, 0});

  // By default the world placement is kept and the local values are recomputed. The card was at 10
  // + 1 * 2 = 12, so under a parent at -5 its local x becomes 17. The old parent's scale of 2
  // moves into the card's own scale.
  card.set_parent(&to);
  EXPECT_EQ(card.parent(), &to);
  EXPECT_EQ(to.child(0), &card);
  EXPECT_EQ(from.child_count(), 0u);
  EXPECT_EQ(card.position(), (Vec3{12, 2, 0}));
  EXPECT_EQ(card.local_position(), (Vec3{17, 2, 0}));
  EXPECT_EQ(card.lossy_scale(), (Vec3{2, 2, 1}));

  // With false the local values stay and the world position moves instead: 10 + 17 * 2 = 44 and 2
  // * 2 = 4.
  card.set_parent(&from, false);
  EXPECT_EQ(card.local_position(), (Vec3{17, 2, 0}));
  EXPECT_EQ(card.position(), (Vec3{44, 4, 0}));
}

TEST_F(ObjectTest, ReparentUnderInactiveParentDisables) {
  GameObject& shelf = engine.create_object("Shelf");
  shelf.set_active(false);
  GameObject& card = engine.create_object("Card");
  card.add_component<Recorder>(&journal);
  card.set_parent(&shelf);
  EXPECT_FALSE(card.active_in_hierarchy());
  // A null parent makes the card a root again. No frame runs in this test, so both switches send
  // their calls at once.
  card.set_parent(nullptr);
  EXPECT_TRUE(card.active_in_hierarchy());
  EXPECT_EQ(journal, (Journal{"Card:awake", "Card:on_enable", "Card:on_disable",
                              "Card:on_enable"}));
}

// A failing callback costs one log line, never the frame.
class Thrower : public engine::ComponentOf<Thrower> {
 protected:
  void update() override { throw std::runtime_error("bad card"); }
  // An int instead of a std::exception, to cover the handler that has no message to print.
  void on_destroy() override { throw 42; }
};

TEST_F(ObjectTest, FailingCallbacksAreLoggedAndTheFrameGoesOn) {
  engine::log::Capture capture;
  GameObject& bad = engine.create_object("Bad");
  bad.add_component<Thrower>();
  // Created after Bad and so updated after it: its update shows that the pass went on past the
  // exception.
  GameObject& good = engine.create_object("Good");
  good.add_component<Recorder>(&journal);
  run_frames(1);
  EXPECT_TRUE(capture.contains("bad card"));
  EXPECT_EQ(journal.back(), "Good:update");
  bad.get_component<Thrower>()->destroy();
  EXPECT_NO_THROW(run_frames(1));
  EXPECT_TRUE(capture.contains("on_destroy failed"));
}

}  // namespace
