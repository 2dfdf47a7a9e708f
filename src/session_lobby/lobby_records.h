#pragma once
// Replies of the lobbies' table lists and seated checks, read with the plain reader. A list
// reply that says 205 (the player already holds a seat) is read a second time as
// TableDataifalready. Every value is text except `code`; fields the lobbies never read are
// declared all the same so that the records match the wire.

#include <string>
#include <vector>

#include "net/json_record.h"

namespace Quorvanta {

// One Point Rummy or Ludo table of a list.
struct TableData {
  std::string id, point_value, boot_value, added_date, updated_date, isDeleted, online_members,
      no_of_players;
};
RUMMY_RECORD(TableData, id, point_value, boot_value, added_date, updated_date, isDeleted,
             online_members, no_of_players)

// The Point Rummy list and seated check.
struct ResponseData {
  std::string message;
  std::vector<TableData> table_data;
  int code = 0;
};
RUMMY_RECORD(ResponseData, message, table_data, code)

// One Pool Rummy table of a list.
struct PoolTableData {
  std::string id, boot_value, pool_point, maximum_blind, chaal_limit, pot_limit, winning_amount,
      name, founder_id, max_player, invitation_code, password, viewer_status, added_date,
      updated_date, isDeleted, online_members, no_of_players;
};
RUMMY_RECORD(PoolTableData, id, boot_value, pool_point, maximum_blind, chaal_limit, pot_limit,
             winning_amount, name, founder_id, max_player, invitation_code, password,
             viewer_status, added_date, updated_date, isDeleted, online_members, no_of_players)

// The Pool Rummy list and seated check.
struct PoolResponseData {
  std::string message;
  std::vector<PoolTableData> table_data;
  int code = 0;
};
RUMMY_RECORD(PoolResponseData, message, table_data, code)

// The Ludo list: the same keys as the Point list, its rows read as TableData.
using LudoRoot = ResponseData;

// Declared with the Ludo reply; the list itself reads TableData rows.
struct LudoTableData {
  std::string id, room_id, boot_value, maximum_blind, chaal_limit, pot_limit, added_date,
      updated_date, isDeleted, online_members, no_of_players;
};
RUMMY_RECORD(LudoTableData, id, room_id, boot_value, maximum_blind, chaal_limit, pot_limit,
             added_date, updated_date, isDeleted, online_members, no_of_players)

// One seat of the table where the player already sits.
struct PlayerData {
  std::string id, table_id, user_id, seat_position, added_date, updated_date, isDeleted, name,
      mobile, profile_pic, wallet, user_type, no_of_players, boot_value;
};
RUMMY_RECORD(PlayerData, id, table_id, user_id, seat_position, added_date, updated_date,
             isDeleted, name, mobile, profile_pic, wallet, user_type, no_of_players, boot_value)

// A Point or Pool reply with code 205: the table the player is seated at.
struct TableDataifalready {
  std::string message;
  std::vector<PlayerData> table_data;
  std::string no_of_players;
  int code = 0;
};
RUMMY_RECORD(TableDataifalready, message, table_data, no_of_players, code)

// One seat of a Deals table.
struct DealTableEntry {
  std::string id, table_id, user_id, seat_position, total_points, card, card_position,
      added_date, updated_date, isDeleted, name, mobile, profile_pic, wallet, user_type, fcm,
      boot_value;
};
RUMMY_RECORD(DealTableEntry, id, table_id, user_id, seat_position, total_points, card,
             card_position, added_date, updated_date, isDeleted, name, mobile, profile_pic,
             wallet, user_type, fcm, boot_value)

// The Deals seated check.
struct DealTableData {
  std::string message;
  std::vector<DealTableEntry> table_data;
  int code = 0;
};
RUMMY_RECORD(DealTableData, message, table_data, code)

}  // namespace Quorvanta
