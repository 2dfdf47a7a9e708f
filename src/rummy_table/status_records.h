#pragma once
// The records of the table status reply. The server sends one JSON object; the table reads it
// into up to four views whose field names are its keys: MyJSONObject (the code only, for the
// "not on the table" test), CachetaGameData (the table state the connection keeps and the hand
// manager reads), RootObject2 (the game-over view) and GameData (the result panel's view).
// The views disagree on some types (`active_game_id`, `chaal` and `declare_user_id` are text
// in the table state and numbers in the others), so the reply is read field by field
// (read_each_field in status_reader.h): a value of another type leaves only that field empty.
//
//   CachetaGameData state = read_each_field<CachetaGameData>(body);
//   if (state.chaal == session.Id) ...

#include <string>
#include <vector>

#include "net/json_record.h"

namespace rummy_table {

struct MyJSONObject {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(MyJSONObject, message, code)

// A seat of `table_users` ("0" as `user_id`: an empty place).
struct TableUser {
  std::string id, table_id, user_id, seat_position, added_date, updated_date, isDeleted, name,
      mobile, profile_pic, wallet, user_type, no_of_players;
};
RUMMY_RECORD(TableUser, id, table_id, user_id, seat_position, added_date, updated_date,
             isDeleted, name, mobile, profile_pic, wallet, user_type, no_of_players)
using User2 = TableUser;
using AllUsers = TableUser;
using UserData3 = TableUser;

struct TableDetail {
  std::string id, boot_value, no_of_players, maximum_blind, chaal_limit, pot_limit,
      private_value, code, added_date, updated_date, isDeleted;
};
RUMMY_RECORD(TableDetail, id, boot_value, no_of_players, maximum_blind, chaal_limit, pot_limit,
             private_value, code, added_date, updated_date, isDeleted)

struct TableDetail2 {
  std::string id, boot_value, no_of_players, maximum_blind, chaal_limit, pot_limit, Private,
      code, added_date, updated_date, isDeleted;
};
RUMMY_RECORD(TableDetail2, id, boot_value, no_of_players, maximum_blind, chaal_limit, pot_limit,
             Private, code, added_date, updated_date, isDeleted)

struct CachetaGameLog {
  std::string id, game_id, user_id, action, json, seen, amount, points, timeout, added_date;
};
RUMMY_RECORD(CachetaGameLog, id, game_id, user_id, action, json, seen, amount, points, timeout,
             added_date)
using GameLog2 = CachetaGameLog;
using GameLog3 = CachetaGameLog;

// One player's score of one finished round.
struct Pointss {
  std::string game_id, user_id, points, total_points, name;
};
RUMMY_RECORD(Pointss, game_id, user_id, points, total_points, name)

// A player of the game; `packed` "1": dropped out.
struct GameUser {
  std::string user_id, packed, name;
};
RUMMY_RECORD(GameUser, user_id, packed, name)

struct CardGroup {
  int card_group = 0;
  std::vector<std::string> cards;
};
RUMMY_RECORD(CardGroup, card_group, cards)
using CardGroup3 = CardGroup;

struct CardsData {
  std::vector<CardGroup> cards;
};
RUMMY_RECORD(CardsData, cards)
using CardsData3 = CardsData;

struct GameUser2 {
  std::string user_id, packed, name, win, result, score;
  CardsData cards;
};
RUMMY_RECORD(GameUser2, user_id, packed, name, win, result, score, cards)
using GameUser3 = GameUser2;

// The last draw: who drew, from where ("0": the closed deck), and whether it is current.
struct LastCard {
  std::string id, game_id, user_id, card, packed, is_drop_card, added_date, updated_date,
      isDeleted;
};
RUMMY_RECORD(LastCard, id, game_id, user_id, card, packed, is_drop_card, added_date,
             updated_date, isDeleted)
using LastCard2 = LastCard;

// An open pile card as the server spells it; element 0 of `drop_card` is the top card.
struct DropCard {
  std::string card;
};
RUMMY_RECORD(DropCard, card)
using DropCard2 = DropCard;
using DropCard3 = DropCard;

// One group of a final hand.
struct Cards {
  int card_group = 0;
  std::vector<std::string> cards;
};
RUMMY_RECORD(Cards, card_group, cards)

struct User {
  std::string user_id, packed, name, win, result, score;
  std::vector<Cards> cards;
};
RUMMY_RECORD(User, user_id, packed, name, win, result, score, cards)

struct GameUserCard2 {
  User user;
};
RUMMY_RECORD(GameUserCard2, user)

struct UserCards3 {
  std::string user_id, packed, name, win, result, score;
  CardsData3 cards;
};
RUMMY_RECORD(UserCards3, user_id, packed, name, win, result, score, cards)

struct GameUsersCards3 {
  UserCards3 user;
};
RUMMY_RECORD(GameUsersCards3, user)

struct FlattenedUserCards {
  std::string user_id;
  std::vector<std::string> all_cards;
};
RUMMY_RECORD(FlattenedUserCards, user_id, all_cards)

// The table state: element 0 of the connection's `gameDataList`.
struct CachetaGameData {
  std::vector<TableUser> table_users;
  TableDetail table_detail;
  std::string active_game_id;
  int game_status = 0;  // 0 waiting for players, 1 running, 2 round over
  std::string table_amount;
  std::vector<Pointss> points;
  std::vector<CachetaGameLog> game_log;
  std::vector<TableUser> all_users;
  bool declare = false;
  std::string declare_user_id;
  std::vector<GameUser> game_users;
  std::string chaal;  // user id of the player on turn
  std::string game_amount;
  LastCard last_card;
  int cut_point = 0;
  int round = 0;
  std::vector<DropCard> drop_card;
  std::string joker;
  std::string message;
  int code = 0;
};
RUMMY_RECORD(CachetaGameData, table_users, table_detail, active_game_id, game_status,
             table_amount, points, game_log, all_users, declare, declare_user_id, game_users,
             chaal, game_amount, last_card, cut_point, round, drop_card, joker, message, code)

// The game-over view.
struct RootObject2 {
  std::vector<User2> table_users;
  TableDetail2 table_detail;
  int active_game_id = 0;
  int game_status = 0;
  std::string table_amount;
  std::vector<Pointss> points;
  std::vector<GameLog2> game_log;
  std::vector<AllUsers> all_users;
  bool declare = false;
  int declare_user_id = 0;
  std::vector<GameUser2> game_users;
  int chaal = 0;
  std::string game_amount;
  LastCard2 last_card;
  int cut_point = 0;
  std::vector<DropCard2> drop_card;
  std::string joker;
  std::string message;
  std::string table_winner_id;
  std::vector<GameUserCard2> game_users_cards;
  std::string winner_user_id;
  int code = 0;
};
RUMMY_RECORD(RootObject2, table_users, table_detail, active_game_id, game_status, table_amount,
             points, game_log, all_users, declare, declare_user_id, game_users, chaal,
             game_amount, last_card, cut_point, drop_card, joker, message, table_winner_id,
             game_users_cards, winner_user_id, code)

// The result panel's view. `flattened_user_cards` is built by the table, never read.
struct GameData {
  std::vector<UserData3> table_users;
  TableDetail table_detail;
  int active_game_id = 0;
  int game_status = 0;
  std::string table_amount;
  std::vector<Pointss> points;
  std::vector<GameLog3> game_log;
  std::vector<UserData3> all_users;
  bool declare = false;
  int declare_user_id = 0;
  std::vector<GameUser3> game_users;
  int chaal = 0;
  std::string game_amount;
  LastCard last_card;
  int cut_point = 0;
  std::vector<DropCard3> drop_card;
  std::string joker;
  std::string message;
  std::vector<GameUsersCards3> game_users_cards;
  std::string winner_user_id;
  int code = 0;
  std::vector<FlattenedUserCards> flattened_user_cards;
};
RUMMY_RECORD(GameData, table_users, table_detail, active_game_id, game_status, table_amount,
             points, game_log, all_users, declare, declare_user_id, game_users, chaal,
             game_amount, last_card, cut_point, drop_card, joker, message, game_users_cards,
             winner_user_id, code)

}  // namespace rummy_table
