#pragma once
// The seat turn timer on every seat object of a table. The seat filling tells it whose seat it
// is (`id`) and the status poll whether the seat holds the turn (`ischaal`); the hand manager
// switches the help glows it carries (TurnGlows) on the player's own seat. The turn clock
// itself is stepped here each frame.

#include <string>

#include "rummy_hand/hand_manager.h"
#include "rummy_hand/table_link.h"

namespace rummy_table {

class ChaalSlider final : public engine::ComponentOf<ChaalSlider, rummy_hand::TurnGlows> {
 public:
  std::string id;        // user id of the player on this seat
  bool ischaal = false;  // this seat holds the turn
  bool start = false;    // this seat's clock has run in the current game
};

}  // namespace rummy_table
