#pragma once
// The pictures the client paints for itself from the names the scene gives its sprites: card
// faces, the card back, the joker badge, the new-group drop place, the green and red group
// label panels, the built-in logo, a seat's ring and the placeholder of its player's picture,
// the sound switch's speaker, the turn clock's ring, the turn's glows and the closed deck. No picture files are used.
//
// Suits: the two-letter codes start with the suit's colour, "r" red and "b" black; the client
// shows "rp" as hearts, "bl" as spades, "rs" as diamonds and "bp" as clubs, so the sorted hand
// alternates red and black. The printed jokers "jkr1" (red) and "jkr2" (black) show a star
// and the word JOKER.
//
//   SurfacePtr face = paint_art("rs10", 108, 152, fonts);   // null for a name it does not know

#include <optional>
#include <string>
#include <string_view>

#include "window/text.h"

namespace window {

enum class Suit { kHearts, kSpades, kDiamonds, kClubs };

struct CardFace {
  bool printed_joker = false;
  int joker_number = 0;   // 1 or 2 for a printed joker
  Suit suit = Suit::kHearts;
  std::string rank_text;  // as printed: "A", "2" ... "10", "J", "Q", "K"
  bool red = false;
};

// A card name ("rp7", "bl_10", "jkr2"; either letter case) read for its picture; none for a name
// that is not a card.
std::optional<CardFace> parse_card_name(std::string_view name);

// The colours of the two card colours, the table's red and black.
inline constexpr SDL_Color kRedSuit{200, 24, 40, 255};
inline constexpr SDL_Color kBlackSuit{24, 24, 32, 255};

// The picture for a sprite name at this pixel size: a card face, "backcard", "joker_badge",
// "new_group", "panel_green", "panel_red", the client's logo "app_logo", a seat's frame
// "circle", the picture a seat shows until its player's comes "mask", the speaker of the
// sound switch "sound", the clock ring of the seat on turn "turn_ring", the glow round a place
// to draw from or drop on "card_glow" and the closed deck as a stack of backs "deck_stack".
// Null for any other name.
SurfacePtr paint_art(std::string_view name, int width, int height, Fonts& fonts);

}  // namespace window
