// Drawing a card: a press on the closed deck or the open pile with its turn, hand-size and
// joker checks, the request to the table connection and, once the reply names the card, its
// clone joining the hand as a group of its own (or the sixth group) and gliding to the 14th
// slot. The server decides which card comes; the hand only asks and then shows what it is told.
//
// Every considered press clears `getcard`; only the joker refusal and an empty pile open the
// draw again, so after a request the next draw waits for a status reply that gives the turn.

#include <algorithm>
#include <cctype>

#include "common/popup_message.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "rummy_hand/card.h"
#include "rummy_hand/card_names.h"
#include "rummy_hand/glide.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/scene_object_ops.h"

namespace rummy_hand {

namespace {

constexpr char kWaitForChaal[] = "Please Wait For Your Chaal";
constexpr char kFourteenCards[] = "You already have 14 cards, Please Discard a Card";
constexpr char kNoJokerPick[] = "You cannot pick joker card";
constexpr char kPileObject[] = "Discard_Area";
constexpr double kDeckRequestSeconds = 1.0;
constexpr double kDrawGlideSeconds = 0.5;
// A drawn card glides to the 14th slot.
constexpr std::size_t kDrawnSlot = 13;
constexpr std::size_t kHandBeforeDraw = 13;
constexpr std::size_t kFullHand = 14;

// A pile card's object name as a card name: "(Clone)" dropped, blanks trimmed, lower case.
std::string pile_card_name(std::string name) {
  static constexpr std::string_view kClone = "(Clone)";
  for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
    name.erase(at, kClone.size());
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(name.begin(), name.end(), blank);
  const auto last = std::find_if_not(name.rbegin(), name.rend(), blank).base();
  return first < last ? lower_case(std::string_view(&*first, static_cast<std::size_t>(last - first)))
                      : std::string();
}

// Not the player's turn, or a declare is under way at the table.
bool must_wait(HandManager& gm) {
  if (!gm.ischaal) return true;
  const TableLink* link = gm.table_link().get();
  return link && link->table_declare().value_or(false);
}

// The gate of both draws: the press uses up the allowed draw, and out of turn or with 14 cards
// in hand it is refused with its message.
bool passes_draw_gate(HandManager& gm) {
  if (!gm.getcard) return false;
  gm.getcard = false;
  if (must_wait(gm)) {
    gm.start_step(gm.showtext(gm.warning, kWaitForChaal));
    return false;
  }
  if (gm.spawnedCards.size() != kHandBeforeDraw) {
    gm.start_step(gm.showtext(gm.warning, kFourteenCards));
    return false;
  }
  return true;
}

// The request is out: the deck's hint goes, the finish desk's comes.
void glows_after_draw_request(const HandManager& gm) {
  if (TurnGlows* glows = gm.own_turn_glows()) {
    show(glows->placeholderglow, false);
    show(glows->finishdeskglow, true);
  }
}

}  // namespace

TurnGlows* HandManager::own_turn_glows() const {
  engine::GameObject* seat = engine().find("ProfilePic");
  engine::GameObject* timer = seat ? seat->child(0) : nullptr;
  return timer ? timer->get_component<TurnGlows>() : nullptr;
}

void HandManager::deck_press() {
  if (!passes_draw_gate(*this)) return;
  start_step(clicked());
  if (table_link()) table_link()->API_CALL_get_card();
  glows_after_draw_request(*this);
}

void HandManager::pile_press() {
  if (!passes_draw_gate(*this)) return;
  // The pile's top card is its second child; the first is the pile itself.
  engine::GameObject* pile = engine().find(kPileObject);
  engine::GameObject* top = pile ? pile->child(1) : nullptr;
  if (!top) {
    // Nothing lies on the pile: nothing to ask for, and the draw stays open.
    getcard = true;
    return;
  }
  const std::string name = pile_card_name(top->name());
  if (GetCardRankname(name) == GetCardRankname(wildcardname) || name == "jkr1" || name == "jkr2") {
    common::show_popup(engine(), kNoJokerPick);
    getcard = true;
    return;
  }
  if (table_link()) table_link()->API_CALL_get_drop_card();
  glows_after_draw_request(*this);
}

engine::Task<> HandManager::clicked() {
  placeholderclicked = true;
  co_await engine::seconds(kDeckRequestSeconds);
  placeholderclicked = false;
}

engine::Task<> HandManager::InatntiateSingleCard(std::string objectplaceholder) {
  // The connection runs this step; the manager may go away meanwhile.
  const engine::Ref<HandManager> self(this);
  // The step starts right after the connection stored its reply's card: read it now, since a
  // second reply in the same frame overwrites `askedCard` before this step wakes.
  const std::string name = lower_case(table_link() ? table_link()->asked_card() : std::string());
  co_await engine::next_frame();
  if (!self) co_return;

  if (spawnedCards.size() >= kFullHand) {
    // A second reply to one request, or a reply after the hand was completed: a 15th card
    // could never be discarded.
    engine::log::warning("GameManager: the drawn card \"" + name +
                         "\" is ignored, the hand already holds 14 cards");
    co_return;
  }
  const engine::GameObject* original = FindGameObjectByName(name);
  if (!original) {
    engine::log::error("GameManager: the drawn card \"" + name + "\" is not in the deck");
    co_return;
  }
  engine::GameObject& clone = engine().instantiate(*original);
  getcardfromserver = clone;

  new_card_group().emplace_back(&clone);

  const engine::GameObject* from = engine().find(objectplaceholder);
  if (from) clone.set_position(from->position());
  clone.set_name(name);
  drawnard = clone;

  spawnedCards.emplace_back(&clone);
  slots_home();
  checkspacing();
  if (kDrawnSlot < cardPositions.size() && cardPositions[kDrawnSlot]) {
    start_step(
        MoveNewCard(CardRef(clone), cardPositions[kDrawnSlot]->position(), kDrawGlideSeconds));
  }
  // The new card keeps gliding; the rest of the hand goes onto its slots.
  place_cards(&clone);
  canvastext();
  CheckAfterEveryMove();
}

engine::Task<> HandManager::MoveNewCard(CardRef card, engine::Vec3 targetPosition,
                                        double duration) {
  co_await glide(card, targetPosition, duration, Ease::kLinear);
  for (const CardRef& ref : spawnedCards) {
    engine::GameObject* c = ref.get();
    if (!c) continue;
    if (auto* id = c->get_component<Card>()) id->set_enabled(true);
    // The drawn card may be held already, taken as its glide ends.
    touch_on(*c);
  }
}

}  // namespace rummy_hand
