#include "rummy_hand/hand_manager.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sprite_renderer.h"
#include "rummy_hand/label_panel.h"

namespace rummy_hand {

namespace {

template <class Panel>
LabelPanel* panel_of(const engine::GameObject& object) {
  return object.get_component<Panel>();
}

}  // namespace

const HandVariant kPointRummy{"Point Rummy", 11, &panel_of<PanelPositioner>};
const HandVariant kPoolRummy{"Pool Rummy", 7, &panel_of<PoolPositioner>};
const HandVariant kDealsRummy{"Deals Rummy", 7, &panel_of<Deal_positioner>};

HandManager::HandManager(const HandVariant& variant) : variant_(&variant) {}

CardList* HandManager::group(int k) {
  switch (k) {
    case 0:
      return &list1;
    case 1:
      return &list2;
    case 2:
      return &list3;
    case 3:
      return &list4;
    case 4:
      return &list5;
    default:
      return &list6;
  }
}

CardList& HandManager::new_card_group() {
  if (list6.empty()) {
    for (int k = 0; k < 5; ++k)
      if (group(k)->empty()) return *group(k);
  }
  return list6;
}

bool& HandManager::check(int k) {
  switch (k) {
    case 0:
      return check1;
    case 1:
      return check2;
    case 2:
      return check3;
    case 3:
      return check4;
    case 4:
      return check5;
    default:
      return check6;
  }
}

engine::GameObject* HandManager::label_panel_object(int k) const {
  return k >= 0 && static_cast<std::size_t>(k) < textcavas.size()
             ? textcavas[static_cast<std::size_t>(k)].get()
             : nullptr;
}

void HandManager::on_enable() {
  // The slots' home positions are those of the first game; later layouts start from them.
  if (!homes_recorded_) {
    homes_recorded_ = true;
    initializedcardPositions.clear();
    for (const CardRef& slot : cardPositions)
      initializedcardPositions.push_back(slot ? slot->position() : engine::Vec3{});
  }
  // A switch-off stops every step of the last game where it stood: a deck block that never
  // switched the colliders back on, a deck request flag never cleared, a hold never released.
  // None of that may carry over into the new deal.
  finished = false;
  canplay = false;
  isDragging = false;
  newgroup = false;
  placeholderclicked = false;
  draggedCard.reset();
  for (engine::GameObject* target : {engine().find_any("placeholderCard"), discradarea.get()})
    if (auto* collider = target ? target->get_component<engine::BoxCollider2D>() : nullptr)
      collider->set_enabled(true);

  for (CardRef* holder : {&placeholder, &discardholder, &finishholder})
    if (*holder) (*holder)->set_active(true);
  if (deckstack) deckstack->set_active(true);
  start_step(beginspawn());
  start_step(startbool());
}

void HandManager::on_disable() {
  // The game is over (or the table goes away): no deck to draw from until the next deal.
  if (deckstack && !deckstack->is_destroying()) deckstack->set_active(false);
}

void HandManager::update() {
  // Point Rummy tidies away a drop target left without a held card, even while idle.
  if (variant_ == &kPointRummy && !draggedCard) {
    destroy_new_group_targets();
    newgroup = false;
  }
  if (finished || !canplay) return;
  handlewildcardjokerimage();
  handlealllist();
  for (std::size_t i = 0; i < spawnedCards.size(); ++i)
    if (engine::GameObject* card = spawnedCards[i].get())
      if (auto* renderer = card->get_component<engine::SpriteRenderer>())
        renderer->set_sorting_order(static_cast<int>(i) + 1);
  HandleInput();
  if (!isDragging) return;
  const engine::Input& input = engine().input();
  const bool released = input.get_mouse_button_up(0) ||
                        (input.touch_count() > 0 &&
                         input.get_touch(0).phase == engine::TouchPhase::kEnded);
  if (released) HandleCardRelease();
}

void HandManager::slots_home() {
  const std::size_t n = std::min(cardPositions.size(), initializedcardPositions.size());
  for (std::size_t i = 0; i < n; ++i)
    if (engine::GameObject* slot = cardPositions[i].get())
      slot->set_position(initializedcardPositions[i]);
}

void HandManager::place_cards(const engine::GameObject* keep_position) {
  const std::size_t n = std::min(spawnedCards.size(), cardPositions.size());
  for (std::size_t i = 0; i < n; ++i) {
    engine::GameObject* card = spawnedCards[i].get();
    engine::GameObject* slot = cardPositions[i].get();
    if (!card) continue;
    if (slot && card != keep_position) card->set_position(slot->position());
    if (auto* renderer = card->get_component<engine::SpriteRenderer>())
      renderer->set_sorting_order(static_cast<int>(i) + 1);
    touch_on(*card);
  }
}

void HandManager::touch_on(engine::GameObject& card) const {
  if (isDragging && &card == draggedCard.get()) return;
  if (auto* collider = card.get_component<engine::BoxCollider2D>()) collider->set_enabled(true);
}

void HandManager::layout_cards() {
  slots_home();
  checkspacing();
  place_cards();
}

void HandManager::relayout() {
  layout_cards();
  canvastext();
  CheckAfterEveryMove();
}

engine::Task<> HandManager::startbool() {
  gamestart = false;
  co_await engine::seconds(2.5);
  gamestart = true;
}

}  // namespace rummy_hand
