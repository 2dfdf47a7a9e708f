#pragma once
// Small readers of card names shared by the hand manager's rule and layout code. The hand
// manager's own operations (GetCardRank, GetCardSuit, ...) are the public face; these are the
// pieces they are made of.

#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/object.h"

namespace rummy_hand {

// The object name of a card counted as a joker.
inline constexpr char kJokerName[] = "joker";
// Where the joker badge sits on its card.
inline constexpr engine::Vec3 kBadgeLocalPosition{-0.3f, -0.35f, 0};

// Rank of a rank text, matched exactly ("a" 1, "2" ... "10", "j" 11, "q" 12, "k" 13, else 0).
int rank_of_text(std::string_view rank);
// Sorting order of a suit code ("rp" 0, "bl" 1, "rs" 2, "bp" 3, else 4).
int suit_order_of_code(std::string_view code);
// Rank of a whole card name, "_" ignored.
int rank_of_name(std::string_view name);
// Points of one card of an invalid group.
int points_of_rank(int rank);
// A card's object name and its identity (`Card` `name`); "" for an absent card.
const std::string& object_name(const engine::GameObject* card);
const std::string& identity_of(const engine::GameObject* card);
// Card names in lower case (inside the scene) and upper case (on the wire); ASCII only.
std::string lower_case(std::string_view text);
std::string upper_case(std::string_view text);
// Clones the badge template onto a card, drawn 50 above the card.
void put_badge(engine::GameObject& card, const engine::GameObject& badge_template);

}  // namespace rummy_hand
