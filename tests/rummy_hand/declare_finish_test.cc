// The finish desk: a card laid there opens the declare dialogue; Yes sends it (or refuses it
// with the variant's text and returns it), No returns it. Once the server accepts the finish
// card, the client's meld check decides between "declare" and the variant's wrong declare.

#include <gtest/gtest.h>

#include "engine/ui_button.h"
#include "fake_table_link.h"

namespace rummy_hand::testing {
namespace {

using Groups = std::vector<std::vector<std::string>>;

// Four pure sequences and the drawn king alone.
const Groups kValidWithKing = {{"rp2", "rp3", "rp4"},
                               {"bl5", "bl6", "bl7"},
                               {"rs9", "rs10", "rsj"},
                               {"bp2", "bp3", "bp4", "bp5"},
                               {"rpk"}};
// Fourteen matched cards; the middle of the last run is the card that holds it together.
const Groups kFourteenMatched = {{"rp2", "rp3", "rp4"},
                                 {"bl5", "bl6", "bl7"},
                                 {"rs9", "rs10", "rsj"},
                                 {"bp2", "bp3", "bp4", "bp5", "bp6"}};

// A printed joker completes the last run.
const Groups kJokerRun = {{"rp2", "rp3", "rp4"},
                          {"bl5", "bl6", "bl7"},
                          {"rs9", "rs10", "rsj"},
                          {"bp2", "bp3", "bp4", "bp5", "jkr1"}};

// Point is the variant that goes its own way at the desk: Yes does not test the match count, the
// hand sent includes the finish card, a wrong declare is sent to the server, and Finishwrongyes
// works.
bool is_point(RummyVariant v) { return v == RummyVariant::kPoint; }

// Each test brings a card to the desk with finish_with, answers the dialogue through the manager
// or its button, and, where a card was sent, plays the server's answer with reply_drop_card.
class DeclareFinish : public TableTest {
 protected:
  // Deals, draws `drawn`, arranges the groups and lays `finish` on the desk.
  void finish_with(const std::string& drawn, const Groups& arranged, const std::string& finish) {
    start_game();
    // The draw comes before the arranging because the groups passed in also name the drawn card,
    // 14 cards in all.
    draw(drawn);
    regroup(arranged);
    // Cleared before the card is laid down, so a message sent by the laying itself would show up
    // in the checks too.
    table().calls.clear();
    lay_on_desk(finish);
  }
  // Yes on the desk card `finish` sends nothing, shows the texts and glides the card back from
  // the desk at scale 1.5 to where it lay.
  void expect_refused_and_returned(const std::string& finish, const std::string& warning,
                                   const std::vector<std::string>& popup) {
    engine::GameObject& card = hand_card(finish);
    // Copied before Yes, because returning the card resets finishdeskcardogpos to zero.
    const engine::Vec3 from = gm().finishdeskcardogpos;
    gm().Finishyes();
    EXPECT_TRUE(calls().empty()) << "nothing is sent";
    EXPECT_EQ(warning_shown(), warning);
    EXPECT_EQ(popups(), popup);
    EXPECT_FALSE(gm().isdeclared);
    EXPECT_FALSE(gm().finished);
    EXPECT_FALSE(gm().finishdeskcard);
    EXPECT_FALSE(shown(gm().declaredialogue));
    EXPECT_EQ(card.local_scale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
    // The glide takes 0.5 s: at 0.25 s the card is on its way, and after 0.3 s more, at 0.55 s, it
    // must have arrived.
    run_for(0.25);
    EXPECT_NE(card.position(), from) << "still gliding";
    run_for(0.3);
    EXPECT_EQ(card.position(), from);
    expect_laid_out();
    // Brings the time since Yes to 2.05 s, just past the 2 s a warning stays up.
    run_for(1.5);
    EXPECT_EQ(warning_shown(), "<hidden>") << "2 s";
  }
  // Gives an empty text when no hand was sent, so a comparison fails cleanly instead of calling
  // back() on an empty list.
  std::string sent_hand() { return table().hands_sent.empty() ? "" : table().hands_sent.back(); }
};

// Three runs of three and one of four make the 13 matched cards, with the king as the fourteenth.
// Yes sends only the card; "declare" has to wait until the server has accepted it.
TEST_P(DeclareFinish, AValidHandSendsTheFinishCardThenDeclare) {
  finish_with("rpk", kValidWithKing, "rpk");
  // Taken while the card is still in the hand. After the acceptance it can no longer be looked up
  // there, although the object stays on the desk and is checked further down.
  engine::GameObject& card = hand_card("rpk");
  EXPECT_TRUE(shown(gm().declaredialogue));
  gm().Finishyes();
  EXPECT_EQ(calls(), std::vector<std::string>{"drop-card RPK"});
  // The mark is set at Yes, ahead of the server's answer, and a refusal takes it back.
  EXPECT_TRUE(gm().isdeclared);
  EXPECT_FALSE(gm().finished);
  EXPECT_FALSE(shown(gm().declaredialogue));
  if (is_point(GetParam())) {
    EXPECT_EQ(sent_hand(), "RP2 RP3 RP4 | BL5 BL6 BL7 | RS9 RS10 RSJ | BP2 BP3 BP4 BP5 | RPK");
  } else {
    EXPECT_EQ(sent_hand(), "RP2 RP3 RP4 | BL5 BL6 BL7 | RS9 RS10 RSJ | BP2 BP3 BP4 BP5")
        << "Pool and Deals send the hand without it";
    EXPECT_FALSE(card.get_component<Card>()->enabled());
  }

  table().reply_drop_card(200);
  EXPECT_EQ(calls(), (std::vector<std::string>{"drop-card RPK", "declare"}));
  EXPECT_TRUE(table().declared);
  EXPECT_EQ(card.position(), position_of("FinishDesk")) << "the finish card stays on the desk";
  EXPECT_EQ(in_hand("rpk"), nullptr);
  EXPECT_FALSE(card.get_component<Card>()->enabled());
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  expect_laid_out();
  EXPECT_TRUE(gm().isdeclared) << "kept until the new game";
  EXPECT_FALSE(collider_on("placeholderCard"));
}

// Yes passes in Pool and Deals because the match count was taken while bp4 still held its run
// together. The check after the server's acceptance works on the 13 cards left, where bp2 bp3 and
// bp5 bp6 no longer make a run.
TEST_P(DeclareFinish, AnInvalidHandIsTheVariantsWrongDeclare) {
  // Taking bp4 out breaks the run of five: nine matched cards are left.
  finish_with("bp6", kFourteenMatched, "bp4");
  // Held by a reference that can be tested later, since Pool and Deals destroy the card.
  engine::Ref<engine::GameObject> card = &hand_card("bp4");
  gm().Finishyes();
  table().reply_drop_card(200);
  if (is_point(GetParam())) {
    EXPECT_EQ(calls(), (std::vector<std::string>{"drop-card BP4", "wrong-delclare"}));
    EXPECT_TRUE(table().declared);
    // Point ends here, with its message sent; the rest is what Pool and Deals do on the client
    // alone.
    return;
  }
  EXPECT_EQ(calls(), std::vector<std::string>{"drop-card BP4"}) << "nothing follows";
  EXPECT_EQ(popups(), std::vector<std::string>{"Cannot accept wrong declare"});
  EXPECT_FALSE(gm().isdeclared);
  EXPECT_FALSE(gm().finished);
  EXPECT_FALSE(gm().finishdeskcard);
  ASSERT_TRUE(card);
  // Has to be checked before the next frame, as the card is moved to the pile and then destroyed
  // there.
  EXPECT_EQ(card->position(), position_of("Discard_Area"));
  run_frames(1);
  EXPECT_FALSE(card) << "destroyed at the pile";
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
}

// With the joker in it the last run is complete and all 14 cards match, so the match count cannot
// be the cause of the refusal. Only the joker check is left to stop it, in all three variants.
TEST_P(DeclareFinish, YesIsRefusedForAPrintedJoker) {
  finish_with("jkr1", kJokerRun, "jkr1");
  const char* text = GetParam() == RummyVariant::kDeals ? "Cannot declare with Joker"
                                                        : "Cannot Declare with Joker";
  expect_refused_and_returned("jkr1", "<hidden>", {text});
}

TEST_P(DeclareFinish, PoolAndDealsRefuseYesWithoutThirteenMatchedCards) {
  const Groups twelve = {{"rp2", "rp3", "rp4"},
                         {"bl5", "bl6", "bl7"},
                         {"rs9", "rs10", "rsj"},
                         {"bp2", "bp3", "bp4"},
                         {"bp5", "rpk"}};
  finish_with("rpk", twelve, "rpk");
  // Makes sure the hand is one card short of the limit: four runs of three give 12, while bp5 and
  // rpk match nothing. Without this the refusals below might have another cause.
  ASSERT_EQ(gm().numofmatchcards, 12);
  switch (GetParam()) {
    case RummyVariant::kPoint:
      gm().Finishyes();
      EXPECT_EQ(calls(), std::vector<std::string>{"drop-card RPK"}) << "Point sends it";
      break;
    case RummyVariant::kPool:
      expect_refused_and_returned(
          "rpk", "Wrong Declare, Please declare only after all the groups are valid", {});
      break;
    case RummyVariant::kDeals:
      expect_refused_and_returned(
          "rpk", "Wrong Declare, Please declare ony after all the groups are valid", {});
      break;
  }
}

// A printed joker with twelve matched cards fails both checks: Pool and Deals name the match
// count, which they test first; Point tests the joker only.
TEST_P(DeclareFinish, TheMatchCountIsCheckedBeforeThePrintedJoker) {
  // One joker beside one card is still only a pair, so bp5 and jkr1 add nothing to the 12 cards of
  // the four runs.
  const Groups twelve = {{"rp2", "rp3", "rp4"},
                         {"bl5", "bl6", "bl7"},
                         {"rs9", "rs10", "rsj"},
                         {"bp2", "bp3", "bp4"},
                         {"bp5", "jkr1"}};
  finish_with("jkr1", twelve, "jkr1");
  ASSERT_EQ(gm().numofmatchcards, 12);
  switch (GetParam()) {
    // The two refusals also appear in different places: the joker text is a popup, the match count
    // text a warning. The result therefore shows which check answered.
    case RummyVariant::kPoint:
      expect_refused_and_returned("jkr1", "<hidden>", {"Cannot Declare with Joker"});
      break;
    case RummyVariant::kPool:
      expect_refused_and_returned(
          "jkr1", "Wrong Declare, Please declare only after all the groups are valid", {});
      break;
    case RummyVariant::kDeals:
      expect_refused_and_returned(
          "jkr1", "Wrong Declare, Please declare ony after all the groups are valid", {});
      break;
  }
}

// No needs no word from the server: the card glides home, the desk state is emptied and nothing is
// sent. The card comes from the middle of a group, so its old place is not simply the end of the
// hand.
TEST_P(DeclareFinish, NoReturnsTheCard) {
  finish_with("rpk", kValidWithKing, "bl6");
  engine::GameObject& card = hand_card("bl6");
  const engine::Vec3 from = gm().finishdeskcardogpos;
  // Through the dialogue's own No button.
  engine::GameObject* no = gm().declaredialogue->find_child("NoButton");
  ASSERT_NE(no, nullptr);
  ASSERT_TRUE(no->get_component<engine::Button>()->press());
  EXPECT_FALSE(gm().finished);
  EXPECT_FALSE(gm().finishdeskcard);
  EXPECT_EQ(gm().finishdeskcardogpos, engine::Vec3{});
  EXPECT_FALSE(shown(gm().declaredialogue));
  EXPECT_EQ(card.local_scale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
  run_for(0.55);
  EXPECT_EQ(card.position(), from);
  EXPECT_TRUE(calls().empty());
}

// The hand is the one that Yes refuses because of its joker. In Point this second confirm sends it
// all the same, and unlike Yes it leaves the dialogue open.
TEST_P(DeclareFinish, PointsSecondConfirmSkipsTheJokerCheck) {
  finish_with("jkr1", kJokerRun, "jkr1");
  gm().Finishwrongyes();
  if (!is_point(GetParam())) {
    EXPECT_TRUE(calls().empty()) << "only Point Rummy has it";
    return;
  }
  EXPECT_EQ(calls(), std::vector<std::string>{"drop-card JKR1"});
  EXPECT_TRUE(gm().isdeclared);
  EXPECT_FALSE(gm().finished);
  EXPECT_TRUE(shown(gm().declaredialogue)) << "the dialogue stays";
}

// A refusal has to undo all that Yes did: the declare mark, the desk card, and the card's hidden
// and untouchable state. A mark left set would make the next accepted discard go on to declare.
TEST_P(DeclareFinish, ARefusedFinishCardRejoinsItsGroupAndTheNextDiscardIsPlain) {
  finish_with("rpk", kValidWithKing, "bl6");
  engine::GameObject& card = hand_card("bl6");
  const engine::Vec3 from = gm().finishdeskcardogpos;
  gm().Finishyes();
  ASSERT_EQ(calls(), std::vector<std::string>{"drop-card BL6"});

  table().reply_drop_card(406, "Invalid card");
  EXPECT_FALSE(gm().isdeclared);
  EXPECT_FALSE(gm().finished);
  EXPECT_FALSE(gm().finishdeskcard);
  run_for(0.55);
  EXPECT_TRUE(card.active_self());
  // Groups count from 0 here, so this is the second group, with bl6 back between its neighbours
  // and not added at the end.
  EXPECT_EQ(groups()[1], (std::vector<std::string>{"bl5", "bl6", "bl7"})) << "back in its group";
  EXPECT_TRUE(card.get_component<Card>()->enabled()) << "touchable again";
  EXPECT_TRUE(card.get_component<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(gm().spawnedCards.size(), 14u);
  expect_laid_out();
  EXPECT_EQ(card.position(), from) << "back where it lay";

  // The next accepted discard is an ordinary one.
  table().calls.clear();
  drag(touch("rpk"), position_of("Discard_Area"));
  ASSERT_EQ(calls(), std::vector<std::string>{"drop-card RPK"});
  table().reply_drop_card(200);
  EXPECT_EQ(calls(), std::vector<std::string>{"drop-card RPK"}) << "no declare";
  EXPECT_EQ(gm().spawnedCards.size(), 13u);
  // The second reply must complete rpk, the card it was sent for, and leave the earlier finish
  // card in the hand.
  EXPECT_NE(in_hand("bl6"), nullptr);
}

// Only one card can be waiting for the server. While rpk is out, Yes on bl6 sends nothing and does
// not mark the hand as declared, so the reply to rpk stays that of a plain discard and no
// "declare" follows.
TEST_P(DeclareFinish, AFinishCardWaitsForADiscardStillOut) {
  start_game();
  draw("rpk");
  table().calls.clear();
  drag(touch("rpk"), position_of("Discard_Area"));
  lay_on_desk("bl6");
  gm().Finishyes();
  EXPECT_EQ(calls(), std::vector<std::string>{"drop-card RPK"});
  EXPECT_FALSE(gm().isdeclared);
  EXPECT_FALSE(gm().finishdeskcard) << "the card goes back";
  table().reply_drop_card(200);
  EXPECT_EQ(in_hand("rpk"), nullptr);
  EXPECT_NE(in_hand("bl6"), nullptr);
  EXPECT_EQ(calls(), std::vector<std::string>{"drop-card RPK"});
}

INSTANTIATE_TEST_SUITE_P(AllVariants, DeclareFinish, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

}  // namespace
}  // namespace rummy_hand::testing
