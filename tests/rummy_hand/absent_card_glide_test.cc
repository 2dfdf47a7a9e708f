// A glide back asked for a card that is gone (destroyed while its reply was on the way) leaves
// the hand exactly as it is: no re-layout, no card shown again.

#include <gtest/gtest.h>

#include "fake_table_link.h"

namespace rummy_hand::testing {
namespace {

class AbsentCardGlide : public TableTest {};

TEST_P(AbsentCardGlide, LeavesTheHandAsItIs) {
  start_game();
  draw("rpk");
  engine::GameObject& card = hand_card("bl6");
  card.set_active(false);
  card.set_position({4, 4, 0});
  engine::GameObject& gone = hand_card("rpk");
  const CardRef absent(&gone);
  gone.destroy();
  run_frames(1);
  ASSERT_FALSE(absent);

  table().start_step(gm().MoveCardBack(absent, {0, 0, 0}, 0.5));
  run_for(0.6);
  EXPECT_FALSE(card.active_self());
  EXPECT_EQ(card.position(), (engine::Vec3{4, 4, 0}));
}

INSTANTIATE_TEST_SUITE_P(AllVariants, AbsentCardGlide, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

}  // namespace
}  // namespace rummy_hand::testing
