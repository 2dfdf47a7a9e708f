// Card names: splitting, ranks, suits, the two names of a card object, jokers and the badge.

#include "rummy_hand/card_names.h"

#include <gtest/gtest.h>

#include "engine/sprite_renderer.h"
#include "hand_fixture.h"

namespace rummy_hand::testing {
namespace {

// One row of the name table. It holds two ranks because the two reads differ on case:
// GetCardRankname gives 0 for an upper-case letter, GetCardRankforresult takes it, so "RPK" reads
// 0 and 13. Digits have no case, so "RP10" reads 10 in both.
struct NameCase {
  std::string name;
  std::string first, rest;  // SplitString
  int rank;                 // GetCardRankname
  int result_rank;          // GetCardRankforresult
};

// The split cuts after the second character and keeps underscores, while the rank reads drop them
// first. So "r_p_1_0" splits into "r_" and "p_1_0" but still ranks 10, just as "rp10" does. A rank
// text must match as a whole: "1", "11" and "01" all give 0, as does a name of two characters or
// fewer.
TEST(CardNames, SplitAndRankOfEveryKindOfName) {
  const NameCase cases[] = {
      {"rpa", "rp", "a", 1, 1},     {"bl2", "bl", "2", 2, 2},
      {"rs9", "rs", "9", 9, 9},     {"bl10", "bl", "10", 10, 10},
      {"bpj", "bp", "j", 11, 11},   {"rpq", "rp", "q", 12, 12},
      {"rsk", "rs", "k", 13, 13},   {"rp_7", "rp", "_7", 7, 7},  // "_" ignored where a rank is read
      {"rp_q", "rp", "_q", 12, 12}, {"r_p_1_0", "r_", "p_1_0", 10, 10},
      {"BLA", "BL", "A", 0, 1},  // upper case: rank 0 but for the result test
      {"RPK", "RP", "K", 0, 13},    {"RP10", "RP", "10", 10, 10},
      {"rpQ", "rp", "Q", 0, 12},    {"jkr1", "jk", "r1", 0, 0},
      {"JKR2", "JK", "R2", 0, 0},   {"joker", "jo", "ker", 0, 0},
      {"rp1", "rp", "1", 0, 0},  // not a rank text
      {"rp11", "rp", "11", 0, 0},   {"rp01", "rp", "01", 0, 0},
      {"rpx", "rp", "x", 0, 0},     {"rp", "rp", "", 0, 0},  // no rank text
      {"r", "r", "", 0, 0},                                  // short
      {"", "", "", 0, 0},
  };
  for (const NameCase& c : cases) {
    // The quotes keep the row with the empty name recognisable in a failure message.
    SCOPED_TRACE("name \"" + c.name + "\"");
    const auto [first, rest] = HandManager::SplitString(c.name);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(rest, c.rest);
    EXPECT_EQ(HandManager::GetCardRankname(c.name), c.rank);
    EXPECT_EQ(HandManager::GetCardRankforresult(c.name), c.result_rank);
  }
}

class CardNamesOnObjects : public HandFixture {};

// One row for a card object, which carries two names: the object's own name, which joker tagging
// overwrites, and the name in its Card component, which stays. A suit order of 4 stands for
// whatever is not one of the four lower-case suit codes.
struct ObjectCase {
  std::string object_name;
  std::string identity;  // Card name
  int suit_order;
  int rank;
  std::string first_part;  // GetCardRankFirstPart ("_" removed)
  std::string suit;        // GetCardSuit
  std::string pure_suit;   // GetCardSuitforPureSequence
};

// The tagged joker rows show which read uses which name. With object name "joker" and card name
// "rp5", suit order, rank and GetCardSuit follow "joker" (4, 0, "jo"), and only
// GetCardSuitforPureSequence still answers "rp". A joker can thus count as its natural card in a
// pure sequence.
TEST_F(CardNamesOnObjects, EachOperationReadsItsOwnName) {
  const ObjectCase cases[] = {
      {"rp7", "rp7", 0, 7, "rp", "rp", "rp"},
      {"bl7", "bl7", 1, 7, "bl", "bl", "bl"},
      {"rs7", "rs7", 2, 7, "rs", "rs", "rs"},
      {"bp7", "bp7", 3, 7, "bp", "bp", "bp"},
      {"bl10", "bl10", 1, 10, "bl", "bl", "bl"},
      {"rp_q", "rp_q", 0, 12, "rp", "rp", "rp"},
      {"bla", "bla", 1, 1, "bl", "bl", "bl"},
      {"BLA", "BLA", 4, 0, "BL", "BL", "BL"},  // an upper-case rank letter reads 0
      {"jkr1", "jkr1", 4, 0, "jk", "jk", "jk"},
      {"RP7", "RP7", 4, 7, "RP", "RP", "RP"},  // suit codes are compared exactly
      {"r_p7", "r_p7", 0, 7, "rp", "r_", "r_"},
      {"x", "x", 4, 0, "x", "x", "x"},
      // A tagged joker: its object name says "joker", its identity keeps the card.
      {"joker", "rp5", 4, 0, "jo", "jo", "rp"},
      {"joker", "jkr2", 4, 0, "jo", "jo", "jk"},
  };
  for (const ObjectCase& c : cases) {
    SCOPED_TRACE("object \"" + c.object_name + "\", card \"" + c.identity + "\"");
    engine::GameObject& obj = card(c.identity);
    // The card is made under its identity and renamed afterwards, the order in which tagging
    // happens in play; the check that follows proves that the rename leaves the Card name alone.
    obj.set_name(c.object_name);
    EXPECT_EQ(obj.get_component<Card>()->name, c.identity);
    EXPECT_EQ(HandManager::GetSuitOrder(&obj), c.suit_order);
    EXPECT_EQ(HandManager::GetCardRank(&obj), c.rank);
    EXPECT_EQ(HandManager::GetCardRankFirstPart(&obj), c.first_part);
    EXPECT_EQ(HandManager::GetCardSuit(&obj), c.suit);
    EXPECT_EQ(HandManager::GetCardSuitforPureSequence(&obj), c.pure_suit);
  }
}

// Once the destroyed object is gone the reference tests false, and what it hands out must still be
// accepted by the name reads: rank 0, suit order 4 and empty suits, with no crash.
TEST_F(CardNamesOnObjects, AbsentCardReadsAsEmptyName) {
  engine::Ref<engine::GameObject> gone(&card("rp7"));
  gone->destroy();
  run_frames(1);
  ASSERT_FALSE(gone);
  EXPECT_EQ(HandManager::GetCardRank(gone.get()), 0);
  EXPECT_EQ(HandManager::GetSuitOrder(gone.get()), 4);
  EXPECT_EQ(HandManager::GetCardSuit(gone.get()), "");
  EXPECT_EQ(HandManager::GetCardSuitforPureSequence(gone.get()), "");
}

// Only one leading joker is skipped. With two jokers before "rs3" the second joker's own "jo" is
// the answer, so the result is not sure to be a natural suit.
TEST_F(CardNamesOnObjects, FirstSuitSkipsALeadingJoker) {
  struct Case {
    std::vector<std::string> names;
    std::string suit;
  } const cases[] = {
      {{"joker", "bl5", "bl6"}, "bl"},
      {{"rp4", "joker"}, "rp"},
      {{"joker", "joker", "rs3"}, "jo"},
      {{"joker"}, "jo"},  // a single card: no second card to look at
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.names));
    EXPECT_EQ(HandManager::GetFirstSuit(cards(c.names)), c.suit);
  }
}

// The identity must survive everything that happens to a card after cloning, since discards are
// sent under it. If a later enable took the name again, a tagged rp5 would turn into "joker" for
// good.
TEST_F(CardNamesOnObjects, CardIdentityIsTakenOnceAtTheClone) {
  engine::GameObject& clone = engine.instantiate(*deck_template("rp5"));
  EXPECT_EQ(clone.name(), "rp5(Clone)");
  EXPECT_EQ(clone.get_component<Card>()->name, "rp5");
  clone.set_name("rp5");

  // Tagged, hidden while a discard waits for the server, shown again after a refusal.
  clone.set_name("joker");
  // Both ways of enabling the component again are tried while the object is called "joker":
  // through the whole object, then through the component alone.
  clone.set_active(false);
  run_frames(1);
  clone.set_active(true);
  clone.get_component<Card>()->set_enabled(false);
  clone.get_component<Card>()->set_enabled(true);
  run_frames(1);
  EXPECT_EQ(clone.get_component<Card>()->name, "rp5");

  // An object built directly takes its name at its first enable, every "(Clone)" removed.
  engine::GameObject& built = engine.create_object("bl9(Clone)(Clone)");
  EXPECT_EQ(built.add_component<Card>().name, "bl9");
}

// The expected answers are those of comparing GetCardRankforresult with wildcardrank. "RPK" ranks
// 13 and is marked at 13; "JKR1" ranks 0 and is marked only when the wild rank is 0, that is, when
// the wild card is itself a printed joker.
TEST_F(CardNamesOnObjects, ResultMarksFollowTheWildRank) {
  gm().wildcardrank = 13;
  EXPECT_TRUE(gm().handlewildcardforresult("RPK"));
  EXPECT_FALSE(gm().handlewildcardforresult("JKR1"));
  gm().wildcardrank = 0;
  EXPECT_FALSE(gm().handlewildcardforresult("RPK"));
  EXPECT_TRUE(gm().handlewildcardforresult("JKR1"));
}

// Tagging is done by the manager's per-frame work, so these tests set up the hand and the wild
// card first and then let frames pass.
class JokerTagging : public HandFixture {
 protected:
  // Lets the manager's per-frame work run with the hand in play.
  void play() {
    // The manager has to be active and canplay set before the frame runs, because that one frame
    // does the tagging.
    objects().manager_object->set_active(true);
    gm().canplay = true;
    run_frames(1);
  }
  static int sorting(const engine::GameObject& o) {
    return o.get_component<engine::SpriteRenderer>()->sorting_order();
  }
};

TEST_F(JokerTagging, EveryCardOfTheWildRankAndEveryPrintedJokerGetsTaggedWithOneBadge) {
  deal_groups({{"rp5", "rp6", "rp7"}, {"bl5"}, {"rs5"}, {"bp5", "jkr1", "bp9"}});
  // Gives the cards the distinct sorting orders 1 to 8, so that a badge checked at 50 above its
  // card cannot match by taking another card's order.
  for (std::size_t i = 0; i < gm().spawnedCards.size(); ++i)
    gm().spawnedCards[i]->get_component<engine::SpriteRenderer>()->set_sorting_order(
        static_cast<int>(i) + 1);
  show_wild_card("rs5");
  play();

  EXPECT_EQ(gm().wildcardrank, 5);
  // The wild card rs5 makes rank 5 wild: rp5, bl5, rs5 and bp5 are tagged by rank and jkr1 as a
  // printed joker, five of the eight cards.
  EXPECT_EQ(
      object_names(gm().spawnedCards),
      (std::vector<std::string>{"joker", "rp6", "rp7", "joker", "joker", "joker", "joker", "bp9"}));
  EXPECT_EQ(identities(gm().spawnedCards),
            (std::vector<std::string>{"rp5", "rp6", "rp7", "bl5", "rs5", "bp5", "jkr1", "bp9"}));
  for (const CardRef& c : gm().spawnedCards) {
    SCOPED_TRACE(c->get_component<Card>()->name);
    if (c->name() != "joker") {
      EXPECT_EQ(c->child_count(), 0u);
      continue;
    }
    ASSERT_EQ(c->child_count(), 1u);
    const engine::GameObject& badge = *c->child(0);
    EXPECT_EQ(badge.local_position(), kBadgeLocalPosition);
    EXPECT_EQ(sorting(badge), sorting(*c) + 50);
  }

  run_frames(3);  // later frames: no second badge
  for (const CardRef& c : gm().spawnedCards)
    EXPECT_LE(c->child_count(), 1u) << c->get_component<Card>()->name;
}

// A printed joker gives wild rank 0, which no natural card here has, so only jkr1 is tagged. The
// hand has to keep rp5 and rpk under their own names.
TEST_F(JokerTagging, PrintedJokerAsWildCardTagsNoNaturalCard) {
  deal_groups({{"rp5", "rpk", "jkr1"}});
  show_wild_card("jkr2");
  play();
  EXPECT_EQ(gm().wildcardrank, 0);
  EXPECT_EQ(object_names(gm().spawnedCards), (std::vector<std::string>{"rp5", "rpk", "joker"}));
}

// Each condition is held back in turn on the same hand: first canplay is false, then finished is
// true. Only when both allow it does tagging happen.
TEST_F(JokerTagging, NothingIsTaggedWhileTheHandIsNotInPlay) {
  deal_groups({{"rp5", "jkr1"}});
  show_wild_card("bl5");
  objects().manager_object->set_active(true);
  run_frames(2);  // canplay still false
  EXPECT_EQ(object_names(gm().spawnedCards), (std::vector<std::string>{"rp5", "jkr1"}));

  gm().canplay = true;
  gm().finished = true;  // the finish dialogue is open
  run_frames(2);
  EXPECT_EQ(object_names(gm().spawnedCards), (std::vector<std::string>{"rp5", "jkr1"}));

  // A single frame is enough to catch up: rp5 is tagged by the rank of bl5, jkr1 as a printed
  // joker.
  gm().finished = false;
  run_frames(1);
  EXPECT_EQ(object_names(gm().spawnedCards), (std::vector<std::string>{"joker", "joker"}));
}

}  // namespace
}  // namespace rummy_hand::testing
