// The deal's sorts and suit groups, the compaction of the groups, the gaps on the slots and the
// label refresh.

#include <gtest/gtest.h>

#include "hand_fixture.h"

namespace rummy_hand::testing {
namespace {

// Checks the order of a dealt hand, its split into six groups and the gaps between the groups on
// the slots. Cards go through the rank sort and the suit split, or straight into the groups;
// checkspacing() then closes up empty groups and shifts the slots, and canvastext() binds the
// label panels to the result. These steps share the manager's group lists and slot objects, so the
// tests read the outcome there.
class HandLayout : public HandFixture {
 protected:
  // Deals `names` the way the deal orders them: by rank, then by suit into the groups.
  void deal_sorted(const std::vector<std::string>& names) {
    gm().spawnedCards = cards(names);
    // The rank sort comes first because the split by suit keeps that order inside a group. The
    // split also leaves spawnedCards as the groups joined in order.
    gm().SortSequence(gm().spawnedCards);
    gm().SortCorrectOrder();
  }
  std::vector<std::vector<std::string>> groups() {
    std::vector<std::vector<std::string>> out;
    for (int k = 0; k < 6; ++k) out.push_back(object_names(*gm().group(k)));
    return out;
  }
  // How far each slot stands right of its home position.
  std::vector<float> slot_offsets() {
    std::vector<float> out;
    // A slot's offset is the index of its group after compaction: 0 for the first group, 1 for the
    // second. Slots without a card read 0.
    for (int i = 0; i < kSlotCount; ++i)
      out.push_back(gm().cardPositions[static_cast<std::size_t>(i)]->position().x -
                    (kFirstSlotX + kSlotStep * static_cast<float>(i)));
    return out;
  }
};

TEST_F(HandLayout, SortSequenceOrdersByTheCardsOwnRank) {
  CardList hand = cards({"rsk", "rp7", "bla", "jkr1", "bp10", "rs2"});
  // Renaming the object leaves Card::name at rsk, so the card still sorts last as a king. The ace
  // sorts low, between the joker and the 2.
  hand[0]->set_name("joker");  // tagged: its identity still reads king
  gm().SortSequence(hand);
  EXPECT_EQ(identities(hand),
            (std::vector<std::string>{"jkr1", "bla", "rs2", "rp7", "bp10", "rsk"}));
}

TEST_F(HandLayout, EqualRanksInDifferentSuitsGoToTheirSuitsGroups) {
  deal_sorted({"bp7", "rs7", "jkr2", "bl7", "rp7", "rp2", "bl_q", "jkr1"});
  EXPECT_EQ(object_names(gm().spawnedCards),
            (std::vector<std::string>{"rp2", "rp7", "bl7", "bl_q", "rs7", "bp7", "jkr2", "jkr1"}));
  EXPECT_EQ(groups(),
            (std::vector<std::vector<std::string>>{
                {"rp2", "rp7"}, {"bl7", "bl_q"}, {"rs7"}, {"bp7"}, {"jkr2", "jkr1"}, {}}));
}

TEST_F(HandLayout, HandWithoutOneSuitMovesTheJokersGroupForward) {
  deal_sorted({"rp3", "rp4", "rp5", "bl9", "bl10", "blj", "blq", "rs2", "rs6", "rs8", "jkr1",
               "jkr2", "rpk"});
  // No bp card was dealt, so the fourth list is empty while the jokers wait in the fifth. This
  // hole is what checkspacing() has to close.
  ASSERT_TRUE(gm().list4.empty());
  gm().checkspacing();
  EXPECT_EQ(groups(), (std::vector<std::vector<std::string>>{{"rp3", "rp4", "rp5", "rpk"},
                                                             {"bl9", "bl10", "blj", "blq"},
                                                             {"rs2", "rs6", "rs8"},
                                                             {"jkr1", "jkr2"},
                                                             {},
                                                             {}}));
  EXPECT_EQ(slot_offsets(), (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 0}));
}

TEST_F(HandLayout, GapsOfGroupsOfThreeFourThreeAndThree) {
  deal_groups({{"rpa", "rp2", "rp3"},
               {"bl4", "bl5", "bl6", "bl7"},
               {"rs7", "bl7", "bp7"},
               {"bp9", "bp10", "bpj"}});
  gm().checkspacing();
  EXPECT_EQ(slot_offsets(), (std::vector<float>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0}));
}

TEST_F(HandLayout, CompactionDropsEmptyGroupsAndTheLabelsFollow) {
  deal_groups({{}, {"rp5"}, {}, {"bl2", "bl3"}, {}, {"rs9"}});
  gm().checkspacing();
  EXPECT_EQ(groups(),
            (std::vector<std::vector<std::string>>{{"rp5"}, {"bl2", "bl3"}, {"rs9"}, {}, {}, {}}));
  EXPECT_EQ(slot_offsets(), (std::vector<float>{0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  gm().canvastext();
  ASSERT_EQ(gm().textcavas.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE("panel " + std::to_string(k));
    const bool shown = k < 3;
    EXPECT_EQ(gm().label_panel_object(k)->active_self(), shown);
    if (shown) {
      // The panel points at the group list itself, not at a copy, so it must be the list with the
      // same index after compaction.
      EXPECT_EQ(panel(k)->cards, gm().group(k));
    }
  }

  // A second refresh makes no new panels.
  gm().canvastext();
  EXPECT_EQ(gm().textcavas.size(), 6u);
}

TEST_F(HandLayout, NoCardsLeavesSixEmptyGroupsAndEveryPanelHidden) {
  deal_groups({});
  gm().checkspacing();
  gm().canvastext();
  EXPECT_EQ(groups(), (std::vector<std::vector<std::string>>(6)));
  EXPECT_EQ(slot_offsets(), std::vector<float>(kSlotCount, 0.0f));
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(gm().label_panel_object(k)->active_self());
}

TEST_F(HandLayout, MoreCardsThanSlotsMovesOnlyTheSlotsThatExist) {
  deal_groups({{"rpa", "rp2", "rp3", "rp4", "rp5", "rp6", "rp7", "rp8", "rp9", "rp10"},
               {"bl2", "bl3", "bl4", "bl5", "bl6"}});
  // Ten and five cards make 15 for 14 slots: slots 10 to 13 move by 1 for the second group, and
  // the fifteenth card has no slot to move.
  gm().checkspacing();
  EXPECT_EQ(slot_offsets(), (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace rummy_hand::testing
