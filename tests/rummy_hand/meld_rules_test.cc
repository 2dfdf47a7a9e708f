// The meld rules group by group, for the three variants: what each test answers, the label it
// leaves, and the label the meld check finally shows.

#include <gtest/gtest.h>

#include <optional>

#include "hand_fixture.h"

namespace rummy_hand::testing {
namespace {

// Both tests write to the same label, so the three texts are snapshots in call order: a run reads
// "Pure Sequence (0)" after the first test, "Invalid" after the second and "Pure Sequence (0)"
// again after the full check. Texts are compared whole, so "Invalid" and "Invalid (0)" are
// different results.
struct Outcome {
  bool sequence;
  std::string sequence_label;  // after IsSequence
  bool set;
  std::string set_label;    // after AreAllCardsSameRank
  std::string final_label;  // after CheckAfterEveryMove
};

// `point` is also the expectation for Pool and Deals unless `pool_and_deals` holds a value, so a
// case where the variants agree leaves it empty.
struct MeldCase {
  std::string what;
  std::string wild;  // wild card's template name, "" for none
  std::vector<std::string> cards;
  Outcome point;
  std::optional<Outcome> pool_and_deals;  // where the variants differ
};

const Outcome kPure{true, "Pure Sequence (0)", false, "Invalid", "Pure Sequence (0)"};
const Outcome kImpure{true, "Impure Sequence (0)", false, "Invalid", "Impure Sequence (0)"};

// The number in a final "Invalid (n)" is the sum of the cards that are not jokers, with the ace
// and each picture card at 10. The broken run from ace to 7 gives 10 + 2 + 3 + 4 + 5 + 6 + 7 = 37.
// Jokers, printed or of the wild rank, add 0, so 4, 7 and a joker give 11.
const MeldCase kCases[] = {
    // Runs.
    {"ace low", "", {"rpa", "rp2", "rp3"}, kPure, {}},
    {"ace high", "", {"rpq", "rpk", "rpa"}, kPure, {}},
    {"ace stays low below a 7", "", {"rpa", "rp2", "rp3", "rp4", "rp5", "rp6"}, kPure, {}},
    {"a 7 makes the ace high and breaks the run",
     "",
     {"rpa", "rp2", "rp3", "rp4", "rp5", "rp6", "rp7"},
     {false, "Invalid", false, "Invalid", "Invalid (37)"},
     {}},
    {"no wrap from king to two",
     "",
     {"rpk", "rpa", "rp2"},
     {false, "Invalid", false, "Invalid", "Invalid (22)"},
     {}},
    {"order in the group does not matter", "", {"bl9", "bl7", "bl8"}, kPure, {}},
    {"mixed suits",
     "",
     {"rp4", "bl5", "rp6"},
     {false, "Invalid (0)", false, "Invalid", "Invalid (15)"},
     {}},
    {"repeated rank (two decks)",
     "",
     {"rp3", "rp3", "rp4"},
     {false, "Invalid (0)", false, "Invalid", "Invalid (10)"},
     {}},
    {"wild rank 9 lying out of place is a joker", "bl9", {"rp4", "rp5", "rp9"}, kImpure, {}},
    {"wild rank 5 in its natural place keeps the run pure",
     "bl5",
     {"rp4", "rp5", "rp6"},
     kPure,
     {}},
    {"printed joker in natural place makes the run impure",
     "",
     {"jkr1", "rpa", "rp2"},
     kImpure,
     {}},
    {"one gap, one joker", "", {"rp4", "rp5", "rp6", "rp8", "jkr1"}, kImpure, {}},
    {"two gaps, one joker",
     "",
     {"rp4", "rp7", "jkr1"},
     {false, "Invalid (0)", false, "Invalid", "Invalid (11)"},
     {}},
    {"one natural card and two jokers", "", {"rp3", "jkr1", "jkr2"}, kImpure, {}},
    {"jokers only",
     "",
     {"jkr1", "jkr2", "jkr1"},
     {false, "Invalid (0)", false, "Invalid", "Invalid (0)"},
     {}},
    {"ace with a queen and a joker is high everywhere", "", {"rpa", "rpq", "jkr1"}, kImpure, {}},
    {"ace with a jack and two jokers is high everywhere",
     "",
     {"rpa", "rpj", "jkr1", "jkr2"},
     kImpure,
     {}},
    {"ace with a 10 and three jokers: high only in Pool and Deals",
     "bl5",
     {"rpa", "rp10", "bl5", "jkr1", "jkr2"},
     {false, "Invalid (0)", false, "Invalid", "Invalid (20)"},
     kImpure},
    {"ace with a 7 and five jokers: the high ace leaves the bigger gap",
     "bl5",
     {"rpa", "rp7", "bl5", "rs5", "bp5", "jkr1", "jkr2"},
     kImpure,
     Outcome{false, "Invalid (0)", false, "Invalid", "Invalid (17)"}},
    // Sets.
    {"pure set",
     "",
     {"rp7", "bl7", "rs7"},
     {false, "Invalid (0)", true, "Pure Set (0)", "Pure Set (0)"},
     {}},
    {"set with one joker",
     "",
     {"rp7", "bl7", "jkr1"},
     {false, "Invalid (0)", true, "Impure Set (0)", "Impure Set (0)"},
     {}},
    {"a leading joker does not set the rank of a set",
     "",
     {"jkr1", "rp7", "bl7"},
     {false, "Invalid (0)", true, "Impure Set (0)", "Impure Set (0)"},
     {}},
    {"four of a kind and a joker",
     "",
     {"rp7", "bl7", "rs7", "bp7", "jkr2"},
     {false, "Invalid (0)", true, "Impure Set (0)", "Impure Set (0)"},
     {}},
    {"repeated suit code",
     "",
     {"rp7", "bl7", "rp7"},
     {false, "Invalid (0)", false, "Invalid", "Invalid (21)"},
     {}},
    {"two jokers repeat the code jo",
     "",
     {"rp7", "bl7", "jkr1", "jkr2"},
     {false, "Invalid (0)", false, "Invalid", "Invalid (14)"},
     {}},
    {"three cards of the wild rank are three jokers",
     "bp5",
     {"rp5", "bl5", "rs5"},
     {false, "Invalid (0)", false, "Invalid", "Invalid (0)"},
     {}},
    {"set label is written before the ranks are compared",
     "",
     {"rp2", "bl5", "rs9"},
     {false, "Invalid (0)", false, "Pure Set (0)", "Invalid (16)"},
     {}},
    {"impure set label before the ranks are compared",
     "",
     {"rpa", "bpk", "rs9", "jkr1"},
     {false, "Invalid (0)", false, "Impure Set (0)", "Invalid (29)"},
     {}},
    // Short and empty groups.
    {"empty group", "", {}, {false, "Invalid (0)", false, "Invalid", "Invalid (0)"}, {}},
    {"two cards of one suit",
     "",
     {"rp4", "rp5"},
     {false, "Invalid (0)", false, "Invalid", "Invalid (9)"},
     {}},
    {"two cards of one rank",
     "",
     {"rp4", "bl4"},
     {false, "Invalid (0)", false, "Invalid", "Invalid (8)"},
     {}},
    {"a short group's jokers are still tagged by the set test and score nothing",
     "bp5",
     {"rp5", "bl5"},
     {false, "Invalid (0)", false, "Invalid", "Invalid (0)"},
     {}},
    {"one picture card", "", {"bpq"}, {false, "Invalid (0)", false, "Invalid", "Invalid (10)"}, {}},
};

class MeldRules : public HandFixtureByVariant {};

// The whole table runs on one hand manager, so each pass has to clear what the previous case left:
// the wild card, its rank and the cards in list1.
TEST_P(MeldRules, EveryCaseForThisVariant) {
  gm().canvastext();  // makes the six label panels
  for (const MeldCase& c : kCases) {
    SCOPED_TRACE(variant_name(GetParam()) + ": " + c.what);
    // "Ace with a 10 and three jokers" shows the choice: Point expects a failure with 10 + 10 = 20
    // points, while Pool and Deals take the override and expect an impure run.
    const Outcome& want =
        GetParam() != RummyVariant::kPoint && c.pool_and_deals ? *c.pool_and_deals : c.point;
    // A rank left over from the case before would turn natural cards into jokers. The group 2, 5,
    // 9 follows a case with wild rank 5; with that rank still set, its 5 would count as a joker
    // and the label could not reach 2 + 5 + 9 = 16.
    if (gm().wildcard) gm().wildcard->destroy();
    gm().wildcard.reset();
    gm().wildcardrank = 0;
    if (!c.wild.empty()) show_wild_card(c.wild);
    deal_groups({c.cards});
    engine::GameObject* canvas = gm().label_panel_object(0);

    // The order of these two calls matters, because the set test overwrites the label of the
    // sequence test. Each label is therefore read before the next call.
    EXPECT_EQ(gm().IsSequence(gm().list1, canvas), want.sequence);
    EXPECT_EQ(label(0), want.sequence_label);
    EXPECT_EQ(gm().AreAllCardsSameRank(gm().list1, canvas), want.set);
    EXPECT_EQ(label(0), want.set_label);

    // The full check replaces whatever the set test left, even a "Pure Set (0)" on a group whose
    // ranks differ, and it is the step that puts the points into an invalid label.
    gm().CheckAfterEveryMove();
    EXPECT_EQ(label(0), want.final_label);
    // One passing test is enough for the group to count as a meld. No case in the table expects
    // both to pass.
    EXPECT_EQ(gm().check1, want.sequence || want.set);
    EXPECT_EQ(panel(0)->active, want.sequence || want.set);
    // The frame lets the destroyed cards go before the next case deals its own group.
    for (const CardRef& dealt : gm().list1) dealt->destroy();
    run_frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(AllVariants, MeldRules, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

// The two run tests on their own, where the sequence test would stop earlier.
class RunTests : public HandFixtureByVariant {};

TEST_P(RunTests, JokerRunAceThresholdIsTheVariants) {
  const int threshold = GetParam() == RummyVariant::kPoint ? 11 : 7;
  EXPECT_EQ(gm().variant().joker_run_ace_high_from, threshold);
  gm().canvastext();
  engine::GameObject* canvas = gm().label_panel_object(0);
  // rpa and one natural card, with just enough jokers for one reading of the ace: the low ace
  // (gap top - 2) up to a 7, the high ace (gap 13 - top) above it. The result tells which
  // reading the test took.
  for (int top = 3; top <= 13; ++top) {
    // With top 8 there are 13 - 8 = 5 jokers. Pool and Deals read the ace high and fill 9 to king,
    // so the run passes; Point still reads it low, would need 6 jokers for 2 to 7, and fails.
    SCOPED_TRACE("top rank " + std::to_string(top));
    // The index is the rank, so the two lowest entries are placeholders that the loop, starting at
    // 3, does not reach.
    const char* const texts[] = {"",  "a", "2", "3",  "4", "5", "6",
                                 "7", "8", "9", "10", "j", "q", "k"};
    CardList group = cards({"rpa", std::string("rp") + texts[top]});
    const bool high = top >= threshold;
    const int jokers = top <= 7 ? top - 2 : 13 - top;
    // Point thus fails for tops 8 to 10, between the point where the high ace gets cheaper and its
    // threshold of 11. Pool and Deals fail at 7 alone, where the high ace needs 6 jokers and gets
    // 5.
    const bool passes = top <= 7 ? !high : high;
    // The test is called directly with two natural cards and a joker count, so no minimum group
    // size applies. At top 13 the count is 0, and the label still says impure.
    EXPECT_EQ(gm().CheckSequenceWithJokers(group, "rp", jokers, canvas), passes);
    EXPECT_EQ(label(0), passes ? "Impure Sequence (0)" : "Invalid (0)");
  }
}

// Jokers are passed over and gaps are not judged here: 4, joker, 6 of one suit passes on suit and
// distinct ranks alone. A list without a natural card fails, and so does an empty one.
TEST_P(RunTests, SuitCheckWantsOneSuitAndNoRepeatAmongNaturalCards) {
  const struct {
    std::vector<std::string> names;
    bool ok;
  } cases[] = {
      {{"rp4", "joker", "rp6"}, true},
      {{"rp4", "joker", "bl6"}, false},
      {{"rp4", "joker", "rp4"}, false},
      {{"joker", "joker"}, false},  // no natural card: no suit
      {{}, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.names));
    EXPECT_EQ(gm().checksequencesuit(cards(test.names)), test.ok);
  }
}

INSTANTIATE_TEST_SUITE_P(AllVariants, RunTests, ::testing::ValuesIn(kAllVariants),
                         variant_test_name);

}  // namespace
}  // namespace rummy_hand::testing
