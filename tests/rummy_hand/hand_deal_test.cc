// The deal on the manual clock: its timeline frame by frame, the glides, the flip, the wild
// card, the joker tagging and the start of play; then the layout of dealt hands.

#include <gtest/gtest.h>

#include "engine/input.h"
#include "hand_fixture.h"
#include "rummy_hand/glide.h"

namespace rummy_hand::testing {
namespace {

// At 60 frames per second: 1 s + 0.2 s + 0.2 s before the clones appear, six frames per
// deal-in glide of 0.1 s, one frame per group-layout glide, then 1 s until play.
constexpr std::uint64_t kSpawnFrame = 84;
constexpr std::uint64_t kFramesPerDealIn = 6;

const std::vector<std::string> kThirteen = {"rs5", "rp6", "bl2", "rp3", "jkr1", "bp9", "rs9",
                                            "bla", "rp4", "blk", "bp2", "rsq",  "rp5"};

class HandDeal : public HandFixture {
 protected:
  void start_deal(const std::vector<std::string>& names, const std::string& joker) {
    link().cardNames = names;
    link().joker = joker;
    objects().manager_object->set_active(true);
  }
  void run_to_frame(std::uint64_t frame) {
    while (engine.frame_count() < frame) engine.frame(1.0 / fps);
  }
  engine::Vec3 slot_home(std::size_t i) const {
    return {kFirstSlotX + kSlotStep * static_cast<float>(i), kSlotY, 0};
  }
  engine::Vec3 shifted(std::size_t i, float units) const {
    return slot_home(i) + engine::Vec3{units, 0, 0};
  }
  std::string sprite_name(std::size_t i) {
    const auto* r = gm().spawnedCards[i]->get_component<engine::SpriteRenderer>();
    return r && r->sprite() ? r->sprite()->name : "<none>";
  }
  int order(const engine::GameObject& object) {
    const auto* r = object.get_component<engine::SpriteRenderer>();
    return r ? r->sorting_order() : -1;
  }
  static void expect_near(engine::Vec3 got, engine::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
  }
};

TEST_F(HandDeal, TimelineFromEnableToPlay) {
  start_deal(kThirteen, "BL9");  // wild rank 9: bp9 and rs9 are jokers, as is jkr1
  const engine::Vec3 spawn = gm().spawnPoint->position();

  run_to_frame(kSpawnFrame - 1);
  EXPECT_TRUE(gm().spawnedCards.empty());
  EXPECT_FALSE(gm().drop->active_self());

  // The clones appear face down at the deck, by suit and within a suit by rank.
  run_to_frame(kSpawnFrame);
  ASSERT_EQ(gm().spawnedCards.size(), 13u);
  EXPECT_TRUE(gm().drop->active_self());
  EXPECT_EQ(object_names(gm().spawnedCards),
            (std::vector<std::string>{"rp3", "rp4", "rp5", "rp6", "bla", "bl2", "blk", "rs5",
                                      "rs9", "rsq", "bp2", "bp9", "jkr1"}));
  EXPECT_EQ(object_names(gm().list5), (std::vector<std::string>{"jkr1"}));
  EXPECT_TRUE(gm().list6.empty());
  for (std::size_t i = 0; i < 13; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gm().spawnedCards[i]->position(), spawn);
    EXPECT_EQ(sprite_name(i), "backcard");
    EXPECT_FALSE(gm().spawnedCards[i]->get_component<CardAnimation>()->enabled());
  }

  // Nothing is touchable while the deal runs.
  press(spawn);
  run_frames(1);
  release(spawn);
  EXPECT_FALSE(gm().isDragging);
  EXPECT_FALSE(gm().draggedCard);

  // The deal-in glide of card 0: smoothstep from the deck, exactly on the slot at the end.
  const engine::Vec3 slot0 = slot_home(0);
  for (std::uint64_t k = 1; k < kFramesPerDealIn; ++k) {
    SCOPED_TRACE(k);
    run_to_frame(kSpawnFrame + k);
    const float t = static_cast<float>(k) / kFramesPerDealIn;
    expect_near(gm().spawnedCards[0]->position(),
                spawn + (slot0 - spawn) * ease_value(Ease::kSmoothstep, t));
    EXPECT_EQ(gm().spawnedCards[1]->position(), spawn) << "one card at a time";
  }
  run_to_frame(kSpawnFrame + kFramesPerDealIn);
  EXPECT_EQ(gm().spawnedCards[0]->position(), slot0);
  EXPECT_EQ(order(*gm().spawnedCards[0]), 1);
  EXPECT_EQ(gm().spawnedCards[1]->position(), spawn) << "its glide shows it at the start";

  // The last card lands on its (still home) slot; then flip, wild card and layout start.
  const std::uint64_t after_deal_in = kSpawnFrame + 13 * kFramesPerDealIn;
  run_to_frame(after_deal_in - 1);
  EXPECT_NE(gm().spawnedCards[12]->position(), slot_home(12));
  EXPECT_FALSE(gm().wildcard);
  run_to_frame(after_deal_in);
  EXPECT_EQ(gm().spawnedCards[12]->position(), slot_home(12));
  EXPECT_EQ(sprite_name(0), "rp3") << "the flip starts with card 0";
  EXPECT_EQ(sprite_name(1), "backcard");
  ASSERT_TRUE(gm().wildcard);
  EXPECT_EQ(gm().wildcardname, "bl9");
  EXPECT_EQ(gm().wildcard->name(), "bl9");
  EXPECT_EQ(gm().wildcard->position(), spawn);
  EXPECT_EQ(gm().wildcard->parent(), gm().wildcardlocation.get());
  EXPECT_EQ(gm().wildcard->local_scale(), (engine::Vec3{1.45f, 1.45f, 0}));
  EXPECT_FALSE(gm().wildcard->get_component<engine::BoxCollider2D>()->enabled());
  EXPECT_FALSE(gm().wildcard->get_component<Card>()->enabled());
  EXPECT_FALSE(gm().wildcard->get_component<ActiveCard>()->enabled());
  EXPECT_TRUE(gm().wildcard->get_component<CardAnimation>()->enabled());

  // The flip: one card every 0.1 s.
  run_to_frame(after_deal_in + 6);
  EXPECT_EQ(sprite_name(1), "rp4");
  EXPECT_EQ(sprite_name(2), "backcard");

  // The group layout: one frame per card onto the spaced slots, then the jokers are tagged.
  run_to_frame(after_deal_in + 12);
  EXPECT_NE(gm().spawnedCards[12]->position(), shifted(12, 4));
  EXPECT_EQ(gm().spawnedCards[11]->name(), "bp9");
  run_to_frame(after_deal_in + 13);
  EXPECT_EQ(gm().spawnedCards[12]->position(), shifted(12, 4));
  EXPECT_EQ(gm().spawnedCards[4]->position(), shifted(4, 1));
  EXPECT_EQ(object_names(gm().spawnedCards),
            (std::vector<std::string>{"rp3", "rp4", "rp5", "rp6", "bla", "bl2", "blk", "rs5",
                                      "joker", "rsq", "bp2", "joker", "joker"}));
  EXPECT_EQ(identities(gm().spawnedCards)[12], "jkr1");
  EXPECT_FALSE(gm().canplay);

  // The wild card ends its 0.4 s glide exactly above its place, with its badge.
  const engine::Vec3 wild_at = gm().wildcardlocation->position() + engine::Vec3{0, 0.15f, 0};
  run_to_frame(after_deal_in + 23);
  EXPECT_NE(gm().wildcard->position(), wild_at);
  EXPECT_EQ(gm().wildcard->child_count(), 0u);
  run_to_frame(after_deal_in + 24);
  EXPECT_EQ(gm().wildcard->position(), wild_at);
  EXPECT_EQ(order(*gm().wildcard), 0);
  ASSERT_EQ(gm().wildcard->child_count(), 1u);
  EXPECT_EQ(gm().wildcard->child(0)->local_position(), (engine::Vec3{-0.3f, -0.35f, 0}));
  EXPECT_EQ(order(*gm().wildcard->child(0)), 50);

  // Play starts 1 s after the layout, with the labels and the meld check.
  const std::uint64_t play = after_deal_in + 13 + 60;
  run_to_frame(play - 1);
  EXPECT_FALSE(gm().canplay);
  EXPECT_TRUE(gm().textcavas.empty());
  run_to_frame(play);
  EXPECT_TRUE(gm().canplay);
  ASSERT_EQ(gm().textcavas.size(), 6u);
  EXPECT_EQ(label(0), "Pure Sequence (0)");
  EXPECT_TRUE(gm().check1);
  for (std::size_t i = 0; i < 13; ++i) EXPECT_NE(sprite_name(i), "backcard") << i;
}

// A hand without "bp", with both printed jokers and no card of the wild rank.
const std::vector<std::string> kNoBlackSpades = {"rsj", "rp2", "jkr2", "bl5", "rs9", "rp3", "bl6",
                                                 "rs8", "jkr1", "rp4", "bl7", "rs10", "rpq"};

class HandDealLayout : public HandDeal {
 protected:
  std::vector<float> slot_offsets() {
    std::vector<float> out;
    for (std::size_t i = 0; i < kSlotCount; ++i)
      out.push_back(gm().cardPositions[i]->position().x - slot_home(i).x);
    return out;
  }
  std::vector<std::vector<std::string>> groups() {
    std::vector<std::vector<std::string>> out;
    for (int k = 0; k < 6; ++k) out.push_back(object_names(*gm().group(k)));
    return out;
  }
  // Every card sits on its slot.
  void expect_cards_on_slots() {
    for (std::size_t i = 0; i < gm().spawnedCards.size(); ++i)
      EXPECT_EQ(gm().spawnedCards[i]->position(), gm().cardPositions[i]->position()) << i;
  }
  // What the table connection does between two games.
  void reset_game() {
    for (int k = 0; k < 6; ++k) {
      for (const CardRef& c : *gm().group(k))
        if (c) c->destroy();
      gm().group(k)->clear();
    }
    if (gm().wildcard) gm().wildcard->destroy();
    for (const CardRef& p : gm().textcavas)
      if (p) p->destroy();
    gm().textcavas.clear();
    gm().spawnedCards.clear();
    gm().setFromAPI.clear();
    gm().spawned = false;
    gm().canplay = false;
    gm().wildcardrank = 0;
    objects().manager_object->set_active(false);
    run_frames(1);
  }
};

TEST_F(HandDealLayout, HandWithoutASuitClosesUpAndTagsThePrintedJokers) {
  deal(kNoBlackSpades, "rpa");
  ASSERT_TRUE(gm().canplay);
  using Names = std::vector<std::string>;
  EXPECT_EQ(groups(), (std::vector<Names>{{"rp2", "rp3", "rp4", "rpq"},
                                          {"bl5", "bl6", "bl7"},
                                          {"rs8", "rs9", "rs10", "rsj"},
                                          {"joker", "joker"},
                                          {},
                                          {}}));
  EXPECT_EQ(identities(gm().list4), (Names{"jkr2", "jkr1"}));
  EXPECT_EQ(slot_offsets(),
            (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 0}));
  expect_cards_on_slots();
  EXPECT_EQ(gm().spawnedCards, [&] {
    CardList all;
    for (int k = 0; k < 6; ++k) all.insert(all.end(), gm().group(k)->begin(), gm().group(k)->end());
    return all;
  }());
  // Four panels shown, one per group, and the slot order drawn left to right.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(gm().textcavas[k]->active_self(), k < 4) << k;
  for (std::size_t i = 0; i < 13; ++i)
    EXPECT_EQ(order(*gm().spawnedCards[i]), static_cast<int>(i) + 1) << i;
}

TEST_F(HandDealLayout, TouchAreasKeepToTheVisiblePartOfEachCardEveryFrame) {
  deal(kNoBlackSpades, "rpa");
  const auto expect_touch_areas = [this] {
    for (int k = 0; k < 6; ++k) {
      const CardList& cards = *gm().group(k);
      for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE("group " + std::to_string(k) + " card " + std::to_string(i));
        const auto* box = cards[i]->get_component<engine::BoxCollider2D>();
        const bool covered = i + 1 < cards.size();
        EXPECT_EQ(box->center(), covered ? (engine::Vec3{-0.25f, 0, 0}) : engine::Vec3{});
        EXPECT_EQ(box->size(), covered ? (engine::Vec3{0.5f, 1.41f, 0.2f})
                                       : (engine::Vec3{1, 1.41f, 0.2f}));
      }
    }
  };
  run_frames(1);
  expect_touch_areas();
  // rpq leaves the end of its group: rp4 is uncovered, and rpq alone is a whole card.
  gm().rearrangenewgroup(gm().list1.back());
  ASSERT_EQ(object_names(gm().list5), (std::vector<std::string>{"rpq"}));
  run_frames(1);
  expect_touch_areas();
}

TEST_F(HandDealLayout, EqualRanksGoToTheirSuitsInSuitOrder) {
  deal({"bp7", "rs7", "bl7", "rp7", "rp8", "bl8", "rs8", "bp8", "rp9", "blq", "rsk", "bp2", "bl4"},
       "rs3");
  using Names = std::vector<std::string>;
  EXPECT_EQ(groups(), (std::vector<Names>{{"rp7", "rp8", "rp9"},
                                          {"bl4", "bl7", "bl8", "blq"},
                                          {"rs7", "rs8", "rsk"},
                                          {"bp2", "bp7", "bp8"},
                                          {},
                                          {}}));
}

TEST_F(HandDealLayout, UnknownNamesAreSkippedAndAnEmptyHandStillStartsPlay) {
  struct Case {
    std::vector<std::string> names;
    std::size_t cards;
  };
  for (const Case& c : {Case{{"rp2", "zz9", "RP3", "bl5"}, 2}, Case{{}, 0}}) {
    SCOPED_TRACE(c.cards);
    reset_game();
    deal(c.names, "nothing-like-a-card");
    ASSERT_TRUE(gm().canplay);
    EXPECT_EQ(gm().spawnedCards.size(), c.cards);
    // An unknown wild card shows the first template.
    EXPECT_EQ(gm().wildcard->name(), "rpa");
    if (c.cards == 0) {
      EXPECT_EQ(slot_offsets(), std::vector<float>(kSlotCount, 0.0f));
      for (int k = 0; k < 6; ++k) EXPECT_TRUE(gm().group(k)->empty());
      ASSERT_EQ(gm().textcavas.size(), 6u);
      for (const CardRef& p : gm().textcavas) EXPECT_FALSE(p->active_self());
      run_frames(2);  // panels without a group stay hidden and harmless
    }
  }
}

TEST_F(HandDealLayout, NoTableStateShowsNoWildCardAndPlayStillStarts) {
  link().cardNames = {"rp2", "rp3", "bl5"};
  link().joker.reset();
  objects().manager_object->set_active(true);
  ASSERT_TRUE(run_until([this] { return gm().canplay; }, 8.0));
  EXPECT_FALSE(gm().wildcard);
  EXPECT_EQ(gm().wildcardname, "");
  EXPECT_EQ(gm().spawnedCards.size(), 3u);
}

TEST_F(HandDealLayout, AFourteenthCardTakesTheGapOfItsGroup) {
  deal(kNoBlackSpades, "rpa");
  const CardList panels = gm().textcavas;
  // A drawn card as its own group after the four.
  engine::GameObject& drawn = card("bpk");
  gm().list5.emplace_back(&drawn);
  gm().spawnedCards.emplace_back(&drawn);
  gm().relayout();
  EXPECT_EQ(slot_offsets().back(), 4.0f);
  EXPECT_EQ(drawn.position(), gm().cardPositions[13]->position());
  EXPECT_EQ(order(drawn), 14);
  EXPECT_TRUE(gm().textcavas[4]->active_self());
  EXPECT_EQ(gm().textcavas, panels) << "six panels per game, made once";
}

TEST_F(HandDealLayout, SecondGameDealsOntoTheOldSlotsAndLaysOutFromTheFirstHomes) {
  deal(kNoBlackSpades, "rpa");
  const engine::Vec3 wild_at = gm().wildcard->position();
  const std::vector<engine::Vec3> homes = gm().initializedcardPositions;
  reset_game();
  // Where the first game left slot 12: three units right, in the jokers' group.
  const engine::Vec3 old_slot12 = gm().cardPositions[12]->position();
  ASSERT_EQ(old_slot12, shifted(12, 3));

  const std::uint64_t enabled_at = engine.frame_count();
  start_deal(kThirteen, "bl9");
  run_to_frame(enabled_at + kSpawnFrame + 13 * kFramesPerDealIn - 1);
  ASSERT_EQ(gm().spawnedCards.size(), 13u);
  run_frames(1);
  EXPECT_EQ(gm().spawnedCards[12]->position(), old_slot12);
  run_until([this] { return gm().canplay; }, 3.0);
  ASSERT_TRUE(gm().canplay);
  EXPECT_EQ(gm().initializedcardPositions, homes);
  EXPECT_EQ(gm().spawnedCards[12]->position(), shifted(12, 4));
  EXPECT_EQ(gm().wildcard->position(), wild_at);
  EXPECT_EQ(gm().textcavas.size(), 6u) << "the new game made its own six panels";
}

TEST_F(HandDealLayout, EnableAfterASwitchOffMidGamePutsBackWhatTheStopCouldLeave) {
  deal(kThirteen, "bl9");
  auto* deck_collider =
      engine.find_any("placeholderCard")->get_component<engine::BoxCollider2D>();
  deck_collider->set_enabled(false);  // as a deck block stopped halfway leaves it
  gm().finished = true;
  gm().placeholderclicked = true;
  gm().isDragging = true;
  reset_game();
  start_deal(kThirteen, "bl9");
  EXPECT_TRUE(deck_collider->enabled());
  EXPECT_FALSE(gm().finished);
  EXPECT_FALSE(gm().placeholderclicked);
  EXPECT_FALSE(gm().isDragging);
  ASSERT_TRUE(run_until([this] { return gm().canplay; }, 8.0));
}

}  // namespace
}  // namespace rummy_hand::testing
