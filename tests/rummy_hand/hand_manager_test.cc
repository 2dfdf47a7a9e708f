// The hand manager's variants and life cycle.

#include <gtest/gtest.h>

#include "hand_fixture.h"

namespace rummy_hand::testing {
namespace {

// Follows the manager from its inactive start through enable, disable and a second enable, for all
// three variants. Enabling shows the holders, records the slot homes and starts a timed step that
// raises gamestart after 2.5 s; disabling stops that step. The tests switch the manager object
// themselves and advance the manual clock in between.
class HandManagerLife : public HandFixtureByVariant {};

TEST_P(HandManagerLife, VariantNamesItsConnectionFieldAndPanelClass) {
  HandManager& m = gm();
  // The casts below are to references, so a manager of the wrong class throws and fails the test
  // instead of giving null.
  engine::GameObject& panel_object = *gm().textovercardcanvas;
  switch (GetParam()) {
    case RummyVariant::kPoint:
      EXPECT_EQ(dynamic_cast<GameManager&>(m).cachetmanager.get(), &link());
      EXPECT_NE(panel_object.get_component<PanelPositioner>(), nullptr);
      break;
    case RummyVariant::kPool:
      EXPECT_EQ(dynamic_cast<GameManager_Pool&>(m).poolrummymanager.get(), &link());
      EXPECT_NE(panel_object.get_component<PoolPositioner>(), nullptr);
      break;
    case RummyVariant::kDeals:
      EXPECT_EQ(dynamic_cast<GameManager_Deal&>(m).dealrummymanager.get(), &link());
      EXPECT_NE(panel_object.get_component<Deal_positioner>(), nullptr);
      break;
  }
  EXPECT_NE(m.variant().label_panel_of(panel_object), nullptr);
  EXPECT_EQ(objects().manager_object->name(), "GameManager");
  EXPECT_FALSE(objects().manager_object->active_self());
}

TEST_P(HandManagerLife, EnableShowsTheHoldersAndHoldsGamestartBackForTwoAndAHalfSeconds) {
  // The holders are hidden and gamestart is raised beforehand, so the checks below can pass only
  // if enabling changes them.
  for (CardRef* h : {&gm().placeholder, &gm().discardholder, &gm().finishholder})
    (*h)->set_active(false);
  gm().gamestart = true;
  objects().manager_object->set_active(true);
  EXPECT_TRUE(gm().placeholder->active_self());
  EXPECT_TRUE(gm().discardholder->active_self());
  EXPECT_TRUE(gm().finishholder->active_self());
  EXPECT_FALSE(gm().gamestart);
  run_for(2.4);
  EXPECT_FALSE(gm().gamestart);
  run_for(0.1);
  EXPECT_TRUE(gm().gamestart);
}

TEST_P(HandManagerLife, SecondEnableKeepsTheFirstSlotHomes) {
  objects().manager_object->set_active(true);
  const std::vector<engine::Vec3> first = gm().initializedcardPositions;
  ASSERT_EQ(first.size(), static_cast<std::size_t>(kSlotCount));
  EXPECT_EQ(first[3], gm().cardPositions[3]->position());

  objects().manager_object->set_active(false);
  // Shifting the slots by 2 makes a second recording visible: homes taken again here would differ
  // from the first ones.
  for (const CardRef& slot : gm().cardPositions)
    slot->set_position(slot->position() + engine::Vec3{2, 0, 0});
  objects().manager_object->set_active(true);
  EXPECT_EQ(gm().initializedcardPositions, first);
}

TEST_P(HandManagerLife, ResetOfANewGameLeavesGamestartToTheNextEnable) {
  objects().manager_object->set_active(true);
  run_for(1.0);
  // Switched off before the 2.5 s: the step stops and the next game's enable starts afresh.
  objects().manager_object->set_active(false);
  // With the first second this is 4 s in all, well past 2.5 s, so a step that survived the
  // switch-off would have raised gamestart.
  run_for(3.0);
  EXPECT_FALSE(gm().gamestart);
  objects().manager_object->set_active(true);
  run_for(2.5);
  EXPECT_TRUE(gm().gamestart);
}

INSTANTIATE_TEST_SUITE_P(AllVariants, HandManagerLife, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

}  // namespace
}  // namespace rummy_hand::testing
