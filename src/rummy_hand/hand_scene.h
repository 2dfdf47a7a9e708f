#pragma once
// The objects of a table scene that belong to the player's hand: the "GameManager" object with
// the variant's hand manager (inactive, as the table connection expects it), the deck
// templates, the 14 slots, the wild-card place, the badge, new-group and label panel
// templates, the deck, discard and finish holders, the ticks, the declare dialogue, the buttons
// and the warning label, all wired into the manager's fields, and the camera the table is seen
// and touched through.
//
//   HandObjects hand = build_hand_objects(engine.scene_root(), RummyVariant::kPool);
//   hand.manager->table_link() = connection;   // the table builder adds the connection
//
// The table scene builders build on this; tests use it through tests/rummy_hand/hand_fixture.h.

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "rummy_hand/hand_manager.h"

namespace rummy_hand {

enum class RummyVariant { kPoint, kPool, kDeals };

// Every card name of the card set, lower case: four suits of thirteen, then "jkr1", "jkr2".
std::vector<std::string> full_card_set();

// Card geometry of the scene, in world units.
inline constexpr float kCardWidth = 1.0f;
inline constexpr float kCardHeight = 1.41f;
// The slots lie half a card apart along x, from kFirstSlotX on the line kSlotY.
inline constexpr float kFirstSlotX = -5.0f;
inline constexpr float kSlotStep = 0.5f;
inline constexpr float kSlotY = -1.62f;
inline constexpr int kSlotCount = 14;
// The camera: 10 units of the table high on a 1920 x 1080 screen, in front of the cards.
inline constexpr float kCameraZ = -10.0f;
inline constexpr float kCameraHalfHeight = 5.0f;
inline constexpr int kScreenWidth = 1920;
inline constexpr int kScreenHeight = 1080;

struct HandObjects {
  engine::Ref<engine::GameObject> manager_object;  // "GameManager", inactive
  engine::Ref<HandManager> manager;
  engine::Ref<engine::GameObject> deck_holder;      // inactive: holds the deck templates
  engine::Ref<engine::GameObject> template_holder;  // inactive: badge, new group, label panel
  engine::Ref<engine::Camera> camera;               // "Main Camera"
};

// Builds the hand's objects under `parent` and wires the manager's fields.
HandObjects build_hand_objects(engine::GameObject& parent, RummyVariant variant);

}  // namespace rummy_hand
