// The deal: on every enable the hand manager takes the dealt names from its connection, clones
// the cards face down at the deck, sorts them into suit groups, glides them one by one onto
// the slots and then, side by side, turns them face up, shows the wild card and opens the gaps
// between the groups. Play starts when the group layout is done. The touch areas kept every
// frame during play are here too.
//
// Timeline of a 13-card deal: enable; 1 s; 0.2 s; 0.2 s; clones appear at the deck; 13 glides
// of 0.1 s; then together the flip (13 x 0.1 s), the wild card (0.4 s) and the group layout
// (13 glides of a frame each, 1 s, play).
//
// Every step reads the manager's fields again after each wait: a new-game reset may have
// emptied them meanwhile.

#include <algorithm>
#include <cctype>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "rummy_hand/card.h"
#include "rummy_hand/card_names.h"
#include "rummy_hand/glide.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/scene_object_ops.h"

namespace rummy_hand {

namespace {

constexpr double kDealInSeconds = 0.1;
constexpr double kFlipSeconds = 0.1;
constexpr double kWildCardSeconds = 0.4;
constexpr double kGroupLayoutSeconds = 0.01;
constexpr engine::Vec3 kWildCardScale{1.45f, 1.45f, 0};
constexpr engine::Vec3 kWildCardRaise{0, 0.15f, 0};
constexpr engine::Vec3 kFullCardCenter{0, 0, 0};
constexpr engine::Vec3 kFullCardSize{1, 1.41f, 0.2f};
constexpr engine::Vec3 kHalfCardCenter{-0.25f, 0, 0};
constexpr engine::Vec3 kHalfCardSize{0.5f, 1.41f, 0.2f};

template <class C>
void set_component_enabled(engine::GameObject& object, bool on) {
  if (auto* c = object.get_component<C>()) c->set_enabled(on);
}

}  // namespace

engine::Task<> HandManager::beginspawn() {
  co_await engine::seconds(1.0);
  co_await rummycardsspawn();
}

engine::Task<> HandManager::rummycardsspawn() {
  co_await engine::seconds(0.2);
  names = table_link_ ? &table_link_->card_names() : nullptr;
  for (const CardRef& t : deck)
    if (t) t->set_name(lower_case(t->name()));
  co_await engine::seconds(0.2);
  // This deal's templates only: a game that was never reset must not deal its cards twice.
  setFromAPI.clear();
  if (names && table_link_) {
    for (const std::string& name : *names)
      if (engine::GameObject* t = FindGameObjectByName(name)) setFromAPI.emplace_back(t);
  }
  if (drop) drop->set_active(true);
  SpawnCards();
  SortCorrectOrder();
}

engine::GameObject* HandManager::FindGameObjectByName(std::string_view name) const {
  for (const CardRef& t : deck)
    if (t && t->name() == name) return t.get();
  return nullptr;
}

void HandManager::SpawnCards() {
  spawnedCards = CardList();
  const engine::Vec3 at = spawnPoint ? spawnPoint->position() : engine::Vec3{};
  for (const CardRef& t : setFromAPI) {
    if (!t) continue;
    engine::GameObject& card = engine().instantiate(*t);
    card.set_position(at);
    set_component_enabled<CardAnimation>(card, false);
    card.set_name(t->name());
    spawnedCards.emplace_back(&card);
    auto* renderer = card.get_component<engine::SpriteRenderer>();
    if (auto* face = card.get_component<ActiveCard>(); face && renderer)
      face->ogsprite = renderer->sprite();
    if (renderer) renderer->set_sprite(backcard);
  }
  for (std::size_t i = 0; i < spawnedCards.size(); ++i)
    set_sorting_order(*spawnedCards[i], static_cast<int>(i) + 1);
  SortSequence(spawnedCards);
}

engine::Task<> HandManager::glide_cards_onto_slots(double seconds) {
  for (std::size_t i = 0; i < spawnedCards.size() && i < cardPositions.size(); ++i) {
    CardRef card = spawnedCards[i];
    CardRef slot = cardPositions[i];
    if (!card || !slot) continue;
    co_await glide(card, slot->position(), seconds, Ease::kSmoothstep);
    if (!card || !slot) continue;
    card->set_position(slot->position());
    set_sorting_order(*card, static_cast<int>(i) + 1);
  }
}

engine::Task<> HandManager::IntitializeMoveCards() {
  co_await glide_cards_onto_slots(kDealInSeconds);
  start_step(startanimate());
  start_step(spawnwildcard());
  start_step(MoveCardsingroup());
}

engine::Task<> HandManager::startanimate() {
  for (std::size_t i = 0; i < spawnedCards.size(); ++i) {
    if (engine::GameObject* card = spawnedCards[i].get()) {
      auto* renderer = card->get_component<engine::SpriteRenderer>();
      auto* face = card->get_component<ActiveCard>();
      if (renderer && face && face->ogsprite) renderer->set_sprite(face->ogsprite);
    }
    co_await engine::seconds(kFlipSeconds);
  }
}

engine::Task<> HandManager::spawnwildcard() {
  const std::optional<std::string> joker = table_link_ ? table_link_->table_joker() : std::nullopt;
  wildcardname = lower_case(joker.value_or(std::string()));
  // Without a table state there is no wild card to show yet.
  if (!joker) co_return;
  engine::GameObject* shown = nullptr;
  for (const CardRef& t : deck)
    if (t && t->name() == wildcardname) shown = t.get();
  if (!shown && !deck.empty()) shown = deck.front().get();
  if (!shown) co_return;

  engine::GameObject& clone = engine().instantiate(*shown);
  clone.set_position(spawnPoint ? spawnPoint->position() : engine::Vec3{});
  clone.set_name(shown->name());
  wildcard = clone;
  if (wildcardlocation) clone.set_parent(wildcardlocation.get(), true);
  // Beside the deck for show only: it cannot be touched.
  set_component_enabled<engine::BoxCollider2D>(clone, false);
  set_component_enabled<Card>(clone, false);
  set_component_enabled<ActiveCard>(clone, false);
  set_component_enabled<CardAnimation>(clone, true);
  clone.set_local_scale(kWildCardScale);

  CardRef card = wildcard;
  const engine::Vec3 target =
      (wildcardlocation ? wildcardlocation->position() : clone.position()) + kWildCardRaise;
  co_await glide(card, target, kWildCardSeconds, Ease::kSmoothstep);
  if (!card) co_return;
  card->set_position(target);
  set_sorting_order(*card, 0);
  if (card->child_count() == 0 && wildjokerimage) put_badge(*card, *wildjokerimage);
}

engine::Task<> HandManager::MoveCardsingroup() {
  slots_home();
  checkspacing();
  co_await glide_cards_onto_slots(kGroupLayoutSeconds);
  // Tag the jokers before the first meld check; their identities stay.
  if (wildcard) wildcardrank = GetCardRank(wildcard.get());
  HandleWildCards(spawnedCards);
  HandleJokerCards(spawnedCards);
  co_await engine::seconds(1.0);
  canplay = true;
  canvastext();
  CheckAfterEveryMove();
}

void HandManager::handlealllist() {
  for (int k = 0; k < 6; ++k) boxcolidersizeadjust(*group(k));
}

void HandManager::boxcolidersizeadjust(const CardList& cards) {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    engine::GameObject* card = cards[i].get();
    auto* collider = card ? card->get_component<engine::BoxCollider2D>() : nullptr;
    if (!collider) continue;
    // A card that the next one overlaps is touched on its visible left half only.
    const bool covered = i + 1 < cards.size();
    collider->set_center(covered ? kHalfCardCenter : kFullCardCenter);
    collider->set_size(covered ? kHalfCardSize : kFullCardSize);
  }
}

}  // namespace rummy_hand
