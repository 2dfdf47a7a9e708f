#pragma once
// The hand manager: the component on the table scene's "GameManager" object that owns the
// player's hand. It holds the card objects of the 13 or 14 cards, their split into up to six
// groups laid out on 14 slots, the wild card, the turn flags that the table connection writes,
// the finish desk, the meld-rule tally and the group label panels.
//
// One class, HandManager, carries the fields and the behaviour; the three variant classes
// (GameManager for Point Rummy, GameManager_Pool, GameManager_Deal) give it their HandVariant
// and name the connection field the way their table scene and connection expect:
//
//   auto& gm = manager_object.add_component<GameManager_Pool>();
//   gm.poolrummymanager = connection;      // the same Ref as gm.table_link()
//
// The code is spread over a few files by subject: hand_manager.cc (life cycle), card_names.cc
// (names, ranks, jokers), meld_rules.cc (the rule tests and the tally), hand_layout.cc (sorting,
// grouping, compaction, gaps and the label refresh).
//
// Card objects are owned by the scene tree; every list here holds Refs, which read as absent
// once a card is destroyed. An absent card is treated as a card with an empty name.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "rummy_hand/hand_variant.h"
#include "rummy_hand/table_link.h"

namespace engine {
class Text;
}

namespace rummy_hand {

using CardRef = engine::Ref<engine::GameObject>;
using CardList = std::vector<CardRef>;

class LabelPanel;

// Where a rule test writes its label: a group label panel object and the label text of its
// first child, looked up once. Made from the panel object (may be null: nothing is written).
struct LabelTarget {
  // Implicit on purpose: callers hand over the panel object itself.
  LabelTarget(engine::GameObject* canvas = nullptr);
  LabelTarget(const engine::Ref<engine::GameObject>& canvas) : LabelTarget(canvas.get()) {}
  void write(std::string_view label) const;

  engine::GameObject* object = nullptr;
  engine::Text* text = nullptr;
};

class HandManager : public engine::Component {
 public:
  explicit HandManager(const HandVariant& variant);
  HandManager(const HandManager&) = delete;
  HandManager& operator=(const HandManager&) = delete;

  const HandVariant& variant() const { return *variant_; }
  // The scene's table connection (the variant's `cachetmanager` / `poolrummymanager` /
  // `dealrummymanager`); may be absent.
  engine::Ref<TableLink>& table_link() { return table_link_; }

  // ------------------------------------------------------------ card names (all static)
  // The first two characters (fewer if shorter) and the rest.
  static std::pair<std::string, std::string> SplitString(std::string_view text);
  static int GetSuitOrder(const engine::GameObject* card);
  static int GetCardRank(const engine::GameObject* card);
  static int GetCardRankname(std::string_view name);
  static int GetCardRankforresult(std::string_view name);
  static std::string GetCardRankFirstPart(const engine::GameObject* card);
  static std::string GetCardSuit(const engine::GameObject* card);
  static std::string GetCardSuitforPureSequence(const engine::GameObject* card);
  // Suit of the first card, or of the second when the first is a tagged joker. With fewer than
  // two cards: the first card's suit, or "" for an empty list.
  static std::string GetFirstSuit(const CardList& cards);
  static int CountJokers(const CardList& cards);
  static void HandleJokerCards(const CardList& cards);
  void HandleWildCards(const CardList& cards);
  // The per-frame joker tagging of the hand, with one badge per joker.
  void handlewildcardjokerimage();
  bool handlewildcardforresult(std::string_view name) const;

  // ------------------------------------------------------------ meld rules
  // `canvas` is the group's label panel object (its first child holds the label text); may be
  // null, then no label is written.
  bool IsSequence(const CardList& cards, const LabelTarget& canvas);
  bool AreAllCardsSameRank(const CardList& cards, const LabelTarget& canvas);
  bool checksequencesuit(const CardList& cards) const;
  bool CheckSequenceWithoutJokers(const CardList& cards, const LabelTarget& canvas);
  // `ranks` are the group's ranks by the cards' own names, sorted.
  bool IsSequenceValid(std::vector<int>& ranks, const CardList& cards,
                       const LabelTarget& canvas) const;
  bool CheckSequenceWithJokers(const CardList& cards, const std::string& firstSuit, int jokerCount,
                               const LabelTarget& canvas);
  void showinvalidnum(const LabelTarget& canvas, const CardList& list) const;
  void CheckAfterEveryMove();
  bool isvaliddeclare() const;

  // ------------------------------------------------------------ layout
  void SortSequence(CardList& cards) const;
  void SortCorrectOrder();
  static void SplitCardsIntoGroups(CardList& l1, CardList& l2, CardList& l3, CardList& l4,
                                   CardList& l5, const CardList& cards);
  void goupshifting();
  void checkspacing();
  void ClickedGroupcheckspacing() { checkspacing(); }
  // The group label refresh: makes the six label panels once per game, then shows and binds
  // one per non-empty group.
  void canvastext();

  // The re-layout that ends every change of the groups: every slot back on its home position,
  // `checkspacing`, card placement (`place_cards`), then the label refresh `canvastext` and the
  // meld check `CheckAfterEveryMove`.
  void relayout();
  // Every slot of `cardPositions` back on its home position.
  void slots_home();
  // Card placement: card i of `spawnedCards` on slot i, sorting order i + 1, collider on, for i
  // below both the card count and the slot count. `keep_position` (may be null) is a card that
  // gets its order and collider but stays where it is, such as a drawn card still gliding in.
  void place_cards(const engine::GameObject* keep_position = nullptr);

  // The six groups in order, and group k's label panel object (k from 0), or nullptr.
  CardList* group(int k);
  engine::GameObject* label_panel_object(int k) const;
  bool& check(int k);

  // ================================================================ fields
  // --- deck and deal ---
  CardList deck;  // one template per card name, printed jokers included
  // The connection's `cardNames` list itself; valid while the connection lives; may be null.
  std::vector<std::string>* names = nullptr;
  CardList setFromAPI;
  CardRef spawnPoint;
  engine::Sprite backcard;
  CardList spawnedCards;  // the hand in slot order: list1 followed by list2 ... list6

  // --- groups and slots ---
  CardList list1, list2, list3, list4, list5, list6;
  std::vector<CardList> finallist;
  CardList cardPositions;  // the 14 slot objects, left to right
  std::vector<engine::Vec3> initializedcardPositions;

  // --- wild card ---
  std::string wildcardname;
  CardRef wildcard;
  CardRef wildcardlocation;
  int wildcardrank = 0;
  CardRef wildjokerimage;  // badge template

  // --- selection and dragging ---
  CardRef draggedCard;
  bool isDragging = false;
  engine::Vec3 cardOffset;
  engine::Vec3 draggedCardOriginalPosition;
  float clicktime = 0;
  CardList uplist;
  bool newgroup = false;
  CardRef GroupcardPrefab;
  CardRef discradarea;

  // --- turn and drawing ---
  bool ischaal = false;
  bool getcard = false;
  bool placeholderclicked = false;
  CardRef drawnard;
  CardRef getcardfromserver;

  // --- discarding, finishing and declaring ---
  CardRef discardCard;
  CardRef finishdeskcard;
  engine::Vec3 finishdeskcardogpos;
  bool finished = false;
  bool isdeclared = false;
  bool dropcardresponse = false;
  CardRef declaredialogue;

  // --- meld-rule results ---
  bool check1 = false, check2 = false, check3 = false, check4 = false, check5 = false,
       check6 = false;
  int numofmatchcards = 0;
  int numberofpuresequence = 0;
  int numberofimpuresequence = 0;
  bool setcheck = false;  // the last set test's result
  int numoflist = 0;
  int numofmatch = 0;
  bool sequence = false;
  bool puresequence = false;
  int sequencelist = 0;
  int puresequenceint = 0;
  CardRef puresequecetick, sequencetick, scoretick;

  // --- group labels ---
  CardRef textovercardcanvas;  // label panel template
  CardList textcavas;          // the six label panels; element k belongs to group k+1
  bool spawned = false;

  // --- buttons, messages and table objects ---
  engine::Ref<engine::Text> warning;
  CardRef groupButton, dicardcardbutton, declare, declareback, drop;
  CardRef placeholder, discardholder, finishholder;

  // --- life cycle ---
  bool gamestart = false;
  bool canplay = false;

  // --- drawing, discarding and declaring ---
  // A press on the closed deck ("placeholderCard") and on the open pile ("Discard_Area"), as the
  // per-frame input detects them.
  void deck_press();
  void pile_press();
  // A held card released on "Discard_Area" with 14 cards: sends it as a discard and hides it.
  void DiscardCard(CardRef card);
  // Glides a card back to `targetPosition` and lays the hand out again.
  engine::Task<> MoveCardBack(CardRef card, engine::Vec3 targetPosition, double duration);

 protected:
  void on_enable() override;
  void update() override;

 private:
  engine::Task<> startbool();
  // Refreshes the wild rank from the wild card and tags the group's jokers.
  void tag_group_jokers(const CardList& cards);
  void set_panel_valid(const LabelTarget& canvas, bool valid) const;

  const HandVariant* variant_;
  engine::Ref<TableLink> table_link_;
  bool homes_recorded_ = false;
  std::vector<int> ranks_;  // scratch of the run tests
};

// Point Rummy ("Rummy_13").
class GameManager final : public engine::ComponentOf<GameManager, HandManager> {
 public:
  GameManager() : ComponentOf(kPointRummy), cachetmanager(table_link()) {}
  engine::Ref<TableLink>& cachetmanager;
};

// Pool Rummy ("Pool_Rummy").
class GameManager_Pool final : public engine::ComponentOf<GameManager_Pool, HandManager> {
 public:
  GameManager_Pool() : ComponentOf(kPoolRummy), poolrummymanager(table_link()) {}
  engine::Ref<TableLink>& poolrummymanager;
};

// Deals Rummy ("DealRummy").
class GameManager_Deal final : public engine::ComponentOf<GameManager_Deal, HandManager> {
 public:
  GameManager_Deal() : ComponentOf(kDealsRummy), dealrummymanager(table_link()) {}
  engine::Ref<TableLink>& dealrummymanager;
};

}  // namespace rummy_hand
