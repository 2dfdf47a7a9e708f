// The seat turn timers of a table scene: the clock of the seat on turn, the card back that
// flies from an opponent's seat when its turn ends, the help glows of the player's turn, and
// the local time-out discard when the player's turn ends with 14 cards.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "rummy_hand/scene_object_ops.h"
#include "rummy_table/chaal_slider.h"
#include "table_fixture.h"

namespace rummy_table::testing {
namespace {

using rummy_hand::RummyVariant;

class TurnTimer : public TableFixture, public ::testing::WithParamInterface<RummyVariant> {
 protected:
  void SetUp() override {
    open_table(GetParam());
    seat();
    own().id = "77";
    opponent().id = "88";
    // Filled seats show their occupied view, where the clock lives.
    for (std::size_t seat = 0; seat < 3; ++seat)
      table().profiles.at(seat)->child(0)->set_active(true);
  }

  ChaalSlider& timer(std::size_t seat) {
    return *table().profiles.at(seat)->get_component<ChaalSlider>();
  }
  ChaalSlider& own() { return timer(0); }
  ChaalSlider& opponent() { return timer(1); }

  // `seat` holds the turn for a few frames with `seconds` on the clock, then loses it.
  void turn(ChaalSlider& seat, int seconds = 20) {
    seat.ischaal = true;
    table().chaaltimer = seconds;
    run_frames(3);
    seat.ischaal = false;
  }

  // The card backs in flight from `seat`.
  static std::size_t flights(ChaalSlider& seat) {
    std::size_t n = 0;
    const engine::GameObject& o = seat.game_object();
    for (std::size_t i = 0; i < o.child_count(); ++i)
      n += o.child(i)->name().starts_with("TurnBackCard") && !o.child(i)->is_destroying();
    return n;
  }

  static bool shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->active_in_hierarchy();
  }
  template <class T>
  static bool shown(const engine::Ref<T>& c) {
    return c && c->game_object().active_in_hierarchy();
  }

  // Lays hand card `name` on the finish desk as a drop there leaves it: the dialogue waiting.
  void on_desk(const std::string& name) {
    engine::GameObject* card = in_hand(name);
    ASSERT_NE(card, nullptr) << name;
    gm().finishdeskcardogpos = card->position();
    gm().finishdeskcard = card;
    gm().finished = true;
    card->set_position(engine.find("FinishDesk")->position());
    rummy_hand::show(gm().declaredialogue, true);
  }
};

TEST_P(TurnTimer, ClockShowsTheShareOfTheTurnGoneAndHidesAtZero) {
  struct Case {
    int seconds;
    float bar;
    const char* label;  // nullptr: the clock is hidden
  } cases[] = {{30, 0, "30"}, {15, 0.5f, "15"}, {1, 0.9667f, "1"},
               {45, 0, "45"}, {-2, 1, "-2"},    {0, 0, nullptr}};
  ChaalSlider& seat = opponent();
  seat.ischaal = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    table().chaaltimer = c.seconds;
    run_frames(1);
    if (!c.label) {
      EXPECT_FALSE(shown(seat.slider));
      EXPECT_FALSE(shown(seat.clockring));
      EXPECT_FALSE(shown(seat.timertext));
      continue;
    }
    EXPECT_TRUE(shown(seat.slider));
    EXPECT_TRUE(shown(seat.clockring)) << "the ring round the picture of the seat on turn";
    EXPECT_TRUE(shown(seat.timertext));
    EXPECT_NEAR(seat.slider->value(), c.bar, 0.0001f);
    EXPECT_EQ(seat.timertext->text(), c.label);
  }
  seat.ischaal = false;
  run_frames(1);
  EXPECT_FALSE(shown(seat.slider));
  EXPECT_FALSE(shown(seat.clockring));
  EXPECT_FALSE(shown(seat.timertext));
  EXPECT_EQ(seat.totalTime, 30);
}

TEST_P(TurnTimer, AnOpponentsTurnEndFliesOneCardBackToThePile) {
  deal();
  // A seat that never held the turn in this game flies nothing.
  run_frames(5);
  EXPECT_EQ(flights(opponent()), 0u);

  turn(opponent());
  run_frames(1);
  ASSERT_EQ(flights(opponent()), 1u);
  run_frames(10);
  EXPECT_EQ(flights(opponent()), 1u) << "one flight per turn, not one per frame";
  run_for(0.5);
  EXPECT_EQ(flights(opponent()), 0u) << "the card back is gone at the pile";

  // A clock that only ever showed 0 flies nothing either; the next real turn flies again.
  ChaalSlider& third = timer(2);
  third.id = "99";
  turn(third, 0);
  run_for(0.6);
  EXPECT_EQ(flights(third), 0u);
  turn(opponent());
  run_frames(1);
  EXPECT_EQ(flights(opponent()), 1u);
}

TEST_P(TurnTimer, TheCardBackGlidesFromTheSeatOntoThePile) {
  deal();
  turn(opponent());
  run_frames(1);
  engine::GameObject* back = nullptr;
  const engine::GameObject& seat = opponent().game_object();
  for (std::size_t i = 0; i < seat.child_count(); ++i)
    if (seat.child(i)->name().starts_with("TurnBackCard")) back = seat.child(i);
  ASSERT_NE(back, nullptr);
  engine::Ref<engine::GameObject> flying(back);
  const engine::Vec3 from = seat.position();
  const engine::Vec3 to = engine.find("Discard_Area")->position();
  EXPECT_EQ(flying->local_scale().x, 0.15f);
  EXPECT_EQ(flying->local_scale().y, 0.13f);
  // At that scale it still reads as a card: at least half the pile's size each way.
  const engine::Vec2 card = flying->get_component<engine::SpriteRenderer>()->sprite()->world_size();
  const engine::Vec3 scale = flying->lossy_scale();
  const engine::Vec3 pile =
      engine.find("Discard_Area")->get_component<engine::BoxCollider2D>()->world_bounds().size();
  EXPECT_GE(card.x * scale.x, pile.x * 0.5f);
  EXPECT_GE(card.y * scale.y, pile.y * 0.5f);
  run_for(0.25);
  const engine::Vec3 half = flying->position();
  EXPECT_NEAR(half.x, from.x + (to.x - from.x) * 0.5f, 0.2f);
  EXPECT_NEAR(half.y, from.y + (to.y - from.y) * 0.5f, 0.2f);
  run_for(0.3);
  EXPECT_FALSE(flying);
}

TEST_P(TurnTimer, ThePlayersTurnShowsWhereToDrawFromInItsFirstFrame) {
  run_frames(1);  // off turn: help armed
  own().ischaal = true;
  table().chaaltimer = 30;
  run_frames(1);
  EXPECT_TRUE(shown(own().placeholderglow));
  EXPECT_TRUE(shown(own().discardglow));
  own().ischaal = false;
  run_frames(1);
  EXPECT_FALSE(shown(own().placeholderglow));
  EXPECT_FALSE(shown(own().discardglow));
  EXPECT_EQ(flights(own()), 0u) << "the player's own seat flies no card back";
}

TEST_P(TurnTimer, ATurnEndingWithThirteenCardsDiscardsNothing) {
  deal();
  const auto before = hand_names();
  turn(own());
  run_for(1);
  EXPECT_EQ(hand_names(), before);
}

TEST_P(TurnTimer, ATurnEndingWithFourteenCardsDropsTheDrawnCardWithoutAWord) {
  deal();
  draw("RPK");
  ASSERT_EQ(gm().spawnedCards.size(), 14u);
  const std::size_t sent = server().emits().size();
  turn(own());
  run_frames(1);
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  EXPECT_EQ(in_hand("rpk"), nullptr);
  run_for(1);
  EXPECT_EQ(server().emits().size(), sent) << "the server makes the time-out discard itself";
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
}

TEST_P(TurnTimer, ATimeOutWithAFinishCardReturnsItAndDropsTheDrawnCard) {
  deal();
  draw("RPK");
  on_desk("bl6");
  const std::size_t sent = server().emits().size();
  turn(own());
  run_frames(2);
  EXPECT_FALSE(gm().finishdeskcard);
  EXPECT_FALSE(gm().finished);
  EXPECT_NE(in_hand("bl6"), nullptr) << "the finish card is back in the hand";
  EXPECT_EQ(in_hand("rpk"), nullptr);
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  run_for(0.6);
  EXPECT_FALSE(shown(gm().declaredialogue));
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  EXPECT_EQ(server().emits().size(), sent);
}

TEST_P(TurnTimer, ADrawnCardLyingOnTheDeskLeavesTheHandOnce) {
  deal();
  draw("RPK");
  on_desk("rpk");
  engine::Ref<engine::GameObject> drawn(in_hand("rpk"));
  turn(own());
  run_frames(2);
  EXPECT_FALSE(drawn);
  EXPECT_FALSE(gm().finishdeskcard);
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  for (int k = 0; k < 6; ++k)
    for (const rummy_hand::CardRef& c : *gm().group(k))
      EXPECT_TRUE(c) << "a gone card in group " << k;
  run_for(0.6);
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  EXPECT_FALSE(shown(gm().declaredialogue));
}

TEST_P(TurnTimer, AFinishCardWithTheServerWaitsForItsAnswer) {
  deal();
  draw("RPK");
  on_desk("bl6");
  gm().drop_awaiting_ = gm().finishdeskcard;  // Yes was pressed: the card is with the server
  turn(own());
  run_for(1);
  EXPECT_TRUE(gm().finishdeskcard) << "the finish card stays until the server answers";
  EXPECT_EQ(gm().spawnedCards.size(), 14u);
  // Refused: the card is no longer awaited and comes back; the time-out then drops the drawn card.
  gm().drop_awaiting_.reset();
  run_frames(2);
  EXPECT_EQ(in_hand("rpk"), nullptr);
  EXPECT_NE(in_hand("bl6"), nullptr);
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
}

INSTANTIATE_TEST_SUITE_P(AllTables, TurnTimer, ::testing::ValuesIn(kAllTables), variant_test_name);

}  // namespace
}  // namespace rummy_table::testing
