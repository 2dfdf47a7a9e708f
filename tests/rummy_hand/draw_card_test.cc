// Drawing a card: the deck and pile presses with their refusals, the request flag, and the
// reply that clones the card into the hand, gives it its group and glides it to the 14th slot.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fake_table_link.h"

namespace rummy_hand::testing {
namespace {

class DrawCard : public TableTest {};

TEST_P(DrawCard, PressesAreGatedByTurnHandSizeAndPile) {
  enum class Target { kDeck, kPile };
  struct Case {
    const char* what;
    Target target;
    bool getcard, ischaal;
    std::optional<bool> declare;  // the table state's flag; none: no table state
    bool fourteen;                // the hand already holds a drawn card
    const char* pile_top;         // object name of the pile's top card, or none
    std::vector<std::string> sent;
    const char* warning;
    const char* popup;
    bool getcard_after;
  };
  // clang-format off
  const Case cases[] = {
      {"draw closed", Target::kDeck, false, true, false, false, nullptr, {}, "<hidden>", nullptr,
       false},
      {"not my turn", Target::kDeck, true, false, false, false, nullptr, {},
       "Please Wait For Your Chaal", nullptr, false},
      {"declare at the table", Target::kPile, true, true, true, false, "rp9(Clone)", {},
       "Please Wait For Your Chaal", nullptr, false},
      {"14 cards, deck", Target::kDeck, true, true, false, true, nullptr, {},
       "You already have 14 cards, Please Discard a Card", nullptr, false},
      {"14 cards, pile", Target::kPile, true, true, false, true, "rp9(Clone)", {},
       "You already have 14 cards, Please Discard a Card", nullptr, false},
      {"deck", Target::kDeck, true, true, std::nullopt, false, nullptr, {"get-card"}, "<hidden>",
       nullptr, false},
      {"pile", Target::kPile, true, true, false, false, "rp9(Clone)", {"get-drop-card"},
       "<hidden>", nullptr, false},
      {"printed joker on the pile", Target::kPile, true, true, false, false, " JKR2(Clone) ", {},
       "<hidden>", "You cannot pick joker card", true},
      {"wild rank on the pile", Target::kPile, true, true, false, false, "bla(Clone)", {},
       "<hidden>", "You cannot pick joker card", true},
      {"empty pile", Target::kPile, true, true, false, false, nullptr, {}, "<hidden>", nullptr,
       true},
  };
  // clang-format on
  start_game();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fourteen && gm().spawnedCards.size() == 13) draw("rpk");
    if (!c.fourteen && gm().spawnedCards.size() == 14) {
      gm().spawnedCards.back()->destroy();
      gm().spawnedCards.pop_back();
      gm().list5.clear();
    }
    if (c.pile_top)
      put_on_pile(c.pile_top);
    else
      clear_pile();
    run_for(3);  // earlier messages gone
    table().calls.clear();
    table().declare = c.declare;
    gm().getcard = c.getcard;
    gm().ischaal = c.ischaal;

    c.target == Target::kDeck ? gm().deck_press() : gm().pile_press();
    EXPECT_EQ(calls(), c.sent);
    EXPECT_EQ(warning_shown(), c.warning);
    EXPECT_EQ(popups(), c.popup ? std::vector<std::string>{c.popup} : std::vector<std::string>{});
    EXPECT_EQ(gm().getcard, c.getcard_after);
    EXPECT_EQ(gm().placeholderclicked, c.target == Target::kDeck && !c.sent.empty());
    if (!c.sent.empty()) {
      EXPECT_FALSE(shown(glows().placeholderglow));
      EXPECT_TRUE(shown(glows().finishdeskglow));
      glows().placeholderglow->set_active(true);
      glows().finishdeskglow->set_active(false);
    }
    run_for(2.05);
    EXPECT_EQ(warning_shown(), "<hidden>") << "messages last 2 s";
    EXPECT_FALSE(gm().placeholderclicked) << "the deck request flag lasts 1 s";
  }
}

TEST_P(DrawCard, AConsideredPressClosesTheDrawUntilTheNextTurn) {
  start_game();
  start_turn();
  gm().ischaal = false;
  gm().deck_press();
  gm().ischaal = true;  // the turn comes, but no status reply opened the draw again
  gm().deck_press();
  gm().pile_press();
  EXPECT_TRUE(calls().empty());

  put_on_pile("jkr2");
  start_turn();
  gm().pile_press();
  EXPECT_TRUE(calls().empty());
  gm().deck_press();  // the joker refusal left the draw open
  EXPECT_EQ(calls(), std::vector<std::string>{"get-card"});
}

TEST_P(DrawCard, TheDeckFlagHoldsForOneSecond) {
  start_game();
  start_turn();
  gm().deck_press();
  run_for(0.95);
  EXPECT_TRUE(gm().placeholderclicked);
  run_for(0.1);
  EXPECT_FALSE(gm().placeholderclicked);
}

TEST_P(DrawCard, TheDrawnCardJoinsAsTheNextGroupOrTheSixth) {
  struct Case {
    std::vector<std::vector<std::string>> before;
    int group;     // where the drawn card goes (from 0)
    float offset;  // of the 14th slot from its home, in units
    const char* label;
  };
  const Case cases[] = {
      {{{"rp2", "rp3", "rp4"},
        {"bl5", "bl6", "bl7"},
        {"rs9", "rs10", "rsj"},
        {"bp2", "bp3", "bp4", "bp5"}},
       4,
       4,
       "Invalid (10)"},
      {{{"rp2", "rp3", "rp4"},
        {"bl5", "bl6", "bl7"},
        {"rs9", "rs10", "rsj"},
        {"bp2", "bp3"},
        {"bp4", "bp5"}},
       5,
       5,
       "Invalid (10)"},
      {{{"rp2", "rp3"},
        {"rp4", "bl5"},
        {"bl6", "bl7"},
        {"rs9", "rs10"},
        {"rsj", "bp2"},
        {"bp3", "bp4", "bp5"}},
       5,
       5,
       "Invalid (22)"},
  };
  start_game();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before.size());
    regroup(c.before);
    const engine::Vec3 deck = position_of("placeholderCard");
    const engine::Vec3 home = gm().initializedcardPositions[13];
    const engine::Vec3 slot13 = home + engine::Vec3{c.offset, 0, 0};

    table().reply_get_card("RPK");
    EXPECT_EQ(in_hand("rpk"), nullptr) << "the reply step waits one frame";
    run_frames(1);
    engine::GameObject* drawn = in_hand("rpk");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->name(), "rpk");
    EXPECT_EQ(gm().drawnard.get(), drawn);
    EXPECT_EQ(gm().getcardfromserver.get(), drawn);
    EXPECT_EQ(gm().group(c.group)->back().get(), drawn);
    EXPECT_EQ(gm().spawnedCards.back().get(), drawn);
    EXPECT_EQ(drawn->position(), deck) << "the glide starts at the deck";
    EXPECT_EQ(gm().cardPositions[13]->position(), slot13);
    EXPECT_EQ(label(c.group), c.label) << "labels and meld check follow the draw";

    // A fifth of the way after a fifth of the time: linear, not eased (an ease in and out is
    // at half way at half time as well).
    run_for(0.1);
    EXPECT_NEAR((drawn->position().x - deck.x) / (slot13.x - deck.x), 0.2f, 0.02f)
        << "a linear glide";
    run_for(0.4);
    EXPECT_EQ(drawn->position(), slot13);
    EXPECT_EQ(drawn->get_component<engine::SpriteRenderer>()->sorting_order(), 14);
    EXPECT_TRUE(drawn->get_component<engine::BoxCollider2D>()->enabled());
    CardList all;
    for (int k = 0; k < 6; ++k) all.insert(all.end(), gm().group(k)->begin(), gm().group(k)->end());
    EXPECT_EQ(all, gm().spawnedCards);

    // Take it out again for the next case.
    CardList& g = *gm().group(c.group);
    g.pop_back();
    gm().spawnedCards.pop_back();
    drawn->destroy();
    run_frames(1);
  }
}

TEST_P(DrawCard, ACardFromThePileGlidesFromThePile) {
  start_game();
  const engine::Vec3 pile = position_of("Discard_Area");
  table().reply_get_drop_card("bp9");
  run_frames(1);
  engine::GameObject* drawn = in_hand("bp9");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->position(), pile);
  run_for(0.5);
  EXPECT_EQ(drawn->position(), gm().cardPositions[13]->position());
  EXPECT_EQ(gm().numoflist, 5);
}

// A player who takes the drawn card as soon as it can be taken: picked up in any frame near the
// end of its glide, it is held (its touch area stays off) and a release on the pile drops it.
TEST_P(DrawCard, ADrawnCardPickedUpAsItsGlideEndsDropsOnThePile) {
  start_game();
  const engine::Vec3 pile = position_of("Discard_Area");
  const int glide_frames = static_cast<int>(std::lround(0.5 * fps));
  for (int before = glide_frames - 3; before <= glide_frames + 1; ++before) {
    SCOPED_TRACE("picked up after " + std::to_string(before) + " frames of the glide");
    table().calls.clear();
    table().reply_get_card("RPK");
    run_frames(1);
    engine::GameObject* drawn = in_hand("rpk");
    ASSERT_NE(drawn, nullptr);
    run_frames(before);
    press(drawn->position());
    run_frames(1);
    ASSERT_EQ(gm().draggedCard.get(), drawn) << "the drawn card is held";
    move(pile);
    run_frames(1);
    EXPECT_FALSE(drawn->get_component<engine::BoxCollider2D>()->enabled())
        << "the held card's touch area stays off";
    release(pile);
    run_frames(1);
    EXPECT_EQ(table().calls, std::vector<std::string>{"drop-card RPK"});
    table().reply_drop_card(200);
    run_frames(1);
    EXPECT_EQ(in_hand("rpk"), nullptr);
    EXPECT_EQ(gm().spawnedCards.size(), 13u);
    run_for(3);  // the deck and the pile take presses again
  }
}

// The drawn card arrives while the player holds another card: the hand is laid out again, but
// the held card keeps its touch area off and its release on the pile discards it.
TEST_P(DrawCard, ACardHeldAsTheDrawnCardArrivesStillDropsOnThePile) {
  start_game();
  const engine::Vec3 pile = position_of("Discard_Area");
  engine::GameObject* held = in_hand("rp3");
  press(touch("rp3"));
  run_frames(1);
  ASSERT_EQ(gm().draggedCard.get(), held);
  table().reply_get_card("RPK");
  run_frames(1);
  ASSERT_NE(in_hand("rpk"), nullptr);
  move(pile);
  run_frames(1);
  EXPECT_FALSE(held->get_component<engine::BoxCollider2D>()->enabled());
  release(pile);
  run_frames(1);
  EXPECT_EQ(table().calls, std::vector<std::string>{"drop-card RP3"});
}

TEST_P(DrawCard, AnUnknownCardAddsNothing) {
  start_game();
  engine::log::Capture log;
  table().reply_get_card("XY9");
  run_for(0.6);
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  EXPECT_TRUE(gm().list5.empty());
  EXPECT_FALSE(gm().drawnard);
  EXPECT_TRUE(log.contains("xy9")) << "an error names the card";
}

// A second reply to one draw: the first reply's card joins the hand, the second adds nothing
// and is logged, whenever it comes. The hand never holds 15 cards.
class SecondDrawReply : public DrawCard {
 protected:
  void run_case(int frames_between, bool from_pile) {
    start_game();
    start_turn();
    gm().deck_press();
    engine::log::Capture log;
    table().reply_get_card("RPK");
    run_frames(frames_between);
    if (from_pile)
      table().reply_get_drop_card("BPK");
    else
      table().reply_get_card("BPK");
    run_for(0.6);
    EXPECT_EQ(gm().spawnedCards.size(), 14u);
    EXPECT_NE(in_hand("rpk"), nullptr) << "the first reply's own card";
    EXPECT_EQ(in_hand("bpk"), nullptr);
    EXPECT_EQ(identity_of(gm().drawnard.get()), "rpk");
    EXPECT_TRUE(log.contains("bpk")) << "the ignored reply is logged";
    expect_laid_out();
    // The turn still ends normally.
    drag(touch("rpk"), position_of("Discard_Area"));
    table().reply_drop_card(200);
    run_frames(1);
    EXPECT_EQ(gm().spawnedCards.size(), 13u);
  }
};

TEST_P(SecondDrawReply, InTheSameFrame) { run_case(0, false); }
TEST_P(SecondDrawReply, InTheSameFrameFromThePile) { run_case(0, true); }
TEST_P(SecondDrawReply, InTheNextFrame) { run_case(1, false); }
TEST_P(SecondDrawReply, AfterTheGlide) { run_case(40, true); }

INSTANTIATE_TEST_SUITE_P(AllVariants, SecondDrawReply, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

TEST_P(DrawCard, TheCardArrivesWhileTheManagerIsSwitchedOff) {
  start_game();
  table().reply_get_card("rpk");
  objects().manager_object->set_active(false);
  run_frames(2);
  ASSERT_NE(in_hand("rpk"), nullptr) << "the reply step runs on the connection";
  EXPECT_EQ(gm().list5.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AllVariants, DrawCard, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

}  // namespace
}  // namespace rummy_hand::testing
