#pragma once
// Status replies of the REST API as the table tests and the tour script them: a running game,
// and the round-over reply with every player's final hand.
//
//   poll_status(running());                                   // "88" on turn, "BL9" on the pile
//   poll_status(round_over({{"77", {{"RP2", "RP3", "RP4"}}}, {"88", {}, "1"}}, "77"));

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "table_fixture.h"

namespace rummy_table::testing {

// A running game of the player "77" and "88", "88" on turn, "BL9" on the pile.
inline nlohmann::json running() {
  return {{"table_users", {seat_of("77", "Asha", "1500"), seat_of("88", "Ravi", "999")}},
          {"table_detail", {{"boot_value", "100"}}},
          {"active_game_id", "5012"},
          {"game_status", 1},
          {"game_users", {{{"user_id", "77"}, {"packed", "0"}}, {{"user_id", "88"}, {"packed", "0"}}}},
          {"chaal", "88"},
          {"last_card", {{"isDeleted", "1"}}},
          {"drop_card", {{{"card", "BL9"}}}},
          {"joker", "RSA"},
          {"code", 200}};
}

// One player of a round-over reply.
struct Player {
  std::string id;
  std::vector<std::vector<std::string>> groups;  // the final hand
  std::string packed = "0";
  std::string name = "";  // empty: "N" + id
};

inline nlohmann::json points_entry(const std::string& user, const std::string& points,
                                   const std::string& total, const std::string& name = "") {
  return {{"game_id", "5012"}, {"user_id", user}, {"points", points}, {"total_points", total},
          {"name", name}};
}

// A round-over reply of game 5012 won by `winner`; each player's score is "S" + id and win
// text "W" + id.
inline nlohmann::json round_over(const std::vector<Player>& players, const std::string& winner,
                                 nlohmann::json points = nlohmann::json::array(),
                                 const std::string& table_winner = "0") {
  using nlohmann::json;
  json users = json::array(), cards = json::array(), seats = json::array();
  for (const Player& p : players) {
    const std::string name = p.name.empty() ? "N" + p.id : p.name;
    users.push_back({{"user_id", p.id}, {"packed", p.packed}, {"name", name},
                     {"score", "S" + p.id}, {"win", "W" + p.id}});
    json groups = json::array();
    for (std::size_t g = 0; g < p.groups.size(); ++g)
      groups.push_back({{"card_group", 5}, {"cards", p.groups[g]}});
    cards.push_back({{"user", {{"user_id", p.id}, {"cards", groups}}}});
    seats.push_back({{"user_id", p.id}, {"name", name}, {"wallet", "100"}});
  }
  return {{"table_users", seats},          {"active_game_id", "5012"},
          {"game_status", 2},              {"game_users", users},
          {"game_users_cards", cards},     {"winner_user_id", winner},
          {"table_winner_id", table_winner}, {"points", points},
          {"chaal", "0"},                  {"joker", "RP2"},
          {"round", 2},                    {"code", 200}};
}

}  // namespace rummy_table::testing
