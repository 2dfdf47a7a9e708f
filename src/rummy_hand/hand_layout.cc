// The hand's layout rules that need no timing: the deal's sorts and suit groups, the
// compaction of the six groups, the gaps between groups on the slots, and the label refresh
// that binds one label panel to each non-empty group.

#include <algorithm>
#include <numeric>

#include "engine/engine.h"
#include "engine/log.h"
#include "rummy_hand/card_names.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/label_panel.h"

namespace rummy_hand {

namespace {

// Stable sort of `cards` by a key computed once per card.
template <class Key>
void sort_cards_by(CardList& cards, Key key) {
  std::vector<std::pair<int, CardRef>> keyed;
  keyed.reserve(cards.size());
  for (CardRef& c : cards) keyed.emplace_back(key(c.get()), std::move(c));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < cards.size(); ++i) cards[i] = std::move(keyed[i].second);
}

}  // namespace

void HandManager::SortSequence(CardList& cards) const {
  sort_cards_by(cards, [](const engine::GameObject* c) { return GetCardRankname(identity_of(c)); });
}

void HandManager::SortCorrectOrder() {
  sort_cards_by(spawnedCards, [](const engine::GameObject* c) { return GetSuitOrder(c); });
  for (int k = 0; k < 6; ++k) group(k)->clear();
  SplitCardsIntoGroups(list1, list2, list3, list4, list5, spawnedCards);
  // The glide belongs to a live deal; sorting a hand of a switched-off manager only sorts.
  if (game_object().active_in_hierarchy()) start_step(IntitializeMoveCards());
}

void HandManager::SplitCardsIntoGroups(CardList& l1, CardList& l2, CardList& l3, CardList& l4,
                                       CardList& l5, const CardList& cards) {
  std::array<CardList*, 5> by_suit{&l1, &l2, &l3, &l4, &l5};
  for (const CardRef& c : cards)
    by_suit[static_cast<std::size_t>(GetSuitOrder(c.get()))]->push_back(c);
}

void HandManager::goupshifting() {
  finallist.clear();
  for (int k = 0; k < 6; ++k)
    if (!group(k)->empty()) finallist.push_back(*group(k));
  for (int k = 0; k < 6; ++k) {
    if (k < static_cast<int>(finallist.size()))
      *group(k) = finallist[static_cast<std::size_t>(k)];
    else
      *group(k) = CardList();
  }
}

void HandManager::checkspacing() {
  goupshifting();
  // Group k (from 0) moves its slots k units to the right of where they stand.
  std::size_t slot = 0;
  for (int k = 0; k < 6; ++k) {
    for (std::size_t i = 0; i < group(k)->size(); ++i, ++slot) {
      if (slot >= cardPositions.size()) return;
      if (engine::GameObject* s = cardPositions[slot].get())
        s->set_position(s->position() + engine::Vec3{static_cast<float>(k), 0, 0});
    }
  }
}

void HandManager::canvastext() {
  if (!spawned) {
    if (!textovercardcanvas) {
      engine::log::warning("GameManager: no label panel template; groups go unlabelled");
    } else {
      for (int k = 0; k < 6; ++k)
        textcavas.emplace_back(&engine().instantiate(*textovercardcanvas));
    }
    spawned = true;
  }
  for (const CardRef& panel : textcavas)
    if (panel) panel->set_active(false);
  for (int k = 0; k < 6; ++k) {
    engine::GameObject* panel = label_panel_object(k);
    if (!panel || group(k)->empty()) continue;
    if (LabelPanel* label = variant_->label_panel_of(*panel)) label->cards = group(k);
    panel->set_active(true);
  }
}

}  // namespace rummy_hand
