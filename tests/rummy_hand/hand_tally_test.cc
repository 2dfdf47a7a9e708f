// The meld check on whole hands: labels, panel flags, the tally, the three ticks and the
// declare rule.

#include <gtest/gtest.h>

#include "hand_fixture.h"

namespace rummy_hand::testing {
namespace {

// Runs the meld check on whole hands and compares labels, flags, counts, ticks and the declare
// rule with expected values. A table supplies wild card, groups and results; each hand is put into
// the groups, canvastext() binds the panels, and CheckAfterEveryMove() judges the groups and
// writes labels and tally. That order matters, because the counts of sequences are taken from the
// label texts. The remaining tests cover the kept group indexes, a broken run and a check without
// panels.
struct Tally {
  int numoflist, numofmatch, numofmatchcards, pure, impure;
  bool pure_tick, sequence_tick, score_tick, declare;
};

// An empty `wild` means no wild card. The groups may be fewer than six, but `labels` still names
// all six panels, as unused ones read "Invalid (0)".
struct HandCase {
  std::string what;
  std::string wild;
  std::vector<std::vector<std::string>> groups;
  std::vector<std::string> labels;  // all six panels
  Tally tally;
};

// In the first hand sevens are wild, so rs7 fills the gap in bl5 bl6 _ bl8 and the run is impure;
// 3 + 4 + 3 + 3 gives 13 matched cards. An invalid group shows its points, with face cards at 10:
// bl2 rs8 bpk is 2 + 8 + 10 = 20. The score tick needs every non-empty group valid, so it is on
// for an empty hand too. In these hands a declare takes two runs, one of them pure, even beside
// invalid groups.
const HandCase kHands[] = {
    {"a valid declare: two pure runs, an impure run and a set",
     "bl7",
     {{"rpa", "rp2", "rp3"},
      {"bl5", "bl6", "rs7", "bl8"},
      {"rs9", "bp9", "bl9"},
      {"rpj", "rpq", "rpk"}},
     {"Pure Sequence (0)", "Impure Sequence (0)", "Pure Set (0)", "Pure Sequence (0)",
      "Invalid (0)", "Invalid (0)"},
     {4, 4, 13, 2, 1, true, true, true, true}},
    {"one pure run and three sets: no declare",
     "",
     {{"rp4", "rp5", "rp6"},
      {"bl7", "rs7", "bp7"},
      {"rp9", "bl9", "rs9", "bp9"},
      {"blk", "rsk", "bpk"}},
     {"Pure Sequence (0)", "Pure Set (0)", "Pure Set (0)", "Pure Set (0)", "Invalid (0)",
      "Invalid (0)"},
     {4, 4, 13, 1, 0, true, false, true, false}},
    {"two pure runs and nothing else valid: the rule allows a declare",
     "",
     {{"rp4", "rp5", "rp6"}, {"bl2", "rs8", "bpk"}, {"bl9", "bl10", "blj"}, {"rs2", "bp3"}},
     {"Pure Sequence (0)", "Invalid (20)", "Pure Sequence (0)", "Invalid (5)", "Invalid (0)",
      "Invalid (0)"},
     {4, 2, 6, 2, 0, true, false, false, true}},
    {"one pure and one impure run in six groups",
     "",
     {{"rp4", "rp5", "rp6"}, {"bl2", "jkr1", "bl4"}, {"rs8"}, {"bp3"}, {"rs2"}, {"bpq", "blq"}},
     {"Pure Sequence (0)", "Impure Sequence (0)", "Invalid (8)", "Invalid (3)", "Invalid (2)",
      "Invalid (20)"},
     {6, 2, 6, 1, 1, true, true, false, true}},
    {"all groups empty",
     "",
     {},
     {"Invalid (0)", "Invalid (0)", "Invalid (0)", "Invalid (0)", "Invalid (0)", "Invalid (0)"},
     {0, 0, 0, 0, 0, false, false, true, false}},
};

class HandTally : public HandFixtureByVariant {};

TEST_P(HandTally, WholeHands) {
  gm().canvastext();
  for (const HandCase& h : kHands) {
    SCOPED_TRACE(variant_name(GetParam()) + ": " + h.what);
    if (gm().wildcard) gm().wildcard->destroy();
    gm().wildcard.reset();
    // The rank is cleared along with the card. A 7 left over from the first hand could make the
    // sevens of the second hand wild, where a pure set is expected.
    gm().wildcardrank = 0;
    if (!h.wild.empty()) show_wild_card(h.wild);
    deal_groups(h.groups);
    gm().canvastext();
    gm().CheckAfterEveryMove();

    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE("group " + std::to_string(k + 1));
      EXPECT_EQ(label(k), h.labels[static_cast<std::size_t>(k)]);
      // Searching backwards from position 0 can match only at the start, so this tests for the
      // prefix "Invalid".
      const bool valid = h.labels[static_cast<std::size_t>(k)].rfind("Invalid", 0) != 0;
      EXPECT_EQ(gm().check(k), valid);
      EXPECT_EQ(panel(k)->active, valid);
      // Shown and bound exactly for the non-empty groups.
      EXPECT_EQ(gm().label_panel_object(k)->active_self(), !gm().group(k)->empty());
    }
    const Tally& t = h.tally;
    EXPECT_EQ(gm().numoflist, t.numoflist);
    EXPECT_EQ(gm().numofmatch, t.numofmatch);
    EXPECT_EQ(gm().numofmatchcards, t.numofmatchcards);
    EXPECT_EQ(gm().numberofpuresequence, t.pure);
    EXPECT_EQ(gm().numberofimpuresequence, t.impure);
    EXPECT_EQ(gm().puresequence, t.pure > 0);
    EXPECT_EQ(gm().sequence, t.impure > 0);
    EXPECT_EQ(gm().puresequecetick->active_self(), t.pure_tick);
    EXPECT_EQ(gm().sequencetick->active_self(), t.sequence_tick);
    EXPECT_EQ(gm().scoretick->active_self(), t.score_tick);
    EXPECT_EQ(gm().isvaliddeclare(), t.declare);

    // Clearing the lists in deal_groups() drops references but destroys no object, so the cards of
    // a finished hand are removed here.
    for (int k = 0; k < 6; ++k)
      for (const CardRef& c : *gm().group(k)) c->destroy();
    run_frames(1);
  }
}

TEST_P(HandTally, TheLastPureAndImpureGroupIndexAreKept) {
  deal_groups({{"rp4", "rp5", "rp6"},
               {"bl2", "jkr1", "bl4"},
               {"rs8", "rs9", "rs10"},
               {"bp2", "bp3", "jkr2"}});
  gm().canvastext();
  gm().CheckAfterEveryMove();
  // Indexes count from 0 and a later group overwrites an earlier one: the pure runs are groups 0
  // and 2, the impure ones 1 and 3.
  EXPECT_EQ(gm().puresequenceint, 2);
  EXPECT_EQ(gm().sequencelist, 3);
}

TEST_P(HandTally, BreakingTheOnlyPureRunTurnsItsTickOffInTheSameCheck) {
  deal_groups({{"bl7", "rs7", "bp7"}, {"rp4", "rp5", "rp6"}, {"rs2"}});
  gm().canvastext();
  gm().CheckAfterEveryMove();
  ASSERT_TRUE(gm().puresequecetick->active_self());
  ASSERT_FALSE(gm().scoretick->active_self());

  // The 6 moves to the last group: the run is gone, nothing is counted twice.
  gm().list3.push_back(gm().list2.back());
  gm().list2.pop_back();
  // The panels are bound to the lists, so the labels follow without another canvastext(). Now rp4
  // rp5 make 9, rs2 rp6 make 8, and the three sevens are the one match left.
  gm().CheckAfterEveryMove();
  EXPECT_FALSE(gm().puresequecetick->active_self());
  EXPECT_EQ(gm().numberofpuresequence, 0);
  EXPECT_EQ(gm().numofmatch, 1);
  EXPECT_EQ(gm().numofmatchcards, 3);
  EXPECT_EQ(label(1), "Invalid (9)");
  EXPECT_EQ(label(2), "Invalid (8)");
  EXPECT_FALSE(gm().isvaliddeclare());
}

TEST_P(HandTally, MeldCheckWithoutLabelPanelsJudgesTheGroups) {
  // Before the first label refresh of a game there are no panels to write to.
  deal_groups({{"rp4", "rp5", "rp6"}, {"bl7", "rs7", "bp7"}});
  gm().CheckAfterEveryMove();
  EXPECT_TRUE(gm().check1);
  EXPECT_TRUE(gm().check2);
  EXPECT_EQ(gm().numofmatchcards, 6);
  EXPECT_TRUE(gm().scoretick->active_self());
  // The sequence counts are read from the labels, so none is counted.
  EXPECT_EQ(gm().numberofpuresequence, 0);
}

INSTANTIATE_TEST_SUITE_P(AllVariants, HandTally, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

}  // namespace
}  // namespace rummy_hand::testing
