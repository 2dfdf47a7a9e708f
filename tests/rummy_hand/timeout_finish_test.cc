// The turn runs out after Yes, while the finish card is still with the server: the server's
// answer decides. The finish card stays where it is and the time-out discard waits; an accepted
// card leaves the hand and nothing more goes, a refused one comes back and the drawn card then
// goes as the time-out's discard. The hand never drops below 13 cards.

#include <gtest/gtest.h>

#include <algorithm>

#include "fake_table_link.h"

namespace rummy_hand::testing {
namespace {

struct FinishCase {
  int code;
  const char* gone;  // out of the hand at the end
  const char* kept;  // still in it
};

class TimeoutAfterYes : public TableTest {
 protected:
  // The seat turn timer's frame off turn with 14 cards in hand.
  void timer_frame() {
    if (gm().spawnedCards.size() == 14) {
      if (gm().finishdeskcard) gm().finishno();
      gm().AutoDiscardCard(gm().drawnard);
    }
    run_frames(1);
    fewest_ = std::min(fewest_, gm().spawnedCards.size());
  }

  void run_case(const FinishCase& c) {
    start_game();
    draw("rpk");
    table().calls.clear();
    lay_on_desk("bl6");
    gm().Finishyes();
    ASSERT_EQ(calls(), std::vector<std::string>{"drop-card BL6"});

    for (int i = 0; i < 30; ++i) timer_frame();
    EXPECT_TRUE(gm().finishdeskcard) << "the finish card waits on the desk for its answer";
    EXPECT_TRUE(gm().isdeclared);
    EXPECT_NE(in_hand("rpk"), nullptr) << "the drawn card waits too";

    table().reply_drop_card(c.code, "Invalid declare");
    for (int i = 0; i < 60; ++i) timer_frame();
    EXPECT_EQ(fewest_, 13u);
    EXPECT_EQ(gm().spawnedCards.size(), 13u);
    EXPECT_EQ(in_hand(c.gone), nullptr);
    EXPECT_NE(in_hand(c.kept), nullptr);
    if (c.code != 200) {
      EXPECT_FALSE(gm().finishdeskcard);
    }
  }

 private:
  std::size_t fewest_ = 14;
};

TEST_P(TimeoutAfterYes, AcceptedFinishCard) { run_case({200, "bl6", "rpk"}); }
TEST_P(TimeoutAfterYes, RefusedFinishCard) { run_case({406, "rpk", "bl6"}); }

INSTANTIATE_TEST_SUITE_P(AllVariants, TimeoutAfterYes, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

}  // namespace
}  // namespace rummy_hand::testing
