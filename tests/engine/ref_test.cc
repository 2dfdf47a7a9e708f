// Refs read as absent once their target is destroyed (after the end-of-frame flush) or its
// scene is replaced, whatever kind of Ref it is; persistent objects outlive scene loads.

#include "engine/ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;

class Base : public engine::ComponentOf<Base> {};
// Naming Base as the parent is what lets a Ref<Base> be made from a Ref<Derived> below.
class Derived : public engine::ComponentOf<Derived, Base> {
 public:
  int updates = 0;

 protected:
  void update() override { ++updates; }
};

// One kind of Ref to something inside `hand`, read through `alive`.
struct RefKind {
  const char* name;
  // Takes the object and returns a probe that tells whether the Ref still finds its target. Hiding
  // the Ref type behind a function lets one loop test all the kinds.
  std::function<std::function<bool()>(GameObject& hand)> make;
};

const std::vector<RefKind>& ref_kinds() {
  static const std::vector<RefKind> kinds = {
      {"Ref<GameObject>",
       [](GameObject& hand) {
         Ref<GameObject> r(hand);
         // The Ref is captured by value, so the probe owns a copy that outlives this local. Here
         // and in the entries below, a capture by reference would dangle once make returns.
         return std::function<bool()>([r] { return static_cast<bool>(r); });
       }},
      {"Ref<Component>",
       [](GameObject& hand) {
         Ref<Component> r(hand.get_component<Derived>());
         return std::function<bool()>([r] { return static_cast<bool>(r); });
       }},
      {"Ref<Derived>",
       [](GameObject& hand) {
         Ref<Derived> r(hand.get_component<Derived>());
         return std::function<bool()>([r] { return r.get() != nullptr; });
       }},
      {"Ref<Base> from Ref<Derived>",
       [](GameObject& hand) {
         // The converted Ref must go on following the same target, so the loss of the Derived has
         // to show through the Base view.
         Ref<Base> r = Ref<Derived>(hand.get_component<Derived>());
         return std::function<bool()>([r] { return static_cast<bool>(r); });
       }},
      {"Ref to a child",
       [](GameObject& hand) {
         Ref<GameObject> r(hand.child(0));
         // The name is read after the Ref tests as present; the && keeps an absent target from
         // being dereferenced.
         return std::function<bool()>([r] { return r && r->name() == "Card"; });
       }},
      {"Ref to a child's component",
       [](GameObject& hand) {
         Ref<Derived> r(hand.child(0)->get_component<Derived>());
         return std::function<bool()>([r] { return static_cast<bool>(r); });
       }},
  };
  return kinds;
}

class RefTest : public testing_support::EngineTest {
 protected:
  // Builds what the ref kinds rely on: a Derived on the object itself and a first child named Card
  // with its own Derived. It is static so that a scene builder without captures can call it.
  static void fill(GameObject& hand) {
    hand.add_component<Derived>();
    hand.create_child("Card").add_component<Derived>();
  }
};

TEST_F(RefTest, EveryKindReadsAbsentAfterDestroyFlush) {
  for (const auto& kind : ref_kinds()) {
    SCOPED_TRACE(kind.name);
    GameObject& hand = engine.create_object("Hand");
    fill(hand);
    auto alive = kind.make(hand);
    EXPECT_TRUE(alive());
    hand.destroy();
    EXPECT_TRUE(alive()) << "the flush comes at the end of the frame";
    run_frames(1);
    EXPECT_FALSE(alive());
  }
}

TEST_F(RefTest, EveryKindReadsAbsentAfterSceneLoad) {
  engine.register_scene("Table", [](engine::Engine& e, GameObject&) {
    fill(e.create_object("Hand"));
  });
  engine.register_scene("Lobby", [](engine::Engine&, GameObject&) {});
  for (const auto& kind : ref_kinds()) {
    SCOPED_TRACE(kind.name);
    engine.load_scene("Table");
    // A load takes effect at the end of a frame, so Hand cannot be found before one has run.
    run_frames(1);
    GameObject* hand = engine.find("Hand");
    ASSERT_NE(hand, nullptr);
    auto alive = kind.make(*hand);
    EXPECT_TRUE(alive());
    // Nobody destroys Hand here. Replacing the scene has to be enough, also for its child and
    // their components.
    engine.load_scene("Lobby");
    run_frames(1);
    EXPECT_FALSE(alive());
  }
}

TEST_F(RefTest, PersistentObjectsSurviveSceneLoads) {
  engine.register_scene("Lobby", [](engine::Engine& e, GameObject&) { e.create_object("Menu"); });
  engine.load_scene("Lobby");
  run_frames(1);
  // Created after the first load has finished, so the second load is the one it has to survive.
  GameObject& keeper = engine.create_object("Keeper");
  auto& counter = keeper.add_component<Derived>();
  GameObject& child = keeper.create_child("Child");
  engine.dont_destroy_on_load(child);  // keeps the whole root object
  Ref<GameObject> keeper_ref(keeper), child_ref(child);
  Ref<GameObject> menu_ref(engine.find("Menu"));

  // Loading the scene that is already active still tears it down and builds it anew.
  engine.load_scene("Lobby");
  run_frames(1);
  EXPECT_FALSE(menu_ref);
  EXPECT_TRUE(keeper_ref);
  EXPECT_TRUE(child_ref);
  // Comparing addresses shows that it is the same object and not a rebuilt one.
  EXPECT_EQ(engine.find("Keeper"), &keeper);
  // The new Menu has the old name, yet menu_ref stays absent: a Ref follows one object and does
  // not rebind by name.
  EXPECT_NE(engine.find("Menu"), nullptr);
  const int before = counter.updates;
  run_frames(3);
  EXPECT_EQ(counter.updates, before + 3) << "a persistent component keeps updating";
}

TEST_F(RefTest, DestroyingOnlyTheComponentLeavesTheObject) {
  GameObject& hand = engine.create_object("Hand");
  Ref<Component> comp(hand.add_component<Derived>());
  Ref<GameObject> obj(hand);
  comp->destroy();
  // A component destroyed on its own follows the same rule as an object: it stays readable until
  // the flush at the end of the frame.
  EXPECT_TRUE(comp);
  run_frames(1);
  EXPECT_FALSE(comp);
  EXPECT_TRUE(obj);
  EXPECT_EQ(hand.get_component<Derived>(), nullptr);
}

}  // namespace
