// Discarding: a card dropped on the pile or sent with the Discard button goes to the server by
// its own name in upper case and stays hidden in the hand until the reply; an accepted discard
// leaves 13 cards laid out and the deck and pile dead for 2.5 s, a refused one glides back.

#include <gtest/gtest.h>

#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "fake_table_link.h"

namespace rummy_hand::testing {
namespace {

// Each test starts with 14 cards, the 13 dealt and the drawn rpk, because the Discard button
// refuses to send from a hand of 13. The messages of the setup are cleared, so calls() lists only
// what the test itself causes.
class DiscardCard : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    start_game();
    draw("rpk");  // group 5 of its own
    table().calls.clear();
  }
  // True only for a card that is still in the hand but inactive. A card that has left the hand
  // gives false, which keeps waiting for the reply apart from being gone.
  bool hidden(const std::string& name) {
    engine::GameObject* c = in_hand(name);
    return c && !c->active_self();
  }
  void select(const std::string& name) {
    tap(touch(name));
    // A failed assertion here leaves only this helper and the test goes on, so later checks may
    // fail as a result of it.
    ASSERT_EQ(gm().uplist.size(), 1u);
  }
};

TEST_P(DiscardCard, ADropOnThePileSendsTheCardAndAcceptanceLaysOutThirteen) {
  const engine::Vec3 pile = position_of("Discard_Area");
  drag(touch("bl6"), pile);
  EXPECT_EQ(calls(), std::vector<std::string>{"drop-card BL6"});
  EXPECT_EQ(table().hands_sent.back(),
            "RP2 RP3 RP4 | BL5 BL6 BL7 | RS9 RS10 RSJ | BP2 BP3 BP4 BP5 | RPK")
      << "the hand sent still holds the card";
  EXPECT_TRUE(hidden("bl6")) << "hidden until the reply";
  EXPECT_EQ(gm().spawnedCards.size(), 14u);
  EXPECT_FALSE(shown(glows().discardglow));
  EXPECT_FALSE(shown(glows().finishdeskglow));

  // Taken before the reply so that the destruction can be seen afterwards; the reference turns
  // false once the object is gone.
  engine::Ref<engine::GameObject> card = gm().discardCard;
  table().reply_drop_card(200);
  run_frames(1);
  EXPECT_FALSE(card) << "an accepted discard is destroyed";
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  EXPECT_EQ(groups()[1], (std::vector<std::string>{"bl5", "bl7"}));
  expect_laid_out();
  // The label adds up the cards left in the group, 5 and 7, which no longer make a run.
  EXPECT_EQ(label(1), "Invalid (12)") << "labels and meld check follow";
  EXPECT_TRUE(gm().uplist.empty());
  EXPECT_FALSE(shown(gm().dicardcardbutton));
}

TEST_P(DiscardCard, TheDeckAndPileAreDeadForTwoAndAHalfSecondsAfterAnAcceptedDiscard) {
  gm().DiscardCard(&hand_card("bl6"));
  table().reply_drop_card(200);
  // The turn is opened again right away, so what keeps the deck shut below is the block and not a
  // closed draw.
  start_turn();
  const engine::Vec3 deck = position_of("placeholderCard");
  run_frames(1);
  EXPECT_FALSE(collider_on("placeholderCard"));
  EXPECT_FALSE(collider_on("Discard_Area"));
  run_for(2.3);
  EXPECT_FALSE(collider_on("placeholderCard"));
  EXPECT_FALSE(collider_on("Discard_Area"));
  table().calls.clear();
  tap(deck);
  EXPECT_TRUE(calls().empty()) << "a press on the dead deck does nothing";
  // The single frame, 2.3 s and 0.2 s together reach just past the 2.5 s of the block.
  run_for(0.2);
  EXPECT_TRUE(collider_on("placeholderCard"));
  EXPECT_TRUE(collider_on("Discard_Area"));
  tap(deck);
  EXPECT_EQ(calls(), std::vector<std::string>{"get-card"});
}

// The first block runs from 0 to 2.5 s, the second from 2.0 to 4.5 s. At 3.0 s the first has ended
// and must not open the deck; at 4.6 s both are over.
TEST_P(DiscardCard, OverlappingBlocksKeepTheDeckDeadUntilTheLastEnds) {
  gm().start_step(gm().hidecolliders());
  run_for(2.0);
  gm().start_step(gm().hidecolliders());
  run_for(1.0);
  EXPECT_FALSE(collider_on("placeholderCard")) << "the second block still runs";
  run_for(1.6);
  EXPECT_TRUE(collider_on("placeholderCard"));
}

TEST_P(DiscardCard, TheButtonSendsTheOneSelectedCard) {
  // A tagged joker goes out under its own name.
  engine::GameObject& joker = hand_card("bl5");
  // Renames the object as tagging would. The Card component keeps "bl5", and that is the name that
  // must go out.
  joker.set_name("joker");
  select("bl5");
  // Through the scene's own Discard button.
  gm().dicardcardbutton->set_active(true);
  ASSERT_TRUE(gm().dicardcardbutton->get_component<engine::Button>()->press());
  EXPECT_EQ(calls(), std::vector<std::string>{"drop-card BL5"});
  EXPECT_TRUE(hidden("bl5"));
}

TEST_P(DiscardCard, TheButtonExplainsWhyNot) {
  // 14 cards and nothing selected.
  gm().clickeddiscard();
  EXPECT_EQ(popups(), std::vector<std::string>{"RES_Check + Dicard card is empty"});
  // 13 cards: the rule, and the selection goes down.
  gm().DiscardCard(&hand_card("rpk"));
  table().reply_drop_card(200);
  // Outlasts the 3 s toast of the first press and the 2.5 s block after the accepted discard, so
  // the checks below see only the new press.
  run_for(3.1);
  table().calls.clear();
  select("bl6");
  gm().dicardcardbutton->set_active(true);
  gm().clickeddiscard();
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(warning_shown(), "You have 13 cards, please draw a card to discard.");
  EXPECT_TRUE(gm().uplist.empty());
  EXPECT_FALSE(hand_card("bl6").get_component<Card>()->cardup);
  EXPECT_FALSE(shown(gm().dicardcardbutton));
}

// Pool stays silent when DiscardCard gets no card, although its button press with nothing selected
// does show this text, as the test above expects of all variants.
TEST_P(DiscardCard, NoCardToDiscard) {
  gm().DiscardCard(nullptr);
  const bool pool = GetParam() == RummyVariant::kPool;
  EXPECT_EQ(popups(), pool ? std::vector<std::string>{}
                           : std::vector<std::string>{"RES_Check + Dicard card is empty"});
  EXPECT_TRUE(calls().empty());
}

TEST_P(DiscardCard, ARefusedDiscardGlidesBackWithTheServersMessage) {
  select("bl6");
  engine::GameObject& card = hand_card("bl6");
  const engine::Vec3 slot = card.position();
  gm().clickeddiscard();
  // The button path involves no drag, so the place to glide back to is set by hand, and the card
  // is then put on the pile to give the glide a known start.
  gm().draggedCardOriginalPosition = slot;  // where the card was last pressed
  const engine::Vec3 pile = position_of("Discard_Area");
  card.set_position(pile);
  table().reply_drop_card(406, "Not your turn");
  EXPECT_EQ(popups(), std::vector<std::string>{"Not your turn"});
  run_for(0.1);
  // After 0.1 s of 0.5 s a linear glide has covered one fifth of the way, so the distance from the
  // pile over the whole distance is 0.2.
  EXPECT_NEAR(card.position().distance(pile) / slot.distance(pile), 0.2f, 0.02f)
      << "a linear glide of 0.5 s";
  EXPECT_FALSE(card.active_self()) << "shown at the end of the glide";
  run_for(0.41);
  EXPECT_TRUE(card.active_self());
  EXPECT_EQ(card.position(), slot);
  EXPECT_FALSE(card.get_component<Card>()->cardup);
  EXPECT_TRUE(gm().uplist.empty()) << "the selection is put down";
  EXPECT_EQ(gm().spawnedCards.size(), 14u);
  expect_laid_out();

  // The card may be discarded again.
  table().calls.clear();
  // Works only if the refusal has ended the wait for the first discard; otherwise this one would
  // be held back as a second.
  gm().DiscardCard(&card);
  EXPECT_EQ(calls(), std::vector<std::string>{"drop-card BL6"});
}

// The reply is matched to the card kept in discardCard. If a second card could take that place,
// the answer meant for bl6 would remove rp3, so both the drop and the button must leave it alone.
TEST_P(DiscardCard, OneDiscardAtATime) {
  engine::GameObject& first = hand_card("bl6");
  engine::GameObject& second = hand_card("rp3");
  const engine::Vec3 second_slot = second.position();
  drag(touch("bl6"), position_of("Discard_Area"));
  drag(touch("rp3"), position_of("Discard_Area"));
  EXPECT_EQ(calls(), std::vector<std::string>{"drop-card BL6"}) << "the second waits its turn";
  EXPECT_TRUE(second.active_self());
  EXPECT_EQ(gm().discardCard.get(), &first);
  run_for(0.5);
  EXPECT_EQ(second.position(), second_slot) << "the refused card goes back";
  select("rp3");
  gm().clickeddiscard();
  EXPECT_EQ(calls().size(), 1u) << "nor does the button send while a discard is out";

  table().reply_drop_card(200);
  run_frames(1);
  EXPECT_EQ(in_hand("bl6"), nullptr);
  EXPECT_NE(in_hand("rp3"), nullptr) << "the reply completes the card it was sent for";
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
}

// The Card name is what would be sent, so with it empty there is nothing to send. The card is
// taken out of the hand, its group and the selection without waiting for any reply, and the object
// is destroyed by the next frame.
TEST_P(DiscardCard, ACardWithoutANameLeavesEveryListAndIsNotSent) {
  engine::GameObject& card = hand_card("bl6");
  select("bl6");
  card.get_component<Card>()->name.clear();
  engine::log::Capture log;
  gm().clickeddiscard();
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(log.contains("Card name is null or empty."));
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  EXPECT_EQ(groups()[1], (std::vector<std::string>{"bl5", "bl7"}));
  EXPECT_TRUE(gm().uplist.empty());
  run_frames(1);
  EXPECT_FALSE(gm().discardCard) << "destroyed";
}

TEST_P(DiscardCard, ToastsLastThreeSecondsAndReloadLoadsTheSampleScene) {
  gm().showtoastmessage("Table is full");
  run_for(2.9);
  EXPECT_EQ(popups(), std::vector<std::string>{"Table is full"});
  run_for(0.2);
  EXPECT_TRUE(popups().empty());

  // An empty scene under the name that reload asks for is enough, as only the name of the active
  // scene is checked, one frame later.
  engine.register_scene("SampleScene", [](engine::Engine&, engine::GameObject&) {});
  gm().reload();
  run_frames(1);
  EXPECT_EQ(engine.active_scene_name(), "SampleScene");
}

INSTANTIATE_TEST_SUITE_P(AllVariants, DiscardCard, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

}  // namespace
}  // namespace rummy_hand::testing
