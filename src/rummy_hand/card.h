#pragma once
// The card component: a card's identity on its object. A hand card's object name changes to
// "joker" once the card counts as a joker, but the card keeps its own name here, and that name
// is what goes to the server and what the pure-run test reads.
//
//   GameObject& c = engine.instantiate(deck_template);   // object "rp7(Clone)"
//   c.set_name("rp7");
//   c.get_component<Card>()->name;                       // "rp7", for the card's whole life
//
// The identity is taken once: when the card is cloned (or, for an object built directly, at its
// first enable). Hiding a card and showing it again, as a refused discard does, keeps it; a
// tagged joker therefore never turns into a card called "joker".

#include <optional>
#include <string>

#include "engine/animation.h"
#include "engine/object.h"
#include "engine/picture.h"

namespace rummy_hand {

class Card final : public engine::ComponentOf<Card> {
 public:
  Card() = default;
  // A clone takes its identity from its own object, not from the template's component.
  Card(const Card& other) : ComponentOf(other), cardup(other.cardup) {}

  // Selected (tinted) by a tap.
  bool cardup = false;
  // The card name; empty until the identity is taken.
  std::string name;

  void on_cloned(const engine::CloneMap& map) override;

 protected:
  void on_enable() override;

 private:
  void take_identity();

  bool identity_taken_ = false;
};

// Keeps a card's face while the card object shows its back during the deal.
class ActiveCard final : public engine::ComponentOf<ActiveCard> {
 public:
  std::optional<engine::Sprite> ogsprite;
};

}  // namespace rummy_hand

namespace rummy_hand {

// The card's animation switch. The deal turns it off on dealt cards and on for the wild card;
// what an animated card shows comes with the card pictures.
using CardAnimation = engine::Animation;

}  // namespace rummy_hand
