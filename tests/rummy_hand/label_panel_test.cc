// The group label panels: their size and place under the group, their look, the start-up
// hiding, and how they behave while a card is held or when their group empties.

#include <gtest/gtest.h>

#include "engine/ui_graphics.h"
#include "hand_fixture.h"

namespace rummy_hand::testing {
namespace {

// rp run of four, a single bl card, an invalid rs pair, the bp set... (wild rank 1: no jokers).
const std::vector<std::string> kHand = {"rp2", "rp3", "rp4", "rp5", "bl9", "rs2",  "rsk",
                                        "bp6", "bp7", "bp8", "bpj", "bpq", "bpk"};

class LabelPanels : public HandFixtureByVariant {
 protected:
  engine::GameObject& panel_object(int k) { return *gm().textcavas[static_cast<std::size_t>(k)]; }
  const engine::Sprite* background(int k) {
    const auto* image = panel_object(k).get_component<engine::Image>();
    return image && image->sprite() ? &*image->sprite() : nullptr;
  }
};

TEST_P(LabelPanels, SpanTheirGroupAtAFixedHeightAboveTheCards) {
  deal(kHand, "rsa");
  ASSERT_TRUE(gm().canplay);
  run_frames(1);
  struct Case {
    int group;
    float width;  // one card: a card's width; overlapping cards: half a card per extra card
  };
  for (const Case& c : {Case{0, 2.5f}, Case{1, 1.0f}, Case{2, 1.5f}, Case{3, 3.5f}}) {
    SCOPED_TRACE(c.group);
    const CardList& cards = *gm().group(c.group);
    engine::GameObject& p = panel_object(c.group);
    ASSERT_TRUE(p.active_self());
    EXPECT_EQ(panel(c.group)->cards, gm().group(c.group));
    EXPECT_NEAR(p.size().x, c.width, 1e-5f);
    EXPECT_FLOAT_EQ(p.size().y, LabelPanel::kPanelHeight);
    const float centre = (cards.front()->position().x + cards.back()->position().x) / 2;
    EXPECT_NEAR(p.position().x, centre, 1e-5f);
    EXPECT_NEAR(p.anchored_position().x, centre, 1e-5f);
    EXPECT_FLOAT_EQ(p.position().y, -2.78f);
    EXPECT_EQ(p.get_component<engine::Canvas>()->sorting_order(), 350);
  }
  EXPECT_FALSE(panel_object(4).active_self());
  EXPECT_FALSE(panel_object(5).active_self());
}

TEST_P(LabelPanels, SwitchBetweenRedAndGreenAndFreezeWhileACardIsHeld) {
  deal(kHand, "rsa");
  run_frames(1);
  LabelPanel& run = *panel(0);
  ASSERT_TRUE(run.active) << "rp2..rp5 is a pure run";
  EXPECT_EQ(background(0)->name, "panel_green");
  EXPECT_EQ(background(2)->name, "panel_red");

  // Hold the last card of the run: the panels keep their look and place.
  const engine::Vec3 at = gm().spawnedCards[3]->position();
  const float width_before = panel_object(0).size().x;
  press(at);
  run_frames(1);
  ASSERT_TRUE(gm().isDragging);
  run.active = false;
  move(at + engine::Vec3{0, 3, 0});
  run_frames(2);
  EXPECT_EQ(background(0)->name, "panel_green");
  EXPECT_FLOAT_EQ(panel_object(0).size().x, width_before);

  // Let go over nothing: the next frame follows the group again.
  release(at + engine::Vec3{0, 3, 0});
  run_frames(1);
  EXPECT_FALSE(gm().isDragging);
  run.active = false;  // the meld check of a later move would write it
  run_frames(1);
  EXPECT_EQ(background(0)->name, "panel_red");
}

TEST_P(LabelPanels, AGroupThatEmptiesHidesItsPanelInsteadOfMeasuringNothing) {
  deal(kHand, "rsa");
  run_frames(1);
  ASSERT_TRUE(panel_object(1).active_self());
  // The single bl card leaves the hand without a label refresh yet.
  gm().list2.front()->destroy();
  gm().list2.clear();
  run_frames(2);
  EXPECT_FALSE(panel_object(1).active_self());
  EXPECT_TRUE(panel_object(0).active_self());
}

TEST_P(LabelPanels, MadeBeforeGamestartTheyShowBackgroundAndTextAfterTwoAndAHalfSeconds) {
  objects().manager_object->set_active(true);
  gm().stop_all_steps();  // no deal, and `gamestart` stays false
  deal_groups({{"rp2", "rp3", "rp4"}});
  gm().canvastext();
  run_frames(1);  // the panel starts
  engine::GameObject& p = panel_object(0);
  auto* image = p.get_component<engine::Image>();
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(p.child(0)->active_self());
  // A label refresh meanwhile hides and shows the panel; the background still comes back.
  gm().canvastext();
  run_for(2.4);
  EXPECT_FALSE(image->enabled());
  run_for(0.1);
  EXPECT_TRUE(image->enabled());
  EXPECT_TRUE(p.child(0)->active_self());

  // With `gamestart` set, a panel shows at once.
  gm().gamestart = true;
  deal_groups({{"rp2", "rp3", "rp4"}, {"bl5"}});
  gm().canvastext();
  run_frames(1);
  EXPECT_TRUE(panel_object(1).get_component<engine::Image>()->enabled());
  EXPECT_TRUE(panel_object(1).child(0)->active_self());
}

INSTANTIATE_TEST_SUITE_P(AllVariants, LabelPanels, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

}  // namespace
}  // namespace rummy_hand::testing
