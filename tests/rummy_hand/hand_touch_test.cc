// Touch input on a dealt hand, through the scene's camera and the manual clock: holds, taps,
// drops on each target, the selection and its buttons, new groups and regrouping.

#include <gtest/gtest.h>

#include "engine/color.h"
#include "engine/ui_button.h"
#include "hand_fixture.h"

namespace rummy_hand::testing {
namespace {

using Names = std::vector<std::string>;

// Groups after the deal: rp2 rp3 rp4 | bl5 bl6 bl7 | rs9 | bp2 ... bp7 (wild rank 1: no jokers).
const Names kHand = {"rp2", "rp3", "rp4", "bl5", "bl6", "bl7", "rs9",
                     "bp2", "bp3", "bp4", "bp5", "bp6", "bp7"};

// Plays touches on a dealt 13-card hand and checks what the manager makes of them in all three
// variants. SetUp() runs a whole deal; a test then queues presses, moves and releases through the
// camera and lets frames pass, since a touch takes effect when a frame runs. A release ends as a
// tap, a drop on a target or a glide back, and the outcome is read from the groups, the selection
// list, the buttons, the warning text and the recorded connection calls.
class HandTouch : public HandFixtureByVariant {
 protected:
  void SetUp() override {
    HandFixtureByVariant::SetUp();
    deal(kHand, "rsa");
    // deal() drops the result of its wait, so a deal that never reached play is caught here. A
    // fatal failure in SetUp() keeps the test body from running.
    ASSERT_TRUE(gm().canplay);
    run_frames(1);
  }
  // A tap, and the frame on which its select or deselect step finishes.
  void tap(engine::Vec3 p) {
    // The qualified name is needed: this method hides the fixture's tap(), and a plain call would
    // recurse without end.
    HandFixtureByVariant::tap(p);
    run_frames(1);
  }
  std::vector<Names> groups() {
    std::vector<Names> out;
    // Empty groups are left out, so an index in the result equals the group's index only while the
    // groups are compacted.
    for (int k = 0; k < 6; ++k)
      if (!gm().group(k)->empty()) out.push_back(object_names(*gm().group(k)));
    return out;
  }
  engine::GameObject& hand_card(const std::string& name) {
    for (const CardRef& c : gm().spawnedCards)
      if (c->name() == name) return *c;
    // A missing card is reported and the first card stands in for it, because the method must
    // return a reference. The test goes on, and later failures may stem from this one.
    ADD_FAILURE() << name << " is not in the hand";
    return *gm().spawnedCards.front();
  }
  // The visible part of a hand card, for a press.
  engine::Vec3 at(const std::string& name) {
    return hand_card(name).position() + engine::Vec3{-0.3f, 0, 0};
  }
  bool selected(const std::string& name) {
    engine::GameObject& c = hand_card(name);
    const bool listed = std::find(gm().uplist.begin(), gm().uplist.end(), &c) != gm().uplist.end();
    // Selection is recorded twice, in uplist and in the card's own cardup flag. Every query also
    // checks that the two agree.
    EXPECT_EQ(listed, c.get_component<Card>()->cardup) << name;
    return listed;
  }
  engine::Color tint_of(const std::string& name) {
    return hand_card(name).get_component<engine::SpriteRenderer>()->color();
  }
  // A reference that is still empty counts as not shown, so buttons can be asked about before they
  // exist.
  bool shown(const CardRef& object) { return object && object->active_self(); }
  std::string warning_shown() {
    return gm().warning->game_object().active_self() ? gm().warning->text() : "<hidden>";
  }
  // A drawn 14th card, as its own group after the last.
  void draw(const std::string& name) {
    engine::GameObject& c = card(name);
    // The first empty group lies after the last used one because the groups are compacted. A free
    // group is required; with six in use the card would join spawnedCards but no group.
    for (int k = 0; k < 6; ++k) {
      if (gm().group(k)->empty()) {
        gm().group(k)->emplace_back(&c);
        break;
      }
    }
    gm().spawnedCards.emplace_back(&c);
    gm().relayout();
    run_frames(1);
  }
  // The invariant after each regrouping: spawnedCards equals the groups joined, and card i stands
  // exactly on slot i. Cards still gliding fail this, and there must be no more cards than slots.
  void expect_laid_out() {
    CardList all;
    for (int k = 0; k < 6; ++k)
      all.insert(all.end(), gm().group(k)->begin(), gm().group(k)->end());
    EXPECT_EQ(all, gm().spawnedCards) << "the hand order is the groups in order";
    for (std::size_t i = 0; i < gm().spawnedCards.size(); ++i)
      EXPECT_EQ(gm().spawnedCards[i]->position(), gm().cardPositions[i]->position()) << i;
  }
};

// The tint of a selected card; a card that is not selected is white.
const engine::Color kGrey = *engine::parse_html_color("#747474");
const engine::Color kWhite = *engine::parse_html_color("#FFFFFF");

TEST_P(HandTouch, ATapIsAReleaseWithinTheTapDistanceOfThePress) {
  struct Case {
    float moved;  // world units
    bool tap;
  };
  // The tap distance lies between 3e-6 and 2e-5 world units, so the two middle cases bracket it.
  for (const Case& c : {Case{0, true}, Case{3e-6f, true}, Case{2e-5f, false}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.moved);
    // Straight up: nothing lies under the pointer but the held card itself.
    drag(at("bp4"), at("bp4") + engine::Vec3{0, c.moved, 0});
    EXPECT_EQ(selected("bp4"), c.tap);
    EXPECT_FALSE(gm().isDragging);
    EXPECT_FALSE(gm().draggedCard) << "emptied after a tap and after a glide back";
    if (c.tap) {
      EXPECT_EQ(tint_of("bp4"), kGrey);
      // The second tap deselects the card, so the next case starts from an unselected hand again.
      tap(at("bp4"));  // and down again
      EXPECT_FALSE(selected("bp4"));
      EXPECT_EQ(tint_of("bp4"), kWhite);
    } else {
      run_for(0.5);
      // bp4 is the tenth card of the hand, three rp, three bl, one rs and two bp cards before it,
      // hence slot 9.
      EXPECT_EQ(hand_card("bp4").position(), gm().cardPositions[9]->position()) << "glided back";
    }
  }
}

TEST_P(HandTouch, HoldFollowsThePointerAboveTheOtherCardsWithANewGroupTarget) {
  engine::GameObject& held = hand_card("bl6");
  const engine::Vec3 from = at("bl6");
  press(from);
  run_frames(1);
  ASSERT_TRUE(gm().isDragging);
  EXPECT_EQ(gm().draggedCard.get(), &held);
  // With its collider off, the held card does not block the pointer from what lies beneath it. The
  // collider must come back on after the drop, or the card could not be picked up again.
  EXPECT_FALSE(held.get_component<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(held.get_component<engine::SpriteRenderer>()->sorting_order(), 20);
  engine::GameObject* target = engine.find("New_Group");
  ASSERT_NE(target, nullptr);
  const engine::Vec3 beside_last = gm().spawnedCards.back()->position() + engine::Vec3{2, 0, 0};
  EXPECT_EQ(target->position(), beside_last);

  move(from + engine::Vec3{1, 2, 0});
  run_frames(1);
  // The card moves by the pointer's travel from its original position. It was pressed 0.3 left of
  // its centre and keeps that distance instead of jumping to the pointer.
  EXPECT_NEAR(held.position().x, gm().draggedCardOriginalPosition.x + 1, 1e-4f);
  EXPECT_NEAR(held.position().y, gm().draggedCardOriginalPosition.y + 2, 1e-4f);
  EXPECT_EQ(engine.find("New_Group"), target) << "one target per hold";
}

TEST_P(HandTouch, DropsWithThirteenCardsAreRefusedAndGlideBack) {
  // Messages are compared letter by letter, and Pool words this one differently from the other two
  // variants.
  const char* finish_refusal =
      GetParam() == RummyVariant::kPool
          ? "You have 13 cards, please draw a card from deck and then Finish the game."
          : "You have 13 cards, please draw a card from deck and then Finsish the game.";
  struct Case {
    std::string target;
    std::string message;
  };
  // The place of the placeholder card refuses silently: the card glides back like the others, but
  // no warning appears.
  for (const Case& c : {Case{"Discard_Area", "You have 13 cards, please draw a card to discard."},
                        Case{"FinishDesk", finish_refusal},
                        Case{"placeholderCard", "<hidden>"}}) {
    SCOPED_TRACE(c.target);
    engine::GameObject& moved = hand_card("rp3");
    const engine::Vec3 slot = moved.position();
    const engine::Vec3 drop_at = engine.find(c.target)->position();
    drag(at("rp3"), drop_at);
    EXPECT_EQ(warning_shown(), c.message);
    EXPECT_FALSE(gm().draggedCard);
    EXPECT_FALSE(gm().finished);
    // A linear glide of 0.5 s back to where the card was picked up.
    const engine::Vec3 released = moved.position();
    // Halfway through the 0.5 s the card must be at the midpoint of release point and slot, which
    // holds only for a constant speed.
    run_for(0.25);
    EXPECT_NEAR(moved.position().x, (released.x + slot.x) / 2, 1e-4f);
    EXPECT_NEAR(moved.position().y, (released.y + slot.y) / 2, 1e-4f);
    run_for(0.25);
    EXPECT_EQ(moved.position(), slot);
    // 0.25 + 0.25 + 1.45 is 1.95 s since the release, just short of the 2 s; the next 0.05 s
    // completes them.
    run_for(1.45);
    EXPECT_EQ(warning_shown(), c.message);
    run_for(0.05);
    EXPECT_EQ(warning_shown(), "<hidden>") << "a message stays 2 s";
  }
  // A refusal stays local: the connection hears nothing and the four dealt groups are unchanged.
  EXPECT_TRUE(link().calls.empty());
  EXPECT_EQ(groups().size(), 4u);
}

TEST_P(HandTouch, WithFourteenCardsThePileTakesADiscardAndTheDeskOpensTheDialogue) {
  // The fourteenth card lifts the refusal of the previous test, so the same two targets now accept
  // a drop.
  draw("blk");
  ASSERT_EQ(gm().spawnedCards.size(), 14u);

  engine::GameObject& discarded = hand_card("bp5");
  drag(at("bp5"), engine.find("Discard_Area")->position());
  // The connection gets the card's name in capitals, bp5 as BP5.
  EXPECT_EQ(link().calls, (Names{"drop-card BP5"}));
  EXPECT_EQ(gm().draggedCard.get(), &discarded) << "held on for the discard reply";
  EXPECT_EQ(gm().discardCard.get(), &discarded);
  EXPECT_EQ(gm().spawnedCards.size(), 14u) << "it leaves the hand on the reply only";

  // No reply to the discard has come, yet another card can be picked up; it takes over
  // draggedCard.
  engine::GameObject& finish = hand_card("rp4");
  const engine::Vec3 picked_up = finish.position();
  const engine::Vec3 desk = engine.find("FinishDesk")->position();
  drag(at("rp4"), desk);
  EXPECT_TRUE(gm().finished);
  EXPECT_EQ(finish.position(), desk);
  EXPECT_EQ(finish.local_scale(), (engine::Vec3{1.2f, 1.2f, 1.2f}));
  EXPECT_EQ(gm().finishdeskcard.get(), &finish);
  // The position kept is the slot the card was picked up from, not the desk where it now lies.
  EXPECT_EQ(gm().finishdeskcardogpos, picked_up);
  EXPECT_TRUE(shown(gm().declaredialogue));
  EXPECT_EQ(gm().draggedCard.get(), &finish);

  // No press is handled until the dialogue is answered.
  tap(at("bp2"));
  EXPECT_FALSE(selected("bp2"));
  EXPECT_FALSE(gm().isDragging);
}

TEST_P(HandTouch, SelectionDrivesTheDiscardAndGroupButtons) {
  // The Discard button needs the player's turn as well as a single selected card; the end of the
  // test takes the turn away.
  gm().ischaal = true;
  const Names picks = {"bp2", "bp3", "bp4", "bp5", "bp6", "bp7"};
  for (std::size_t k = 1; k <= picks.size(); ++k) {
    SCOPED_TRACE(k);
    tap(at(picks[k - 1]));
    EXPECT_TRUE(selected(picks[k - 1]));
    EXPECT_EQ(gm().uplist.size(), k);
    // The Discard button is right as soon as the tap is done, while the Group button is read one
    // frame later.
    EXPECT_EQ(shown(gm().dicardcardbutton), k == 1);
    run_frames(1);
    // Counting up, the button shows for two to four cards and goes away at five. Counting down it
    // shows even at five, so its state depends on the direction and not on the number alone.
    EXPECT_EQ(shown(gm().groupButton), k >= 2 && k <= 4);
  }
  // Down again to one card: the Group button stays for any selection.
  for (std::size_t k = picks.size(); k > 1; --k) {
    SCOPED_TRACE(k);
    tap(at(picks[k - 1]));
    run_frames(1);
    EXPECT_FALSE(selected(picks[k - 1]));
    EXPECT_TRUE(shown(gm().groupButton));
  }
  EXPECT_EQ(gm().uplist.size(), 1u);
  EXPECT_TRUE(shown(gm().dicardcardbutton));
  // Deselecting the last card hides both buttons, whatever the way down had left on.
  tap(at(picks[0]));
  run_frames(1);
  EXPECT_FALSE(shown(gm().groupButton));
  EXPECT_FALSE(shown(gm().dicardcardbutton));

  // Out of turn a single selection shows no Discard button.
  gm().ischaal = false;
  tap(at("rp2"));
  EXPECT_FALSE(shown(gm().dicardcardbutton));
}

TEST_P(HandTouch, TheGroupButtonMakesNewGroupsUpToSix) {
  // Two new groups from the long bp run: six groups in all.
  for (const Names& pick : {Names{"bp3", "bp2"}, Names{"bp6", "bp7", "bp5"}}) {
    for (const std::string& n : pick) tap(at(n));
    run_frames(1);
    ASSERT_TRUE(shown(gm().groupButton));
    ASSERT_TRUE(gm().groupButton->get_component<engine::Button>()->press());
    // The press takes effect at once, without a frame: the button is hidden, the selection emptied
    // and the tint reset.
    EXPECT_FALSE(shown(gm().groupButton));
    EXPECT_TRUE(gm().uplist.empty());
    for (const std::string& n : pick) EXPECT_EQ(tint_of(n), kWhite);
  }
  EXPECT_EQ(groups(), (std::vector<Names>{{"rp2", "rp3", "rp4"},
                                          {"bl5", "bl6", "bl7"},
                                          {"rs9"},
                                          {"bp4"},
                                          {"bp3", "bp2"},
                                          {"bp6", "bp7", "bp5"}}));
  expect_laid_out();
  // bp6 bp7 bp5 counts as a pure run although it is out of order, so the check does not depend on
  // how the cards lie.
  EXPECT_EQ(label(5), "Pure Sequence (0)");
  EXPECT_EQ(label(3).rfind("Invalid (", 0), 0u) << label(3);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(gm().textcavas[k]->active_self()) << k;

  // Six groups: a hold makes no target, and the button refuses.
  press(at("rp2"));
  run_frames(1);
  EXPECT_EQ(engine.find("New_Group"), nullptr);
  // The flag is raised on a hold with six groups too, so it does not prove that a target object
  // exists.
  EXPECT_TRUE(gm().newgroup);
  release(at("rp2"));
  run_frames(1);
  ASSERT_TRUE(selected("rp2"));
  // Called directly because one selected card, counting up from none, does not bring up the
  // button. The refusal still ends the selection.
  gm().clickedgroupbutton();
  EXPECT_EQ(warning_shown(), "You already have 6 groups");
  EXPECT_FALSE(selected("rp2"));
  EXPECT_EQ(tint_of("rp2"), kWhite);
  EXPECT_EQ(groups().size(), 6u);
}

TEST_P(HandTouch, ADropOnTheNewGroupTargetMakesASingleCardGroupAfterTheLast) {
  tap(at("bp2"));  // a selection that the new group ends
  press(at("bl6"));
  run_frames(1);
  const engine::Vec3 target = engine.find("New_Group")->position();
  // The pointer first goes slightly left of the target's centre, then the release lands on the
  // centre itself.
  move(target + engine::Vec3{-0.3f, 0, 0});
  run_frames(1);
  release(target);
  run_frames(1);
  EXPECT_EQ(groups(), (std::vector<Names>{{"rp2", "rp3", "rp4"},
                                          {"bl5", "bl7"},
                                          {"rs9"},
                                          {"bp2", "bp3", "bp4", "bp5", "bp6", "bp7"},
                                          {"bl6"}}));
  expect_laid_out();
  EXPECT_TRUE(gm().uplist.empty());
  EXPECT_EQ(tint_of("bp2"), kWhite);
  EXPECT_TRUE(hand_card("bl6").get_component<engine::BoxCollider2D>()->enabled());
  // The target object is looked up a frame after the drop has been handled, when its removal has
  // taken effect.
  run_frames(1);
  EXPECT_EQ(engine.find("New_Group"), nullptr);

  // The single rs9 as a new group: its old group closes up, the count stays.
  drag(at("rs9"), engine::Vec3{});  // nothing there: it only glides back
  // The glide has to finish first, since the next press is aimed at the card's current position.
  run_for(0.5);
  press(at("rs9"));
  run_frames(1);
  // The target is looked up again because each hold makes a new one, placed beside the card that
  // is last by then.
  const engine::Vec3 second = engine.find("New_Group")->position();
  move(second);
  run_frames(1);
  release(second);
  run_frames(1);
  // The five groups stay five: rs9 leaves the third place empty, the later groups move up, and it
  // returns as the last.
  EXPECT_EQ(groups(), (std::vector<Names>{{"rp2", "rp3", "rp4"},
                                          {"bl5", "bl7"},
                                          {"bp2", "bp3", "bp4", "bp5", "bp6", "bp7"},
                                          {"bl6"},
                                          {"rs9"}}));
  expect_laid_out();
}

TEST_P(HandTouch, ReleaseOrderIsNewGroupTargetThenTapThenTheOtherTargets) {
  struct Case {
    std::string target;
    std::string card;
    bool new_group;  // else a tap: the card is selected
  };
  for (const Case& c : {Case{"New_Group", "bp7", true}, Case{"Discard_Area", "rp3", false},
                        Case{"FinishDesk", "bl6", false}}) {
    SCOPED_TRACE(c.target);
    // The first case has left five groups, so blk takes the sixth. It stays for the FinishDesk
    // case, which therefore also runs with 14 cards.
    if (c.target == "Discard_Area") draw("blk");  // with 14 cards a drop there would count
    // The position is read after the draw, because the new layout may have moved the card.
    const engine::Vec3 p = at(c.card);
    press(p);
    run_frames(1);
    ASSERT_TRUE(gm().isDragging);
    // The target slides under the held card, which does not move.
    engine.find(c.target)->set_position(p);
    release(p);
    run_frames(2);
    // Press and release share one point, so each case is also a tap. The new group target wins
    // over the tap, while the pile and the desk lose to it.
    EXPECT_EQ(selected(c.card), !c.new_group);
    if (c.new_group) {
      EXPECT_EQ(groups().back(), (Names{c.card}));
    } else {
      EXPECT_FALSE(gm().draggedCard) << "emptied after a tap";
    }
  }
  // Neither the pile nor the desk acted on its case, although 14 cards would have allowed both.
  EXPECT_TRUE(link().calls.empty());
  EXPECT_FALSE(gm().finished);
}

TEST_P(HandTouch, ADropOnAnotherCardPutsTheCardRightAfterIt) {
  // The only card of group 3 onto the first card of group 1.
  drag(at("rs9"), at("rp2"));
  EXPECT_EQ(groups(), (std::vector<Names>{{"rp2", "rs9", "rp3", "rp4"},
                                          {"bl5", "bl6", "bl7"},
                                          {"bp2", "bp3", "bp4", "bp5", "bp6", "bp7"}}));
  EXPECT_EQ(gm().spawnedCards[1]->name(), "rs9");
  expect_laid_out();
  // Slot 7 holds bp2 before and after the drop. With rs9's group gone the bp cards are the third
  // group, so the gap shrinks from 3 to 2.
  EXPECT_EQ(gm().cardPositions[7]->position().x - gm().initializedcardPositions[7].x, 2.0f);
  // Unlike after a tap or a glide back, draggedCard stays set after this drop. The last tap of the
  // test shows that it does not block the next touch.
  EXPECT_EQ(gm().draggedCard.get(), &hand_card("rs9"));
  // Labels and the meld check follow.
  EXPECT_FALSE(gm().check1);
  EXPECT_EQ(label(0).rfind("Invalid (", 0), 0u) << label(0);
  // The bp run has become the third group, so its result moves to check3 and the fourth panel is
  // hidden.
  EXPECT_TRUE(gm().check3);
  EXPECT_FALSE(gm().textcavas[3]->active_self());

  // Within a group the drop reorders it; a following tap still selects.
  drag(at("rp4"), at("rp2"));
  // rp4 is taken out and put back right behind rp2, which pushes rs9 and rp3 one place on.
  EXPECT_EQ(groups()[0], (Names{"rp2", "rp4", "rs9", "rp3"}));
  expect_laid_out();
  tap(at("rp3"));
  EXPECT_TRUE(selected("rp3"));
}

TEST_P(HandTouch, AHeldCardThatLeftTheHandIsDestroyedAtTheRelease) {
  engine::GameObject& held = hand_card("bl7");
  // The reference turns empty when the object is destroyed, so it can be tested afterwards, when
  // `held` must no longer be used.
  const engine::Ref<engine::GameObject> ref(held);
  const engine::Vec3 from = at("bl7");
  press(from);
  run_frames(1);
  gm().RemovefromSelectedlist(&held);
  // The card leaves the hand while the pointer is still down, so at the release it has no slot to
  // glide back to.
  std::erase(gm().spawnedCards, ref);
  release(from + engine::Vec3{0, 2, 0});
  run_frames(2);
  EXPECT_FALSE(ref);
}

TEST_P(HandTouch, OnlyPointRummyClearsAwayAStrayDropTarget) {
  engine::GameObject& stray = engine.create_object("New_Group");
  const engine::Ref<engine::GameObject> ref(stray);
  // The flag and the object are set up without a hold. One frame is enough for Point to remove
  // both, while Pool and Deals leave them alone.
  gm().newgroup = true;
  run_frames(1);
  EXPECT_EQ(static_cast<bool>(ref), GetParam() != RummyVariant::kPoint);
  EXPECT_EQ(gm().newgroup, GetParam() != RummyVariant::kPoint);
  if (GetParam() == RummyVariant::kPool) {
    auto& pool = dynamic_cast<GameManager_Pool&>(gm());
    // Moving the first card to the origin breaks the layout on purpose; ArrangeUpDown() has to put
    // it back on its slot.
    gm().spawnedCards[0]->set_position({});
    pool.ArrangeUpDown();
    expect_laid_out();
  }
}

TEST_P(HandTouch, TheCardPlaneFacesTheCamera) {
  engine::GameObject& c = hand_card("rp2");
  const engine::Vec3 p = c.position();
  // A ray along +z from z = -10 meets the card's plane at the card's own depth and keeps x and y.
  // A ray parallel to the plane, or one starting beyond it and heading away, gives the zero
  // vector.
  EXPECT_EQ(gm().GetIntersectionWithCardPlane({{1, 2, -10}, {0, 0, 1}}, &c), (engine::Vec3{1, 2, p.z}));
  EXPECT_EQ(gm().GetIntersectionWithCardPlane({{1, 2, -10}, {1, 0, 0}}, &c), (engine::Vec3{}));
  EXPECT_EQ(gm().GetIntersectionWithCardPlane({{1, 2, 5}, {0, 0, 1}}, &c), (engine::Vec3{}));
}

INSTANTIATE_TEST_SUITE_P(AllVariants, HandTouch, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

}  // namespace
}  // namespace rummy_hand::testing
