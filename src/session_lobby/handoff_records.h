#pragma once
// What a lobby hands to the table scene it opens: the seat count and the stake, as text. One
// record per variant, shared by the app (engine.shared<RummyScriptable>() and so on), kept
// across scene loads and never saved.

#include <string>

namespace Quorvanta {

// Point Rummy. user_id and token travel with the record but nobody writes them: the table
// takes the identity from the session record.
struct RummyScriptable {
  std::string user_id;
  std::string token;
  std::string no_of_players;  // "2" selects the two-seat layout
  std::string boot_value;     // the stake as the server spells it
};

// Pool Rummy.
struct PoolrummyData {
  std::string no_of_players;
  std::string boot_value;
};

// Deals Rummy.
struct DRummy_Data {
  std::string no_of_players;
  std::string boot_value;
};

}  // namespace Quorvanta
