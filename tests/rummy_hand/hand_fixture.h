#pragma once
// A hand at a table, for tests: the hand objects of build_hand_objects() (the manager on an
// inactive "GameManager", 54 deck templates, 14 slots, label panel and badge templates, ticks)
// plus a RecordingTableLink on "TableConnection", wired as the manager's connection.
//
//   class MyTest : public rummy_hand::testing::HandFixture {};
//   TEST_F(MyTest, Something) {
//     deal_groups({{"rpa", "rp2", "rp3"}, {"bl7", "rs7", "bp7"}});
//     show_wild_card("rs5");
//     gm().canvastext();
//     gm().CheckAfterEveryMove();
//     EXPECT_EQ(label(0), "Pure Sequence (0)");
//   }
//
// A whole deal on the manual clock, and touches through the scene's camera:
//
//   deal({"rpa", "rp2", ...}, "rs5");       // runs frames until play starts
//   drag(touch_point(12), touch_point(0));  // press, move, release: a frame each
//
// For all three variants, derive from HandFixtureByVariant and use TEST_P with
// ::testing::ValuesIn(kAllVariants).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/input.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_graphics.h"
#include "recording_table_link.h"
#include "rummy_hand/card.h"
#include "rummy_hand/hand_scene.h"
#include "rummy_hand/label_panel.h"
#include "support/engine_fixture.h"

namespace rummy_hand::testing {

inline constexpr std::array<RummyVariant, 3> kAllVariants{RummyVariant::kPoint, RummyVariant::kPool,
                                                          RummyVariant::kDeals};

inline std::string variant_name(RummyVariant v) {
  switch (v) {
    case RummyVariant::kPool:
      return "Pool";
    case RummyVariant::kDeals:
      return "Deals";
    case RummyVariant::kPoint:
      break;
  }
  return "Point";
}

inline std::string variant_test_name(const ::testing::TestParamInfo<RummyVariant>& param) {
  return variant_name(param.param);
}

class HandFixture : public testing_support::EngineTest {
 protected:
  virtual RummyVariant variant() const { return RummyVariant::kPoint; }

  void SetUp() override {
    objects_ = build_hand_objects(engine.scene_root(), variant());
    link_ = engine.create_object("TableConnection").add_component<RecordingTableLink>();
    gm().table_link() = link_;
  }

  HandManager& gm() { return *objects_.manager; }
  RecordingTableLink& link() { return *link_; }
  const HandObjects& objects() const { return objects_; }

  // The first deck template with this object name, or nullptr.
  engine::GameObject* deck_template(const std::string& name) {
    for (const CardRef& t : gm().deck)
      if (t && t->name() == name) return t.get();
    return nullptr;
  }

  // A hand card as the deal makes it: a clone of the template, named like it, at the deck.
  // A name without a template (a malformed one) gets an object of its own with the same parts.
  engine::GameObject& card(const std::string& name) {
    if (engine::GameObject* t = deck_template(name)) {
      engine::GameObject& c = engine.instantiate(*t);
      c.set_name(t->name());
      if (gm().spawnPoint) c.set_position(gm().spawnPoint->position());
      return c;
    }
    engine::GameObject& c = engine.create_object(name);
    c.add_component<engine::SpriteRenderer>();
    c.add_component<engine::BoxCollider2D>();
    c.add_component<Card>();
    c.add_component<ActiveCard>();
    return c;
  }

  CardList cards(const std::vector<std::string>& names) {
    CardList out;
    for (const std::string& n : names) out.emplace_back(&card(n));
    return out;
  }

  // Puts new cards into the groups, in order (at most six), and makes spawnedCards their
  // concatenation, as after a layout.
  void deal_groups(const std::vector<std::vector<std::string>>& groups) {
    for (int k = 0; k < 6; ++k) gm().group(k)->clear();
    gm().spawnedCards.clear();
    for (std::size_t k = 0; k < groups.size() && k < 6; ++k) {
      for (const CardRef& c : cards(groups[k])) {
        gm().group(static_cast<int>(k))->push_back(c);
        gm().spawnedCards.push_back(c);
      }
    }
  }

  // The wild card as the deal leaves it beside the deck: a clone named like its template,
  // under the wild-card place, untouchable. `wildcardrank` is left for the rules to refresh.
  engine::GameObject& show_wild_card(const std::string& name) {
    engine::GameObject& w = card(name);
    w.set_parent(gm().wildcardlocation.get());
    if (auto* c = w.get_component<Card>()) c->set_enabled(false);
    if (auto* c = w.get_component<ActiveCard>()) c->set_enabled(false);
    if (auto* c = w.get_component<engine::BoxCollider2D>()) c->set_enabled(false);
    gm().wildcard = w;
    return w;
  }

  // Label text of group k's panel (k from 0), "<no panel>" without one.
  std::string label(int k) {
    engine::GameObject* panel = gm().label_panel_object(k);
    engine::GameObject* child = panel ? panel->child(0) : nullptr;
    auto* text = child ? child->get_component<engine::Text>() : nullptr;
    return text ? text->text() : "<no panel>";
  }
  // The variant's label panel component of group k's panel, or nullptr.
  LabelPanel* panel(int k) {
    engine::GameObject* p = gm().label_panel_object(k);
    return p ? gm().variant().label_panel_of(*p) : nullptr;
  }

  // --- a whole deal, as the table connection starts it ---
  // Gives the connection the dealt names and the wild card, switches the manager on and runs
  // frames until play starts (at most `seconds`).
  void deal(const std::vector<std::string>& names, const std::string& joker,
            double seconds = 8.0) {
    link().cardNames = names;
    link().joker = joker;
    objects().manager_object->set_active(true);
    run_until([this] { return gm().canplay; }, seconds);
  }
  // Runs frames until `done` holds or `seconds` have passed; returns whether it held.
  template <class Pred>
  bool run_until(Pred done, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * fps));
    for (int i = 0; i < frames && !done(); ++i) engine.frame(1.0 / fps);
    return done();
  }

  // --- the pointer, through the scene's camera ---
  engine::Vec2 screen_of(engine::Vec3 world) const {
    const engine::Vec3 s = objects().camera->world_to_screen(world);
    return {s.x, s.y};
  }
  void press(engine::Vec3 world) { engine.input().queue_mouse_down(screen_of(world)); }
  void move(engine::Vec3 world) { engine.input().queue_mouse_move(screen_of(world)); }
  void release(engine::Vec3 world) { engine.input().queue_mouse_up(screen_of(world)); }
  // A press on `from`, a frame, a move to `to` and a frame, the release at `to` and a frame.
  void drag(engine::Vec3 from, engine::Vec3 to) {
    press(from);
    run_frames(1);
    move(to);
    run_frames(1);
    release(to);
    run_frames(1);
  }
  // A press and a release on the same point, a frame each.
  void tap(engine::Vec3 at) { drag(at, at); }
  // Where a press hits hand card i alone: the visible left part of a covered card.
  engine::Vec3 touch_point(std::size_t i) {
    return gm().spawnedCards[i]->position() + engine::Vec3{-0.3f, 0, 0};
  }

  static std::vector<std::string> object_names(const CardList& list) {
    std::vector<std::string> out;
    for (const CardRef& c : list) out.push_back(c ? c->name() : "<gone>");
    return out;
  }
  static std::vector<std::string> identities(const CardList& list) {
    std::vector<std::string> out;
    for (const CardRef& c : list) {
      const Card* id = c ? c->get_component<Card>() : nullptr;
      out.push_back(id ? id->name : "<none>");
    }
    return out;
  }

 private:
  HandObjects objects_;
  engine::Ref<RecordingTableLink> link_;
};

class HandFixtureByVariant : public HandFixture,
                             public ::testing::WithParamInterface<RummyVariant> {
 protected:
  RummyVariant variant() const override { return GetParam(); }
};

}  // namespace rummy_hand::testing
