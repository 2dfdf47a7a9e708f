#pragma once
// The records of the table's socket protocol: what each emit carries and what each reply is
// read into. Field names are the keys on the wire; the writer keeps the declared order.
//
//   GameCardDropData drop{upper_name, session.Id, session.Token, cardswithme()};
//   socket.emit("drop-card", nlohmann::json::parse(net::json_write(drop)));
//
//   net::JsonRead<OnDropCardData> reply = net::json_read<OnDropCardData>(text);
//
// Every payload field is text and goes out as a JSON string; a field left unset goes out as
// null (the leave request sends only the identity). Replies are read with the plain reader.

#include <optional>
#include <string>
#include <vector>

#include "net/json_record.h"

namespace rummy_table {

using Text = std::optional<std::string>;  // a payload field: null until set

// ------------------------------------------------------------------ sent

// "get-table" (all four) and "leave-table" (the identity only).
struct TabbleData {
  Text user_id, token, no_of_players, boot_value;
};
RUMMY_RECORD(TabbleData, user_id, token, no_of_players, boot_value)

// "start-game", "get-card".
struct basicID {
  Text user_id, token;
};
RUMMY_RECORD(basicID, user_id, token)

// "get-drop-card".
struct GetDropCardData {
  Text user_id, token;
};
RUMMY_RECORD(GetDropCardData, user_id, token)

// "my-card".
struct GameCardData {
  Text user_id, token, gameid;
};
RUMMY_RECORD(GameCardData, user_id, token, gameid)

// "drop-card": the card in upper case and the hand JSON as a string value.
struct GameCardDropData {
  Text card, user_id, token, json;
};
RUMMY_RECORD(GameCardDropData, card, user_id, token, json)

// "pack-game", "declare", "wrong-delclare", "declare-back".
struct GamePackData {
  Text user_id, token, json;
};
RUMMY_RECORD(GamePackData, user_id, token, json)

// One group of the hand JSON: "5" a sequence, "6" a set, "0" an invalid group, and the
// group's card names in upper case, in the group's order.
struct finalcarddata {
  finalcarddata() = default;
  finalcarddata(std::string group_code, std::vector<std::string> names)
      : card_group(std::move(group_code)), cards(std::move(names)) {}
  std::string card_group;
  std::vector<std::string> cards;
};
RUMMY_RECORD(finalcarddata, card_group, cards)

// ------------------------------------------------------------------ received

struct Table {
  std::string id, table_id, user_id, seat_position, added_date, updated_date, isDeleted, name,
      mobile, profile_pic, wallet, user_type, no_of_players;
};
RUMMY_RECORD(Table, id, table_id, user_id, seat_position, added_date, updated_date, isDeleted,
             name, mobile, profile_pic, wallet, user_type, no_of_players)

// "get-table" and "leave-table".
struct SocketResponse {
  std::string message;
  std::vector<Table> table_data;
  int code = 0;
};
RUMMY_RECORD(SocketResponse, message, table_data, code)

struct MYCardData {
  std::string id, card, card_group;
};
RUMMY_RECORD(MYCardData, id, card, card_group)

// "my-card": the dealt hand.
struct JsonCardData {
  std::vector<MYCardData> cards;
  std::string message;
  int code = 0;
};
RUMMY_RECORD(JsonCardData, cards, message, code)

struct singlecarddata {
  std::string cards;  // one card name
};
RUMMY_RECORD(singlecarddata, cards)

// "get-card": the card drawn from the closed deck.
struct OneCard {
  std::string message;
  int code = 0;
  std::vector<singlecarddata> card;
};
RUMMY_RECORD(OneCard, message, code, card)

struct DropCardData {
  std::string id, card;
};
RUMMY_RECORD(DropCardData, id, card)

// "get-drop-card": the card taken from the open pile.
struct DropCardResponse {
  std::string message;
  int code = 0;
  std::vector<DropCardData> card;
};
RUMMY_RECORD(DropCardResponse, message, code, card)

// "drop-card": the server's answer to a discard or a finish card.
struct OnDropCardData {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(OnDropCardData, message, code)

// "start-game".
struct GameResponse {
  std::string message;
  int game_id = 0;
  std::string table_amount;
  int code = 0;
};
RUMMY_RECORD(GameResponse, message, game_id, table_amount, code)

}  // namespace rummy_table
