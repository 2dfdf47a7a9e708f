// Ending a turn: a card goes to the open pile (a discard) or onto the finish desk, which offers
// to declare the hand. The card is sent to the server and hidden (a discard) while the answer
// is awaited; the table connection then completes it (DiscardAfterONResponse) or glides it back
// (MoveCardBack). After an accepted finish card the client's own meld check decides between
// "declare" and the variant's wrong declare. At a time-out the turn timer discards the drawn
// card locally (AutoDiscardCard); the server makes that discard itself.
//
// One "drop-card" request is out at a time: `drop_awaiting_` holds its card until the reply,
// and the reply acts on that card whichever card the caller names. A finish card is sent as
// `discardCard` too, so the connection's refusal path returns it from the desk.

#include <algorithm>
#include <cctype>

#include "common/popup_message.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sprite_renderer.h"
#include "rummy_hand/card.h"
#include "rummy_hand/card_names.h"
#include "rummy_hand/glide.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/scene_object_ops.h"
#include "rummy_hand/label_panel.h"

namespace rummy_hand {

namespace {

constexpr char kEmptyDiscard[] = "RES_Check + Dicard card is empty";
constexpr char kNamelessCard[] = "Card name is null or empty.";
constexpr char kThirteenCards[] = "You have 13 cards, please draw a card to discard.";
constexpr char kJokerFinish[] = "Cannot Declare with Joker";
constexpr char kJokerFinishDeals[] = "Cannot declare with Joker";
constexpr char kWrongFinishPool[] =
    "Wrong Declare, Please declare only after all the groups are valid";
constexpr char kWrongFinishDeals[] =
    "Wrong Declare, Please declare ony after all the groups are valid";
constexpr char kWrongDeclareRefused[] = "Cannot accept wrong declare";
constexpr char kPileObject[] = "Discard_Area";
constexpr char kDeckObject[] = "placeholderCard";
constexpr char kNewGroupObject[] = "New_Group";
constexpr char kReloadScene[] = "SampleScene";
constexpr double kDeckBlockSeconds = 2.5;
constexpr double kReturnSeconds = 0.5;
constexpr float kReturnScale = 1.5f;
constexpr engine::Color kPlainTint{1, 1, 1, 1};  // #FFFFFF
constexpr std::size_t kFullHand = 14;

bool is_point(const HandManager& gm) { return &gm.variant() == &kPointRummy; }
bool is_pool(const HandManager& gm) { return &gm.variant() == &kPoolRummy; }
bool is_deals(const HandManager& gm) { return &gm.variant() == &kDealsRummy; }

void tint(engine::GameObject& card, engine::Color color) {
  if (auto* renderer = card.get_component<engine::SpriteRenderer>()) renderer->set_color(color);
}

void set_card_enabled(engine::GameObject& card, bool on) {
  if (auto* id = card.get_component<Card>()) id->set_enabled(on);
}

bool erase_card(CardList& list, const engine::GameObject* card) {
  auto it = std::find(list.begin(), list.end(), card);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void place_at(engine::GameObject& card, const engine::Engine& engine, std::string_view name) {
  if (const engine::GameObject* at = engine.find(name)) card.set_position(at->position());
}

void hide_end_of_turn_glows(const HandManager& gm) {
  if (TurnGlows* glows = gm.own_turn_glows()) {
    show(glows->discardglow, false);
    show(glows->finishdeskglow, false);
  }
}

// Takes a card out of the hand, its group and the selection.
void forget_card(HandManager& gm, const engine::GameObject* card) {
  erase_card(gm.spawnedCards, card);
  if (CardList* g = gm.draggedcardlist(card)) erase_card(*g, card);
  erase_card(gm.uplist, card);
}

// A card without a name can never be sent: it leaves every list and is destroyed.
void drop_nameless(HandManager& gm, engine::GameObject& card) {
  engine::log::error(kNamelessCard);
  forget_card(gm, &card);
  card.destroy();
}

// Group k was just emptied by a card vanishing without a re-layout. Later groups move one
// place forward, each with its label panel, so the hand shows the same as before while
// `spawnedCards` stays the groups in order for the next change of the hand.
void close_emptied_group(HandManager& gm, int k) {
  if (!gm.group(k)->empty()) return;
  bool later = false;
  for (int j = k + 1; j < 6; ++j) later = later || !gm.group(j)->empty();
  if (!later) return;
  std::vector<std::size_t> panel_index;
  for (int j = k; j < 5; ++j) {
    std::swap(*gm.group(j), *gm.group(j + 1));
    std::swap(gm.check(j), gm.check(j + 1));
    const auto a = static_cast<std::size_t>(j);
    if (a + 1 < gm.textcavas.size()) std::swap(gm.textcavas[a], gm.textcavas[a + 1]);
  }
  for (int j = k; j < 6; ++j) {
    engine::GameObject* panel = gm.label_panel_object(j);
    LabelPanel* label = panel ? gm.variant().label_panel_of(*panel) : nullptr;
    if (!label || !label->cards) continue;
    label->cards = gm.group(j);
    if (gm.group(j)->empty()) panel->set_active(false);
  }
}

int group_index_of(HandManager& gm, const engine::GameObject* card) {
  for (int k = 0; k < 6; ++k) {
    const CardList* g = gm.group(k);
    if (std::find(g->begin(), g->end(), card) != g->end()) return k;
  }
  return -1;
}

// Sends the finish card; it stays on the desk until the reply.
void send_finish_card(HandManager& gm, const CardRef& card, const std::string& name) {
  gm.discardCard = card;
  gm.drop_awaiting_ = card;
  gm.drop_is_finish_ = true;
  gm.finish_return_position_ = gm.finishdeskcardogpos;
  if (gm.table_link()) gm.table_link()->API_CALL_drop_card(upper_case(name));
}

// The finish card on the desk has no name: it goes, and so does the finishing state.
void drop_nameless_finish_card(HandManager& gm, engine::GameObject& card) {
  drop_nameless(gm, card);
  gm.finishdeskcard.reset();
  gm.finishdeskcardogpos = {};
  gm.finished = false;
  show(gm.declaredialogue, false);
}

// A Pool or Deals finish card left its group when it was sent; a refusal puts it back next to
// the neighbours it had, or as a group of its own when none of them is left in the hand.
void rejoin_group(HandManager& gm, const CardRef& card) {
  engine::GameObject* c = card.get();
  if (!c || gm.draggedcardlist(c)) return;
  if (CardList* g = gm.draggedcardlist(gm.finish_left_.get())) {
    g->insert(std::find(g->begin(), g->end(), gm.finish_left_) + 1, card);
  } else if (CardList* h = gm.draggedcardlist(gm.finish_right_.get())) {
    h->insert(std::find(h->begin(), h->end(), gm.finish_right_), card);
  } else {
    gm.goupshifting();
    CardList* target = &gm.list6;
    for (int k = 0; k < 6; ++k) {
      if (gm.group(k)->empty()) {
        target = gm.group(k);
        break;
      }
    }
    target->push_back(card);
  }
  // The hand order follows the groups again; cards outside them keep their place at the end.
  CardList order;
  for (int k = 0; k < 6; ++k) order.insert(order.end(), gm.group(k)->begin(), gm.group(k)->end());
  for (const CardRef& ref : gm.spawnedCards)
    if (std::find(order.begin(), order.end(), ref) == order.end()) order.push_back(ref);
  gm.spawnedCards = std::move(order);
  gm.finish_left_.reset();
  gm.finish_right_.reset();
  gm.slots_home();
  gm.checkspacing();
  gm.canvastext();
  gm.CheckAfterEveryMove();
}

// The server refused the finish card: back into the hand, touchable, and no finish pending.
void take_back_finish_card(HandManager& gm, const CardRef& card) {
  gm.isdeclared = false;
  gm.finished = false;
  if (engine::GameObject* c = card.get()) {
    c->set_local_scale({kReturnScale, kReturnScale, kReturnScale});
    set_card_enabled(*c, true);
  }
  rejoin_group(gm, card);
  gm.finishdeskcard.reset();
  gm.finishdeskcardogpos = {};
  show(gm.declaredialogue, false);
}

// One block of the deck and the pile, living in the frame of the step that holds it: the
// colliders come back when the last block ends, also when its step is stopped early.
class DeckBlock {
 public:
  explicit DeckBlock(HandManager& gm) : gm_(gm) {
    const engine::Engine& engine = gm.engine();
    for (const char* name : {kDeckObject, kPileObject}) {
      const engine::GameObject* object = engine.find(name);
      colliders_.emplace_back(object ? object->get_component<engine::BoxCollider2D>() : nullptr);
    }
    ++gm.deck_blocks_;
    switch_colliders(false);
  }
  DeckBlock(const DeckBlock&) = delete;
  DeckBlock& operator=(const DeckBlock&) = delete;
  ~DeckBlock() {
    if (gm_ && --gm_->deck_blocks_ > 0) return;
    switch_colliders(true);
  }

 private:
  void switch_colliders(bool on) {
    for (const auto& collider : colliders_)
      if (collider) collider->set_enabled(on);
  }

  engine::Ref<HandManager> gm_;
  std::vector<engine::Ref<engine::BoxCollider2D>> colliders_;
};

}  // namespace

// ---------------------------------------------------------------- discarding

void HandManager::DiscardCard(CardRef card) {
  if (!card) {
    if (!is_pool(*this)) common::show_popup(engine(), kEmptyDiscard);
    return;
  }
  if (drop_awaiting_) {
    // Another card is still with the server: this one goes back to where it was taken from.
    engine::log::warning("GameManager: a discard is still awaiting its reply");
    start_step(MoveCardBack(card, draggedCardOriginalPosition, kReturnSeconds));
    draggedCard.reset();
    return;
  }
  discardCard = card;
  const std::string name = upper_case(identity_of(card.get()));
  if (name.empty()) {
    drop_nameless(*this, *card);
    return;
  }
  if (table_link()) table_link()->API_CALL_drop_card(name);
  drop_awaiting_ = card;
  drop_is_finish_ = false;
  hide_end_of_turn_glows(*this);
  // It stays in its group and in the hand until the reply.
  card->set_active(false);
}

void HandManager::clickeddiscard() {
  if (spawnedCards.size() != kFullHand) {
    start_step(showtext(warning, kThirteenCards));
    cardsdown();
    uplist.clear();
    show(dicardcardbutton, false);
    return;
  }
  if (uplist.empty() || !uplist.front()) {
    common::show_popup(engine(), kEmptyDiscard);
    return;
  }
  if (drop_awaiting_) {
    engine::log::warning("GameManager: a discard is still awaiting its reply");
    return;
  }
  DiscardCard(uplist.front());
}

void HandManager::DiscardAfterONResponse(CardRef card, std::string area) {
  // The reply answers the request that is out, whichever card the caller names.
  if (drop_awaiting_) card = drop_awaiting_;
  drop_awaiting_.reset();
  drop_is_finish_ = false;

  start_step(hidecolliders());
  if (engine::GameObject* c = card.get()) {
    place_at(*c, engine(), area);
    erase_card(spawnedCards, c);
    if (CardList* g = draggedcardlist(c)) erase_card(*g, c);
    tint(*c, kPlainTint);
    set_card_enabled(*c, false);
    // A finish card stays on the desk.
    if (!isdeclared) c->destroy();
  }
  slots_home();
  checkspacing();
  place_cards();
  uplist.clear();  // the remaining cards keep their look
  show(dicardcardbutton, false);
  canvastext();
  CheckAfterEveryMove();

  if (!isdeclared) return;
  if ((numofmatchcards == 13 || numofmatchcards == 14) && isvaliddeclare()) {
    if (table_link()) table_link()->API_CALL_declare();
    return;
  }
  if (is_point(*this)) {
    if (table_link()) table_link()->API_CALL_Wrongdeclare();
    return;
  }
  // Pool and Deals take no wrong declare: the finish card goes to the pile instead.
  isdeclared = false;
  finished = false;
  if (engine::GameObject* c = card.get()) {
    place_at(*c, engine(), kPileObject);
    c->destroy();
  }
  finishdeskcard.reset();
  common::show_popup(engine(), kWrongDeclareRefused);
}

engine::Task<> HandManager::MoveCardBack(CardRef card, engine::Vec3 targetPosition,
                                         double duration) {
  // A card that is gone has nowhere to glide back to, and the hand stays as it is.
  if (!card) co_return;
  // The connection may run this step; the manager may go away meanwhile.
  const engine::Ref<HandManager> self(this);
  if (card && card == drop_awaiting_) {
    // The server refused the card that awaited its answer.
    const bool finish = drop_is_finish_;
    drop_awaiting_.reset();
    drop_is_finish_ = false;
    if (finish) {
      targetPosition = finish_return_position_;
      take_back_finish_card(*this, card);
    }
  }

  const Card* id = card ? card->get_component<Card>() : nullptr;
  const bool was_selected = id && id->cardup;
  set_collider(draggedCard.get(), true);
  co_await glide(card, targetPosition, duration, Ease::kLinear);
  if (!self) co_return;

  if (engine::GameObject* c = card.get()) {
    c->set_active(true);
    c->set_position(targetPosition);
    if (was_selected) {
      if (Card* selected = c->get_component<Card>()) selected->cardup = false;
      cardsdown();
    }
  }
  place_cards();
  // Shown again, all but a card that is still with the server.
  const std::size_t n = std::min(spawnedCards.size(), cardPositions.size());
  for (std::size_t i = 0; i < n; ++i)
    if (spawnedCards[i] && spawnedCards[i] != drop_awaiting_) spawnedCards[i]->set_active(true);
}

engine::Task<> HandManager::hidecolliders() {
  const DeckBlock block(*this);
  co_await engine::seconds(kDeckBlockSeconds);
}

// ---------------------------------------------------------------- the finish desk

void HandManager::Finishyes() {
  const CardRef card = finishdeskcard;
  if (!card) {
    finished = false;
    show(declaredialogue, false);
    return;
  }
  if (drop_awaiting_) {
    engine::log::warning("GameManager: a discard is still awaiting its reply");
    finishno();
    return;
  }
  const std::string name = identity_of(card.get());
  if (!is_point(*this) && numofmatchcards != 13 && numofmatchcards != 14) {
    start_step(showtext(warning, is_deals(*this) ? kWrongFinishDeals : kWrongFinishPool));
    finishno();
    return;
  }
  const std::string id = lower_case(name);
  if (id == "jkr1" || id == "jkr2") {
    common::show_popup(engine(), is_deals(*this) ? kJokerFinishDeals : kJokerFinish);
    finishno();
    return;
  }
  if (name.empty()) {
    drop_nameless_finish_card(*this, *card);
    return;
  }

  if (is_point(*this)) {
    // The card stays in its group: the hand sent with it still lists it.
    isdeclared = true;
  } else {
    // Pool and Deals send the hand without the finish card.
    const int k = group_index_of(*this, card.get());
    finish_left_.reset();
    finish_right_.reset();
    if (k >= 0) {
      CardList& g = *group(k);
      const auto at = std::find(g.begin(), g.end(), card);
      if (at != g.begin()) finish_left_ = *(at - 1);
      if (at + 1 != g.end()) finish_right_ = *(at + 1);
      g.erase(at);
    }
    CheckAfterEveryMove();
    hide_end_of_turn_glows(*this);
    slots_home();
    checkspacing();
    place_cards();
    isdeclared = true;
    // The finish card is the card still held since the drop on the desk.
    set_card_enabled(*card, false);
    canvastext();
    CheckAfterEveryMove();
  }
  send_finish_card(*this, card, name);
  finished = false;
  show(declaredialogue, false);
}

void HandManager::finishno() {
  const CardRef card = finishdeskcard;
  if (card && card == drop_awaiting_) {
    // The finish card is with the server: its answer decides (a refusal brings it back), and
    // the time-out discard waits for it, so the hand never loses the finish card and the drawn
    // card both.
    return;
  }
  finished = false;
  if (card) {
    card->set_local_scale({kReturnScale, kReturnScale, kReturnScale});
    start_step(MoveCardBack(card, finishdeskcardogpos, kReturnSeconds));
  }
  finishdeskcard.reset();
  finishdeskcardogpos = {};
  show(declaredialogue, false);
}

void HandManager::Finishwrongyes() {
  if (!is_point(*this)) return;
  const CardRef card = finishdeskcard;
  if (!card) return;
  if (drop_awaiting_) {
    engine::log::warning("GameManager: a discard is still awaiting its reply");
    finishno();
    return;
  }
  const std::string name = identity_of(card.get());
  if (name.empty()) {
    drop_nameless_finish_card(*this, *card);
    return;
  }
  isdeclared = true;
  send_finish_card(*this, card, name);
  finished = false;
}

// ---------------------------------------------------------------- the time-out discard

void HandManager::AutoDiscardCard(CardRef card) {
  engine::GameObject* c = card.get();
  if (!c) {
    common::show_popup(engine(), kEmptyDiscard);
    return;
  }
  if (drop_awaiting_) {
    // The card with the server still counts as a hand card, and its reply takes it out: a
    // discard now would leave 12. The seat timer asks again each frame, so a refused card that
    // comes back is followed by this discard as usual.
    return;
  }
  // `draggedCard` outlives the hold after a drop on the pile or the desk: only a card still
  // held counts.
  if (isDragging && draggedCard && getcardfromserver == draggedCard) {
    // The drawn card is in the player's hand: it just vanishes, the rest stays as it is.
    isDragging = false;
    draggedCard.reset();
    const int k = group_index_of(*this, c);
    forget_card(*this, c);
    if (k >= 0) close_emptied_group(*this, k);
    c->destroy();
    return;
  }

  start_step(hidecolliders());
  place_at(*c, engine(), kPileObject);
  forget_card(*this, c);
  slots_home();
  tint(*c, kPlainTint);
  if (identity_of(c).empty()) {
    drop_nameless(*this, *c);
    return;
  }
  hide_end_of_turn_glows(*this);
  checkspacing();
  place_cards();
  isDragging = false;
  c->set_active(false);
  set_card_enabled(*c, false);
  c->destroy();
  if (is_deals(*this)) {
    if (engine::GameObject* target = engine().find(kNewGroupObject)) target->destroy();
    newgroup = false;
  }
  canvastext();
  CheckAfterEveryMove();
}

// ---------------------------------------------------------------- messages and controls

void HandManager::showtoastmessage(std::string text) {
  common::show_popup(engine(), std::move(text));
}

void HandManager::reload() { engine().load_scene(kReloadScene); }

}  // namespace rummy_hand
