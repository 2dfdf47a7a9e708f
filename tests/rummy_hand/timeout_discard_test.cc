// The time-out discard: the turn ended with 14 cards, and the seat turn timer discards the
// drawn card locally (the server makes that discard itself). With a card on the finish desk the
// timer first returns it; with the drawn card in the player's hand the card just vanishes.

#include <gtest/gtest.h>

#include "fake_table_link.h"

namespace rummy_hand::testing {
namespace {

class TimeoutDiscard : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    start_game();
    draw("rpk");
    table().calls.clear();
  }
  // The seat turn timer's frame after the player's turn ended with 14 cards.
  void turn_timer_runs_out() {
    if (gm().finishdeskcard) {
      gm().finishno();
      run_frames(1);
    }
    gm().AutoDiscardCard(gm().drawnard);
  }
  std::vector<engine::Vec3> positions() {
    std::vector<engine::Vec3> out;
    for (const CardRef& c : gm().spawnedCards) out.push_back(c->position());
    return out;
  }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (int k = 0; k < 6; ++k) out.push_back(label(k));
    return out;
  }
};

TEST_P(TimeoutDiscard, TheDrawnCardGoesWithoutAWordToTheServer) {
  engine::Ref<engine::GameObject> drawn = gm().drawnard;
  turn_timer_runs_out();
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(drawn->position(), position_of("Discard_Area"));
  EXPECT_FALSE(drawn->active_self());
  run_frames(1);
  EXPECT_FALSE(drawn);
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  EXPECT_EQ(gm().numoflist, 4);
  expect_laid_out();
  EXPECT_FALSE(shown(glows().discardglow));
  EXPECT_FALSE(shown(glows().finishdeskglow));
  EXPECT_FALSE(collider_on("placeholderCard"));
  run_for(2.5);
  EXPECT_TRUE(collider_on("placeholderCard"));
}

TEST_P(TimeoutDiscard, AFinishCardComesBackFirst) {
  lay_on_desk("bl6");
  engine::GameObject& finish = hand_card("bl6");
  engine::Ref<engine::GameObject> drawn = gm().drawnard;
  turn_timer_runs_out();
  run_for(0.6);
  EXPECT_FALSE(drawn);
  EXPECT_FALSE(gm().finished);
  EXPECT_FALSE(gm().finishdeskcard);
  EXPECT_EQ(in_hand("bl6"), &finish);
  EXPECT_EQ(groups()[1], (std::vector<std::string>{"bl5", "bl6", "bl7"}));
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  expect_laid_out();
  EXPECT_TRUE(calls().empty());

  // The timer's delayed discard then finds no drawn card.
  gm().AutoDiscardCard(gm().drawnard);
  EXPECT_EQ(popups(), std::vector<std::string>{"RES_Check + Dicard card is empty"});
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
}

TEST_P(TimeoutDiscard, AHeldDrawnCardVanishesAndTheRestStaysAsItIs) {
  // The drawn card alone in the middle of five groups, selected, and in the player's hand.
  regroup({{"rp2", "rp3", "rp4"},
           {"rpk"},
           {"bl5", "bl6", "bl7"},
           {"rs9", "rs10", "rsj"},
           {"bp2", "bp3", "bp4", "bp5"}});
  tap(touch("rpk"));
  ASSERT_EQ(gm().uplist.size(), 1u);
  press(touch("rpk"));
  run_frames(1);
  ASSERT_TRUE(gm().isDragging);
  engine::Ref<engine::GameObject> drawn = gm().drawnard;
  CardList others;
  for (const CardRef& c : gm().spawnedCards)
    if (c != drawn) others.push_back(c);
  std::vector<engine::Vec3> before;
  for (const CardRef& c : others) before.push_back(c->position());
  const std::vector<std::string> labels_before = {label(0), label(2), label(3), label(4)};

  turn_timer_runs_out();
  EXPECT_FALSE(gm().isDragging);
  EXPECT_FALSE(gm().draggedCard);
  EXPECT_TRUE(gm().uplist.empty()) << "it leaves the selection too";
  EXPECT_TRUE(collider_on("placeholderCard")) << "no deck block for a held card";
  run_frames(1);
  EXPECT_FALSE(drawn);
  EXPECT_EQ(identities(gm().spawnedCards), identities(others));
  std::vector<engine::Vec3> after;
  for (const CardRef& c : others) after.push_back(c->position());
  EXPECT_EQ(after, before) << "no re-layout";
  EXPECT_EQ((std::vector<std::string>{label(0), label(1), label(2), label(3)}), labels_before)
      << "each group keeps its label";
  release(touch("rp2"));
  run_frames(1);

  // The next change of the hand still keeps the hand the groups in order.
  draw("bpk");
  expect_laid_out();
  EXPECT_EQ(groups()[4], std::vector<std::string>{"bpk"});
}

// The drawn card was last held but has been let go and is back in the hand: it is discarded
// like any other, with the re-layout and the deck block.
TEST_P(TimeoutDiscard, ADrawnCardNoLongerHeldGoesToThePile) {
  struct Case {
    const char* what;
    bool via_desk;  // else a discard the server refuses
  };
  const Case cases[] = {{"laid on the desk, then No", true}, {"discarded and refused", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.via_desk) {
      lay_on_desk("rpk");
      gm().finishno();
    } else {
      drag(touch("rpk"), position_of("Discard_Area"));
      table().reply_drop_card(406, "Invalid card");
    }
    run_for(0.6);
    ASSERT_FALSE(gm().isDragging);
    engine::Ref<engine::GameObject> drawn = gm().drawnard;
    ASSERT_TRUE(drawn);
    gm().AutoDiscardCard(drawn);
    EXPECT_EQ(drawn->position(), position_of("Discard_Area"));
    EXPECT_FALSE(collider_on("placeholderCard"));
    run_frames(1);
    EXPECT_FALSE(drawn);
    EXPECT_EQ(gm().spawnedCards.size(), 13u);
    expect_laid_out();
    run_for(3.1);
    draw("rpk");
  }
}

TEST_P(TimeoutDiscard, AfterAHeldDrawnCardARegroupKeepsTheHandInOrder) {
  regroup({{"rp2", "rp3", "rp4"},
           {"rpk"},
           {"bl5", "bl6", "bl7"},
           {"rs9", "rs10", "rsj"},
           {"bp2", "bp3", "bp4", "bp5"}});
  press(touch("rpk"));
  run_frames(1);
  const engine::Vec3 held_at = touch("rpk");
  turn_timer_runs_out();
  release(held_at);
  run_frames(2);
  tap(touch("bl6"));
  gm().clickedgroupbutton();
  run_frames(1);
  expect_laid_out();
  EXPECT_EQ(groups()[4], std::vector<std::string>{"bl6"});
}

TEST_P(TimeoutDiscard, DealsRemovesTheNewGroupTargetOfAnotherHeldCard) {
  press(touch("bl6"));
  run_frames(1);
  ASSERT_NE(engine.find("New_Group"), nullptr);
  turn_timer_runs_out();
  run_frames(1);
  if (GetParam() == RummyVariant::kDeals) {
    EXPECT_EQ(engine.find("New_Group"), nullptr);
    EXPECT_FALSE(gm().newgroup);
  } else {
    EXPECT_NE(engine.find("New_Group"), nullptr);
  }
  EXPECT_EQ(in_hand("rpk"), nullptr);
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
}

// The turn runs out while a "drop-card" awaits its reply. The seat timer looks at the hand
// every frame; whatever the server answers, the round goes on with 13 cards, never 12.
struct AwaitedDiscard {
  const char* discarded;
  int code;
  const char* gone;  // the card out of the hand at the end
  const char* kept;  // a card still in it
};

class TimeoutDuringAwaitedDiscard : public TimeoutDiscard {
 protected:
  void run_case(const AwaitedDiscard& c) {
    std::size_t fewest = gm().spawnedCards.size();
    auto seat_timer_frames = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        if (gm().spawnedCards.size() == 14) turn_timer_runs_out();
        run_frames(1);
        fewest = std::min(fewest, gm().spawnedCards.size());
      }
    };
    drag(touch(c.discarded), position_of("Discard_Area"));
    ASSERT_EQ(calls(), std::vector<std::string>{"drop-card " + upper_case(c.discarded)});
    seat_timer_frames(3);
    EXPECT_EQ(gm().spawnedCards.size(), 14u) << "the time-out discard waits for the reply";
    table().reply_drop_card(c.code, "Invalid card");
    seat_timer_frames(60);
    EXPECT_EQ(fewest, 13u);
    EXPECT_EQ(gm().spawnedCards.size(), 13u);
    EXPECT_EQ(in_hand(c.gone), nullptr);
    EXPECT_NE(in_hand(c.kept), nullptr);
    expect_laid_out();
    EXPECT_EQ(calls().size(), 1u) << "the time-out sends nothing";
    // The next turn draws as usual.
    draw("bpk");
    EXPECT_EQ(gm().spawnedCards.size(), 14u);
  }
};

TEST_P(TimeoutDuringAwaitedDiscard, AcceptedHandCard) { run_case({"bl6", 200, "bl6", "rpk"}); }
TEST_P(TimeoutDuringAwaitedDiscard, RefusedHandCard) { run_case({"bl6", 406, "rpk", "bl6"}); }
TEST_P(TimeoutDuringAwaitedDiscard, AcceptedDrawnCard) { run_case({"rpk", 200, "rpk", "bl6"}); }
TEST_P(TimeoutDuringAwaitedDiscard, RefusedDrawnCard) { run_case({"rpk", 406, "rpk", "bl6"}); }

INSTANTIATE_TEST_SUITE_P(AllVariants, TimeoutDuringAwaitedDiscard,
                         ::testing::ValuesIn(kAllVariants), variant_test_name);

INSTANTIATE_TEST_SUITE_P(AllVariants, TimeoutDiscard, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

}  // namespace
}  // namespace rummy_hand::testing
