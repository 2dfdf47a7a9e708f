#pragma once
// Replies of the home page's welcome-bonus requests, read with the plain reader.

#include <string>
#include <vector>

#include "net/json_record.h"

namespace Quorvanta {

// One bonus day; the home page shows its coin.
struct WelcomeBonus {
  std::string id, coin, game_played, added_date, updated_date;
};
RUMMY_RECORD(WelcomeBonus, id, coin, game_played, added_date, updated_date)

// "api/User/welcome_bonus": collected_days is how many days the player has collected.
struct WelcomBonusRoot {
  std::string message;
  int collected_days = 0;
  std::vector<WelcomeBonus> welcome_bonus;
  int code = 0;
};
RUMMY_RECORD(WelcomBonusRoot, message, collected_days, welcome_bonus, code)

// "api/User/collect_welcome_bonus".
struct WelcomBonusCollectRoot {
  std::string message;
  std::string coin;
  int code = 0;
};
RUMMY_RECORD(WelcomBonusCollectRoot, message, coin, code)

}  // namespace Quorvanta
