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
// The code is spread over a few files by subject: hand_manager.cc (life cycle, the per-frame
// gate, the re-layout), card_names.cc (names, ranks, jokers), meld_rules.cc (the rule tests and
// the tally), hand_layout.cc (sorting, grouping, compaction, gaps and the label refresh),
// hand_deal.cc (the deal and the touch areas), hand_touch.cc (touch input, selection, groups),
// hand_draw.cc and hand_discard.cc (drawing, discarding, finishing, declaring).
//
// Card objects are owned by the scene tree; every list here holds Refs, which read as absent
// once a card is destroyed. An absent card is treated as a card with an empty name.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/geometry.h"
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
  // Card placement: card i of `spawnedCards` on slot i, sorting order i + 1, touch_on, for i
  // below both the card count and the slot count. `keep_position` (may be null) is a card that
  // gets its order and collider but stays where it is, such as a drawn card still gliding in.
  void place_cards(const engine::GameObject* keep_position = nullptr);
  // Switches a hand card's touch area back on, unless the player holds that card now: its
  // release must see what lies under it (the pile), not the card itself.
  void touch_on(engine::GameObject& card) const;

  // The six groups in order, and group k's label panel object (k from 0), or nullptr.
  CardList* group(int k);
  // Where a card new to the hand goes: a group of its own after the others, or the sixth
  // group when all six are taken.
  CardList& new_card_group();
  engine::GameObject* label_panel_object(int k) const;
  bool& check(int k);

  // ------------------------------------------------------------ deal (timed steps)
  // Started on every enable: wait 1 s, then the deal.
  engine::Task<> beginspawn();
  // Takes the dealt names from the connection and the matching templates, then clones them.
  engine::Task<> rummycardsspawn();
  // The first object of `deck` whose object name equals `name` exactly, or nullptr.
  engine::GameObject* FindGameObjectByName(std::string_view name) const;
  // Clones `setFromAPI` face down at the deck into `spawnedCards`, then sorts it by rank.
  void SpawnCards();
  // The deal-in glide, card after card onto the slots; then the flip, the wild card and the
  // group layout side by side.
  engine::Task<> IntitializeMoveCards();
  engine::Task<> startanimate();
  engine::Task<> spawnwildcard();
  engine::Task<> MoveCardsingroup();
  // The cards' touch areas for the six groups, and for one group.
  void handlealllist();
  void boxcolidersizeadjust(const CardList& group);

  // ------------------------------------------------------------ touch input and groups
  // Press handling and the held card's movement; the release; a tap or a drop.
  void HandleInput();
  // Where `ray` meets the plane through `card` facing the camera; the world origin when it is
  // parallel to the plane, when the plane lies behind the ray, or without a card or camera.
  engine::Vec3 GetIntersectionWithCardPlane(const engine::Ray& ray,
                                            const engine::GameObject* card) const;
  void HandleCardRelease();
  void moveback();
  void MoveCardUp(CardRef card);
  engine::Task<> MoveCardUP(CardRef card);
  engine::Task<> MoveCardDown(CardRef card);
  // Puts the whole selection down (white, `cardup` cleared, `uplist` empty) and places the cards.
  void cardsdown();
  // Makes the "New_Group" drop target for the current hold (none with six groups).
  void InstantiateGroupCard();
  void rearrangenewgroup(CardRef card);
  void ClickedNewGroupAddObjectAfterNewCard(CardRef card, CardList& group);
  void MoveCard2(const CardList& list, std::size_t fromIndex, std::size_t toIndex,
                 CardRef releasedcard);
  void RearrangeGroup(CardRef card, CardRef tocard);
  void AddObjectAfter(CardRef targetcard, CardRef draggedcard, CardList& list);
  // The first of `list1` ... `list6` that holds the card, or nullptr.
  CardList* draggedcardlist(const engine::GameObject* card);
  void RemovefromSelectedlist(const engine::GameObject* card);
  // The Group button: the selected cards become a new group.
  void clickedgroupbutton();
  // Shows `message` on `label` (its object switched on) and hides the label 2 s later.
  engine::Task<> showtext(engine::Ref<engine::Text> label, std::string message);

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
  // The closed deck's face-down stack: shown while the manager runs a game.
  CardRef deckstack;

  // --- life cycle ---
  bool gamestart = false;
  bool canplay = false;

  // --- drawing, discarding and declaring ---
  // (hand_draw.cc, hand_discard.cc)
  // A press on the closed deck ("placeholderCard") and on the open pile ("Discard_Area"), as the
  // per-frame input detects them; each acts only while `getcard` is set.
  void deck_press();
  void pile_press();
  // Sets `placeholderclicked` for 1 s after a deck request.
  engine::Task<> clicked();
  // The reply to a draw: clones the card named by the connection's `askedCard` into the hand at
  // the object named `objectplaceholder` and glides it to the 14th slot. The connection runs it
  // on its own component, so it completes even when this manager is switched off meanwhile.
  // `askedCard` is read when the step starts, so each reply clones its own card; a reply that
  // finds 14 cards in hand adds nothing.
  engine::Task<> InatntiateSingleCard(std::string objectplaceholder);
  // The drawn card's linear glide; at its end every hand card is touchable again.
  engine::Task<> MoveNewCard(CardRef card, engine::Vec3 targetPosition, double duration);

  // A held card released on "Discard_Area" with 14 cards: sends it as a discard and hides it.
  void DiscardCard(CardRef card);
  // The Discard button: discards the one selected card, or says why not.
  void clickeddiscard();
  // The server accepted the card (`area` "Discard_Area" for a discard, "FinishDesk" for the
  // finish card): it leaves the hand, and a finish goes on to the declare.
  void DiscardAfterONResponse(CardRef card, std::string area);
  // Glides a card back to `targetPosition` and lays the hand out again. Called with the card
  // awaiting a "drop-card" reply, it is the refusal of that request: a finish card then goes
  // back from the desk to where it lay and the finishing state is cleared.
  engine::Task<> MoveCardBack(CardRef card, engine::Vec3 targetPosition, double duration);
  // The closed deck and the open pile ignore presses for 2.5 s.
  engine::Task<> hidecolliders();
  // The declare dialogue: Yes sends the finish card, No returns it; Point Rummy's second
  // confirm sends it without the joker check (a no-op in the other variants).
  void Finishyes();
  void finishno();
  void Finishwrongyes();
  // The turn ran out with 14 cards: the drawn card leaves the hand without a word to the server.
  void AutoDiscardCard(CardRef card);
  // After a lost link (hand_resync.cc): makes the hand hold exactly the cards the server
  // lists for the player (any spelling). Cards the server does not hold leave, the latest
  // first; cards it holds that the hand lacks join as a group of their own; the other cards
  // keep their groups. True when anything changed.
  bool match_hand(const std::vector<std::string>& server_names);
  // A pop-up message for 3 s.
  void showtoastmessage(std::string text);
  // Loads the scene "SampleScene".
  void reload();
  // The help glows of the player's own seat turn timer (child 0 of "ProfilePic"), or nullptr.
  TurnGlows* own_turn_glows() const;

  // The one "drop-card" request awaiting its reply: the card sent (absent when none, also once
  // the card is gone), whether it was the finish card, and where that card lay before the desk.
  CardRef drop_awaiting_;
  bool drop_is_finish_ = false;
  engine::Vec3 finish_return_position_;
  // A Pool or Deals finish card leaves its group when sent: its neighbours there, so that a
  // refused finish card rejoins its group (absent where it had none).
  CardRef finish_left_, finish_right_;
  // Deck and pile blocks running; the colliders come back when the last one ends.
  int deck_blocks_ = 0;

 protected:
  void on_enable() override;
  void on_disable() override;
  void update() override;

 private:
  engine::Task<> startbool();
  // Glides card i of the hand onto slot i, one card after another, each over `seconds` with
  // smoothstep, and gives it sorting order i + 1.
  engine::Task<> glide_cards_onto_slots(double seconds);
  // The re-layout without the label refresh and meld check.
  void layout_cards();
  // The pointer ray of this frame (first touch, else the mouse), or none without a camera.
  std::optional<engine::Ray> pointer_ray() const;
  void start_hold(engine::GameObject& card, const engine::Ray& ray);
  // Destroys every active object named "New_Group" (the drop targets made for holds).
  void destroy_new_group_targets();
  void show_discard_button_rule();
  // Ends a selection as the group operations do: white, `cardup` cleared, `uplist` emptied,
  // the Group button hidden.
  void end_selection();
  bool in_hand(const engine::GameObject* card) const;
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
  // Card placement on its own.
  void ArrangeUpDown() { place_cards(); }
};

// Deals Rummy ("DealRummy").
class GameManager_Deal final : public engine::ComponentOf<GameManager_Deal, HandManager> {
 public:
  GameManager_Deal() : ComponentOf(kDealsRummy), dealrummymanager(table_link()) {}
  engine::Ref<TableLink>& dealrummymanager;
};

}  // namespace rummy_hand
