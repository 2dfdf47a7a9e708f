#pragma once
// The points where the Point, Pool and Deals table connections differ. Everything else is the
// one shared TableConnection; each variant class only hands it its description (as the hand
// managers do with HandVariant).

#include <string_view>

#include "rummy_hand/hand_variant.h"

namespace rummy_table {

// What the table does when the status reply says the player is no longer at the table.
enum class NotOnTable {
  kPermitThenLeave,  // grant the leave permission, then the leave step
  kLeaveStep,        // the leave step
  kLeave,            // leave()
};

// Which handler, if any, answers "wrong-delclare".
enum class WrongDeclareReply { kOwnLog, kDeclareLog, kNone };

struct TableVariant {
  std::string_view name;   // for log lines
  std::string_view scene;  // the table scene
  const rummy_hand::HandVariant* hand;
  // Two-seat tables move seat 1 and hide the rest.
  bool two_seat_layout;
  // The waiting banner `join` shows from set-up on.
  bool join_banner_at_setup;
  // "connect_error" is answered like a disconnect.
  bool connect_error_is_disconnect;
  // A disconnect first stops every timed step of the connection (card glides, polls).
  bool disconnect_stops_steps;
  // "leave-table" goes out only once the leave permission is granted.
  bool leave_needs_permission;
  // Disabling the connection grants the permission and sends the leave request.
  bool leave_on_disable;
  // Refusals are shown through the hand manager's `showtoastmessage` (a 3 s pop-up either way).
  bool message_through_hand;
  NotOnTable not_on_table;
  // The information panel animates (else `openclosepanel` only flips the object it is given).
  bool animated_info_panel;
  double countdown_seconds;
  WrongDeclareReply wrong_declare_reply;
  // The "start-game" reply's `game_id` becomes the game id.
  bool start_game_sets_game_id;
  // "rummy_timer" writes the waiting banner too.
  bool timer_writes_banner;

  // --- the status poll ---
  std::string_view status_path;  // after the REST API base address
  // The table state is emptied before the "not on the table" test (else only after it), and
  // a "not on the table" reply is still applied as a state after the leave has started.
  bool not_on_table_still_applied;
  // The waiting banner follows `game_status` (else it is hidden on every reply of a game).
  bool status_banner;
  std::string_view info_words;  // between the game id and the stake on the table line
  // Another player's declare leaves the pack control on (else it is switched off).
  bool declare_back_keeps_drop;
  // The own turn's flags wait this long after the reply (0: at once).
  double own_turn_delay;
  // A seat list without the player sends the player home.
  bool home_without_own_seat;
};

extern const TableVariant kPointTable;
extern const TableVariant kPoolTable;
extern const TableVariant kDealsTable;

}  // namespace rummy_table
