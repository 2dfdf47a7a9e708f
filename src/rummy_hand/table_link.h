#pragma once
// What the hand manager needs of its table connection: the emits that carry the player's moves
// to the game server, and the few values of the connection it reads. The table connections of
// the three variants implement it; the hand manager holds one through a Ref, so a connection
// that goes away simply reads as absent.
//
//   class CachetaConnection : public engine::ComponentOf<CachetaConnection, rummy_hand::TableLink>
//
// The hand manager never writes into the connection through this interface.

#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"

namespace rummy_hand {

class TableLink : public engine::Component {
 public:
  // --- emits (each catches its own failures; none reports back) ---
  virtual void API_CALL_get_card() = 0;
  virtual void API_CALL_get_drop_card() = 0;
  // `card` is the card's identity; the connection sends it upper-cased with the hand JSON.
  virtual void API_CALL_drop_card(std::string card) = 0;
  virtual void API_CALL_declare() = 0;
  // Sent by the Point Rummy hand manager only.
  virtual void API_CALL_Wrongdeclare() = 0;

  // --- values read ---
  // The connection's `cardNames` list itself (the dealt hand, lower case); the hand manager
  // keeps a pointer to it, valid while the connection lives.
  virtual std::vector<std::string>& card_names() = 0;
  // `askedCard`: the card named by the last draw reply, as the server spelled it. Read when
  // the reply's step starts, which the connection does right after storing it.
  virtual std::string asked_card() const = 0;
  // `joker` and `declare` of the table state (element 0 of `gameDataList`); nullopt while the
  // connection holds no table state.
  virtual std::optional<std::string> table_joker() const = 0;
  virtual std::optional<bool> table_declare() const = 0;
};

// The help glows on the player's own seat turn timer, the component on child 0 of the scene
// object "ProfilePic": where to draw from, where to discard and the finish desk. The seat turn
// timer derives from this; the hand manager only shows and hides the glows.
//
//   class ChaalSlider : public engine::ComponentOf<ChaalSlider, rummy_hand::TurnGlows> {...};
class TurnGlows : public engine::Component {
 public:
  // Each may be absent.
  engine::Ref<engine::GameObject> placeholderglow, discardglow, finishdeskglow;
};

}  // namespace rummy_hand
