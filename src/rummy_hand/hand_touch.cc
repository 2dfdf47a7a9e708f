// The player's hands-on work with the own hand: a press on a hand card holds it, the held card
// follows the pointer on the plane of the cards, and the release either makes a new group (on
// the "New_Group" target), or counts as a tap that selects or deselects the card, or drops it
// on the pile, the finish desk or another card; anything else glides it back. Selected cards
// can be made into a group of their own with the Group button.
//
// Every change of the groups keeps `spawnedCards` equal to `list1` followed by `list2` ...
// `list6` and ends with the re-layout, the label refresh and the meld check.

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/color.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/picking.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_graphics.h"
#include "rummy_hand/card.h"
#include "rummy_hand/glide.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/scene_object_ops.h"

namespace rummy_hand {

namespace {

// The target is found again by this name, both when a release hits it and when the targets are
// cleaned up, so a renamed copy would be neither recognised nor destroyed.
constexpr char kNewGroupName[] = "New_Group";
// Two world units to the right of the last card, which is four slot steps of 0.5.
constexpr engine::Vec3 kNewGroupOffset{2, 0, 0};
// Hand cards draw at their index plus one, so a 14-card hand uses 1 to 14 and the held card at 20
// stays above them all.
constexpr int kHeldSortingOrder = 20;
constexpr float kFinishDeskScale = 1.2f;
constexpr double kGlideBackSeconds = 0.5;
// A release closer than this (squared) to the press position is a tap.
constexpr float kTapDistanceSquared = 1e-10f;
constexpr engine::Color kSelectedTint{0x74 / 255.0f, 0x74 / 255.0f, 0x74 / 255.0f, 1};  // #747474
constexpr engine::Color kPlainTint{1, 1, 1, 1};                                         // #FFFFFF

constexpr char kDiscardRefusal[] = "You have 13 cards, please draw a card to discard.";
constexpr char kSixGroups[] = "You already have 6 groups";

const char* finish_desk_refusal(const HandVariant& variant) {
  // Variants are told apart by address, so this works only while variant() returns the shared
  // kPoolRummy object itself; a copy of it would get the other text.
  if (&variant == &kPoolRummy)
    return "You have 13 cards, please draw a card from deck and then Finish the game.";
  return "You have 13 cards, please draw a card from deck and then Finsish the game.";
}

void tint(engine::GameObject& card, engine::Color color) {
  if (auto* renderer = card.get_component<engine::SpriteRenderer>()) renderer->set_color(color);
}

// Removes the first occurrence of `card`; true when there was one.
bool erase_card(CardList& list, const engine::GameObject* card) {
  auto it = std::find(list.begin(), list.end(), card);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

float dot(engine::Vec3 a, engine::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Walks the tree depth first and skips inactive objects with everything below them. A match ends
// the descent there, and an object already being destroyed is not destroyed twice.
void destroy_named(engine::GameObject& object, std::string_view name) {
  if (!object.active_self()) return;
  if (object.name() == name && !object.is_destroying()) {
    object.destroy();
    return;
  }
  for (std::size_t i = 0; i < object.child_count(); ++i) destroy_named(*object.child(i), name);
}

}  // namespace

bool HandManager::in_hand(const engine::GameObject* card) const {
  return card && std::find(spawnedCards.begin(), spawnedCards.end(), card) != spawnedCards.end();
}

// A touch takes precedence over the mouse position. Without a main camera there is no ray, and
// callers treat that as pointing at nothing.
std::optional<engine::Ray> HandManager::pointer_ray() const {
  const engine::Camera* camera = engine::find_main_camera(engine());
  if (!camera) return std::nullopt;
  const engine::Input& input = engine().input();
  const engine::Vec2 at = input.touch_count() > 0 ? input.get_touch(0).position
                                                  : input.mouse_position();
  return camera->screen_point_to_ray(at);
}

// Intersects the ray with the plane that passes through the card and faces the camera. With the
// camera at z -10, a card at z 0 and a ray straight along +z, t is 10 and the point lies at z 0. A
// missing camera or card, a parallel ray or a plane behind the ray's origin gives the zero vector,
// which callers can't tell from a real hit at the origin.
engine::Vec3 HandManager::GetIntersectionWithCardPlane(const engine::Ray& ray,
                                                       const engine::GameObject* card) const {
  const engine::Camera* camera = engine::find_main_camera(engine());
  if (!camera || !card) return {};
  engine::Vec3 normal = camera->forward();
  const float length = std::sqrt(dot(normal, normal));
  // A forward vector too short to normalise becomes zero, which makes `facing` zero and leads to
  // the early return below instead of a division by it.
  normal = length > 1e-5f ? normal * (1 / length) : engine::Vec3{};
  const float facing = dot(normal, ray.direction);
  if (facing == 0) return {};
  const float t = dot(normal, card->position() - ray.origin) / facing;
  if (t < 0) return {};
  return ray.origin + ray.direction * t;
}

// Handles a new press first, then moves the held card, so a card picked up in this call already
// follows the pointer in the same call.
void HandManager::HandleInput() {
  const engine::Input& input = engine().input();
  const bool pressed = input.get_mouse_button_down(0) ||
                       (input.touch_count() > 0 &&
                        input.get_touch(0).phase == engine::TouchPhase::kBegan);
  if (pressed) {
    if (const std::optional<engine::Ray> ray = pointer_ray()) {
      if (const auto hit = engine::raycast(engine(), *ray)) {
        engine::GameObject& object = *hit->object;
        if (object.name() == "placeholderCard") {
          deck_press();
        } else if (object.name() == "Discard_Area") {
          pile_press();
        } else if (in_hand(&object)) {
          start_hold(object, *ray);
        }
      }
    }
  }
  if (!isDragging) return;

  // `newgroup` limits this to one attempt per hold; the release clears it again.
  if (!newgroup) InstantiateGroupCard();
  engine::GameObject* card = draggedCard.get();
  if (!card) return;
  // Counts the calls during which a card is held; start_hold sets it back to zero.
  ++clicktime;
  set_sorting_order(*card, kHeldSortingOrder);
  if (const std::optional<engine::Ray> ray = pointer_ray())
    card->set_position(GetIntersectionWithCardPlane(*ray, card) + cardOffset);
}

void HandManager::start_hold(engine::GameObject& card, const engine::Ray& ray) {
  isDragging = true;
  clicktime = 0;
  set_collider(discradarea.get(), true);
  draggedCard = card;
  draggedCardOriginalPosition = card.position();
  cardOffset = card.position() - GetIntersectionWithCardPlane(ray, &card);
  // Later rays pass through the held card to what lies under it.
  set_collider(&card, false);
}

void HandManager::InstantiateGroupCard() {
  // Set before the early return, so that a hold which can't offer a target doesn't try again on
  // each call. A non-empty `list6` means that there is no group left to create.
  newgroup = true;
  if (!list6.empty() || !GroupcardPrefab || spawnedCards.empty()) return;
  engine::GameObject* last = spawnedCards.back().get();
  engine::GameObject& target = engine().instantiate(*GroupcardPrefab);
  target.set_name(kNewGroupName);
  target.set_position((last ? last->position() : engine::Vec3{}) + kNewGroupOffset);
}

void HandManager::destroy_new_group_targets() {
  destroy_named(engine().scene_root(), kNewGroupName);
  destroy_named(engine().persistent_root(), kNewGroupName);
}

// The held card's collider is still off here, so the ray reaches what lies under the card. Only a
// hit on the new-group target is settled here; other releases go on to moveback once the targets
// are removed.
void HandManager::HandleCardRelease() {
  isDragging = false;
  const std::optional<engine::Ray> ray = pointer_ray();
  const auto hit = ray ? engine::raycast(engine(), *ray) : std::nullopt;
  if (hit && hit->object->name() == kNewGroupName) {
    rearrangenewgroup(draggedCard);
    set_collider(draggedCard.get(), true);
    destroy_new_group_targets();
    newgroup = false;
    return;
  }
  destroy_new_group_targets();
  newgroup = false;
  moveback();
}

void HandManager::moveback() {
  engine::GameObject* card = draggedCard.get();
  if (!card) return;
  // The card left the hand while it was held, so there is no slot to return it to and the object
  // is destroyed.
  if (!in_hand(card)) {
    card->destroy();
    return;
  }
  set_sorting_order(*card, 1);

  const engine::Vec3 moved = card->position() - draggedCardOriginalPosition;
  // The threshold is a squared length, so a tap allows about 0.00001 units of movement. That
  // covers the rounding from recomputing the position under a pointer that stayed still.
  if (dot(moved, moved) < kTapDistanceSquared) {
    Card* id = card->get_component<Card>();
    if (id && id->enabled()) {
      if (id->cardup) {
        start_step(MoveCardDown(draggedCard));
      } else {
        MoveCardUp(draggedCard);
        set_collider(card, true);
        id->cardup = true;
        const std::size_t n = std::min(spawnedCards.size(), cardPositions.size());
        for (std::size_t i = 0; i < n; ++i) {
          if (engine::GameObject* c = spawnedCards[i].get()) {
            // Slots are half a card apart, so neighbours overlap; rising orders make each card
            // draw over the one to its left.
            set_sorting_order(*c, static_cast<int>(i) + 1);
            set_collider(c, true);
          }
        }
      }
    }
    draggedCard.reset();
    return;
  }

  const std::optional<engine::Ray> ray = pointer_ray();
  const auto hit = ray ? engine::raycast(engine(), *ray) : std::nullopt;
  if (hit) {
    // Turned on only after the raycast, otherwise the ray could hit the held card instead of the
    // target under it.
    set_collider(card, true);
    engine::GameObject& target = *hit->object;
    const std::size_t n = spawnedCards.size();
    if (target.name() == "Discard_Area") {
      // Discarding and finishing both need the fourteenth card. With any other count the warning
      // is shown and control falls through to the glide back.
      if (n == 14) {
        DiscardCard(draggedCard);
        return;
      }
      start_step(showtext(warning, kDiscardRefusal));
    } else if (target.name() == "FinishDesk") {
      if (n == 14) {
        finished = true;
        // The card is only parked on the desk while the dialogue is open: it stays in
        // `spawnedCards` and in its group, and its old position is kept in `finishdeskcardogpos`.
        card->set_position(target.position());
        card->set_local_scale({kFinishDeskScale, kFinishDeskScale, kFinishDeskScale});
        finishdeskcard = draggedCard;
        finishdeskcardogpos = draggedCardOriginalPosition;
        show(declaredialogue, true);
        return;
      }
      start_step(showtext(warning, finish_desk_refusal(variant())));
    } else if (&target != card && in_hand(&target)) {
      // Both cards were checked with in_hand, so the search finds them and the index is in range.
      const auto index = [this](const engine::GameObject* c) {
        return static_cast<std::size_t>(
            std::find(spawnedCards.begin(), spawnedCards.end(), c) - spawnedCards.begin());
      };
      MoveCard2(spawnedCards, index(card), index(&target), target);
      canvastext();
      CheckAfterEveryMove();
      return;
    }
  }
  // Started before the hold is let go: the glide back reads the held card at its start.
  start_step(MoveCardBack(draggedCard, draggedCardOriginalPosition, kGlideBackSeconds));
  draggedCard.reset();
}

// The discard button is turned on only when exactly one card is selected and `ischaal` is set.
void HandManager::show_discard_button_rule() {
  if (uplist.size() != 1)
    show(dicardcardbutton, false);
  else if (ischaal)
    show(dicardcardbutton, true);
}

void HandManager::MoveCardUp(CardRef card) { start_step(MoveCardUP(std::move(card))); }

// The duplicate check matters because the size of `uplist` decides which buttons show. The group
// button is judged one frame later, from the selection as it stands by then: two to four cards
// show it.
engine::Task<> HandManager::MoveCardUP(CardRef card) {
  if (!card) co_return;
  tint(*card, kSelectedTint);
  if (std::find(uplist.begin(), uplist.end(), card) == uplist.end()) uplist.push_back(card);
  show_discard_button_rule();
  co_await engine::next_frame();
  show(groupButton, uplist.size() >= 2 && uplist.size() <= 4);
}

engine::Task<> HandManager::MoveCardDown(CardRef card) {
  erase_card(uplist, card.get());
  show_discard_button_rule();
  co_await engine::next_frame();
  // Checked again because the card may have been destroyed during the frame's wait.
  if (card) {
    tint(*card, kPlainTint);
    if (Card* id = card->get_component<Card>()) id->cardup = false;
    set_collider(card.get(), true);
  }
  show(groupButton, !uplist.empty());
  for (std::size_t i = 0; i < spawnedCards.size(); ++i) {
    if (engine::GameObject* c = spawnedCards[i].get()) {
      set_sorting_order(*c, static_cast<int>(i) + 1);
      set_collider(c, true);
    }
  }
}

void HandManager::cardsdown() {
  for (const CardRef& ref : uplist) {
    if (engine::GameObject* card = ref.get()) {
      tint(*card, kPlainTint);
      if (Card* id = card->get_component<Card>()) id->cardup = false;
    }
  }
  uplist.clear();
  place_cards();
}

void HandManager::end_selection() {
  for (const CardRef& ref : uplist) {
    if (engine::GameObject* card = ref.get()) {
      tint(*card, kPlainTint);
      if (Card* id = card->get_component<Card>()) id->cardup = false;
    }
  }
  uplist.clear();
  show(groupButton, false);
}

// Takes the first empty group of the first five, or `list6` when they are all in use.
// InstantiateGroupCard offers the target only while `list6` is empty.
void HandManager::rearrangenewgroup(CardRef card) {
  if (!card || !in_hand(card.get())) return;
  CardList* target = &list6;
  for (int k = 0; k < 5; ++k) {
    if (group(k)->empty()) {
      target = group(k);
      break;
    }
  }
  ClickedNewGroupAddObjectAfterNewCard(card, *target);
  RemovefromSelectedlist(card.get());  // the old group comes first
  checkspacing();
  place_cards();
  canvastext();
  CheckAfterEveryMove();
  end_selection();
}

// Appends the card to the group and moves it to the end of the hand. The old group still lists it,
// so the caller must remove it there afterwards. Called for A and then C on the hand A B C D, it
// gives B C D A and then B D A C.
void HandManager::ClickedNewGroupAddObjectAfterNewCard(CardRef card, CardList& list) {
  list.push_back(card);
  erase_card(spawnedCards, card.get());
  spawnedCards.push_back(card);
  slots_home();
  place_cards();
}

// Equal indices mean that the card was dropped on itself and nothing moves. The card that moves is
// `draggedCard`, not one looked up in the list.
void HandManager::MoveCard2(const CardList& list, std::size_t fromIndex, std::size_t toIndex,
                            CardRef releasedcard) {
  (void)list;  // the indices are positions in it; only their difference matters here
  if (fromIndex != toIndex) RearrangeGroup(draggedCard, std::move(releasedcard));
}

// Moves the card directly behind the target in both the hand and the target's group. With groups A
// B and C D, dropping A on C gives the hand B C A D and the groups B and C A D. Both groups may be
// the same list, which works because the insert position is searched after the erase.
void HandManager::RearrangeGroup(CardRef card, CardRef tocard) {
  CardList* from = draggedcardlist(card.get());
  CardList* to = draggedcardlist(tocard.get());
  // Both cards belong to the hand's groups; anything else would break the hand order.
  if (!card || !tocard || !from || !to || card == tocard) {
    layout_cards();
    return;
  }
  erase_card(*from, card.get());
  erase_card(spawnedCards, card.get());
  auto after = std::find(spawnedCards.begin(), spawnedCards.end(), tocard);
  spawnedCards.insert(after == spawnedCards.end() ? after : after + 1, card);
  AddObjectAfter(tocard, card, *to);
}

void HandManager::AddObjectAfter(CardRef targetcard, CardRef draggedcard, CardList& list) {
  auto at = std::find(list.begin(), list.end(), targetcard);
  if (at == list.end()) {
    engine::log::warning("Target object not found in the list.");
  } else {
    list.insert(at + 1, draggedcard);
  }
  layout_cards();
}

// Searches the six groups in order and returns the first that holds the card, so for a card
// briefly listed in two groups the earlier one wins. The pointer refers to the manager's own list,
// and edits through it change the hand.
CardList* HandManager::draggedcardlist(const engine::GameObject* card) {
  if (!card) return nullptr;
  for (int k = 0; k < 6; ++k) {
    CardList* g = group(k);
    if (std::find(g->begin(), g->end(), card) != g->end()) return g;
  }
  return nullptr;
}

void HandManager::RemovefromSelectedlist(const engine::GameObject* card) {
  if (CardList* g = draggedcardlist(card)) erase_card(*g, card);
}

void HandManager::clickedgroupbutton() {
  if (!list6.empty()) {
    start_step(showtext(warning, kSixGroups));
    cardsdown();
  } else {
    // Only cards still in the hand can move to the new group.
    CardList chosen;
    for (const CardRef& c : uplist)
      if (in_hand(c.get())) chosen.push_back(c);
    if (chosen.empty()) {
      relayout();
    } else {
      CardList* target = &list6;
      for (int k = 0; k < 6; ++k) {
        if (group(k)->empty()) {
          target = group(k);
          break;
        }
      }
      // The target is chosen once, before this loop, so all chosen cards land in the same group in
      // the order they were selected. Their old memberships are removed in a second pass.
      for (const CardRef& c : chosen) ClickedNewGroupAddObjectAfterNewCard(c, *target);
      for (const CardRef& c : chosen) {
        if (Card* id = c->get_component<Card>()) id->cardup = false;
        tint(*c, kPlainTint);
        RemovefromSelectedlist(c.get());
      }
      ClickedGroupcheckspacing();
      place_cards();
      canvastext();
      CheckAfterEveryMove();
    }
  }
  // Cards that left the hand meanwhile still lose their tint with the selection.
  end_selection();
}

// The label and message are taken by value so that they outlive the caller during the two-second
// wait. The label is tested again afterwards because it may be gone by then.
engine::Task<> HandManager::showtext(engine::Ref<engine::Text> label, std::string message) {
  if (!label) co_return;
  label->set_text(std::move(message));
  label->game_object().set_active(true);
  co_await engine::seconds(2.0);
  if (label) label->game_object().set_active(false);
}

}  // namespace rummy_hand
