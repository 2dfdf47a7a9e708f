// The hand made equal to the server's after a lost link: a reply that went with the link
// leaves the hand and the server apart (a discard the server made while the card came back,
// a draw whose card never arrived). The server's list is the truth; only the cards that differ
// change, so the player's groups stay as they were.

#include <algorithm>
#include <set>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "rummy_hand/card.h"
#include "rummy_hand/card_names.h"
#include "rummy_hand/hand_manager.h"

namespace rummy_hand {

namespace {

bool erase_card(CardList& list, const engine::GameObject* card) {
  auto it = std::find(list.begin(), list.end(), card);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

bool HandManager::match_hand(const std::vector<std::string>& server_names) {
  std::multiset<std::string> wanted;
  for (const std::string& n : server_names) wanted.insert(lower_case(n));

  // Cards the server does not hold leave, the latest first (the card that came back).
  std::vector<CardRef> surplus;
  for (auto it = spawnedCards.rbegin(); it != spawnedCards.rend(); ++it) {
    const auto found = wanted.find(lower_case(identity_of(it->get())));
    if (found != wanted.end())
      wanted.erase(found);
    else
      surplus.push_back(*it);
  }
  for (const CardRef& card : surplus) {
    engine::log::warning("GameManager: \"" + identity_of(card.get()) +
                         "\" is no longer in the hand the server holds");
    erase_card(spawnedCards, card.get());
    if (CardList* g = draggedcardlist(card.get())) erase_card(*g, card.get());
    erase_card(uplist, card.get());
    if (draggedCard == card) {
      isDragging = false;
      draggedCard.reset();
    }
    if (engine::GameObject* c = card.get()) c->destroy();
  }

  // Cards the server holds and the hand lacks join as a group of their own after the others
  // (the sixth group when there are six), as a drawn card does.
  bool added = false;
  for (const std::string& name : wanted) {
    const engine::GameObject* original = FindGameObjectByName(name);
    if (!original) {
      engine::log::error("GameManager: the server's card \"" + name + "\" is not in the deck");
      continue;
    }
    engine::log::warning("GameManager: \"" + name + "\" joins the hand from the server's list");
    engine::GameObject& clone = engine().instantiate(*original);
    clone.set_name(name);
    new_card_group().emplace_back(&clone);
    spawnedCards.emplace_back(&clone);
    if (auto* id = clone.get_component<Card>()) id->set_enabled(true);
    if (auto* collider = clone.get_component<engine::BoxCollider2D>()) collider->set_enabled(true);
    getcardfromserver = clone;
    drawnard = clone;
    added = true;
  }

  if (surplus.empty() && !added) return false;
  // The groups stay in order; emptied ones close up in the re-layout.
  relayout();
  for (const CardRef& card : spawnedCards)
    if (engine::GameObject* c = card.get(); c && card != drop_awaiting_) c->set_active(true);
  return true;
}

}  // namespace rummy_hand
